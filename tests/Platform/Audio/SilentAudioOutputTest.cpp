/*
 * Plays sound events through a silent output and checks the voices left live, the entries recorded
 * and the peak level mixed. The fixture makes its output the current one, because an event's Play
 * takes just an owner and finds the output that way. Time moves when a test runs frames or
 * advances the clock, so fades and clip ends fall at known moments. A call such as Play or Stop
 * shows in the list of voices at once, while its effect on the mix needs time to run.
 */
#include "Platform/Audio/SilentAudioOutput.h"
#include "AudioTestClips.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/SoundEvent.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

using namespace Platform;
using AudioTests::EventShape;
using AudioTests::MakeEvent;
using Kind = AudioRecordEntry::Kind;

namespace {

class SilentAudioOutputTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        // The test clips' own format: their samples reach the mix unconverted.
        output = std::make_shared<SilentAudioOutput>(AudioFormat{22050, 1});
        AudioOutput::SetCurrent(output);
        owner = SceneObject::Create("AudioTransform");
    }
    void TearDown() override {
        // The current output is cleared before the fixture lets go of its own, so no later test
        // plays into this one. Owner and output were made after the loop's set-up and go before
        // its tear-down.
        AudioOutput::SetCurrent(nullptr);
        owner.reset();
        output.reset();
        LoopFixture::TearDown();
    }

    std::vector<std::string> Live() const { return AudioTests::LiveNames(*output); }
    int Count(Kind kind, const std::string& event) const {
        int count = 0;
        for (const auto& entry : output->Record()) {
            // Each comparison adds 0 or 1; both kind and event name must match.
            count += entry.kind == kind && entry.event == event;
        }
        return count;
    }

    std::shared_ptr<SilentAudioOutput> output;
    std::shared_ptr<SceneObject> owner;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(SilentAudioOutputTest, AOneShotSoundsForItsClipsLengthOfLoopTime) {
    const auto click = MakeEvent("SFX_ButtonPress", {.seconds = 0.25, .volume = 0.5f});
    ASSERT_TRUE(click->Play(*owner));
    EXPECT_TRUE(output->IsPlaying("SFX_ButtonPress"));

    // The clip lasts 0.25 s: at 0.2 s it still sounds, at 0.3 s it has ended.
    AdvanceSeconds(0.2);
    EXPECT_TRUE(output->IsPlaying("SFX_ButtonPress"));
    // Samples of 0.5 at volume 0.5 peak at 0.25; the tolerance leaves room for 16-bit rounding.
    EXPECT_NEAR(output->LastPeak(), 0.25f, 0.01f) << "the clip's level at the event's volume";
    AdvanceSeconds(0.1);
    EXPECT_FALSE(output->IsPlaying("SFX_ButtonPress"));
    EXPECT_EQ(Live(), Names{});

    ASSERT_GE(output->Record().size(), 2u);
    const auto& play = output->Record().front();
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.clip, "SFX_ButtonPress.wav");
    EXPECT_FLOAT_EQ(play.value, 0.5f);
    EXPECT_EQ(Count(Kind::End, "SFX_ButtonPress"), 1);
    EXPECT_GT(output->Record().back().time, play.time);
}

TEST_F(SilentAudioOutputTest, StopsWithTheEventsFadeOutOnlyWhenAllowed) {
    struct Case {
        const char* name;
        bool allowFadeOut;
        float recordedFade;
        Names afterAFrame;
        Names afterHalfTheFade;
    };
    // The fade lasts 0.5 s. The checks fall one frame after the stop, 0.2 s later and 0.4 s after
    // that, so the fading voice is seen twice and is gone by about 0.6 s.
    const Case cases[] = {
        {"with fade-out", true, 0.5f, {"Music_Game (stopping)"}, {"Music_Game (stopping)"}},
        {"at once", false, 0.0f, {}, {}},
    };
    for (const auto& c : cases) {
        // Both cases share one output; without this the second would also count the first one's
        // Stop entry.
        output->ClearRecord();
        const auto music =
            MakeEvent("Music_Game", {.group = AudioGroup::Music, .loop = true, .fadeOut = 0.5f});
        music->Play(*owner);
        AdvanceSeconds(1.0);
        EXPECT_EQ(Live(), Names{"Music_Game"}) << c.name << ": a loop plays on";

        music->Stop(*owner, c.allowFadeOut);
        // A fading voice no longer counts as playing, even before a frame has run, though the live
        // list still holds it.
        EXPECT_FALSE(output->IsPlaying("Music_Game")) << c.name;
        RunFrames(1);
        EXPECT_EQ(Live(), c.afterAFrame) << c.name;
        AdvanceSeconds(0.2);
        EXPECT_EQ(Live(), c.afterHalfTheFade) << c.name;
        AdvanceSeconds(0.4);
        EXPECT_EQ(Live(), Names{}) << c.name;
        ASSERT_EQ(Count(Kind::Stop, "Music_Game"), 1) << c.name;
        for (const auto& entry : output->Record()) {
            if (entry.kind == Kind::Stop) {
                // The Stop entry carries the fade really used: 0 when the caller forbids it,
                // whatever the event defines.
                EXPECT_FLOAT_EQ(entry.value, c.recordedFade) << c.name;
            }
        }
    }
}

TEST_F(SilentAudioOutputTest, AStopWithoutFadeOutCutsAFadeOutShort) {
    const auto music = MakeEvent("Music_Lobby", {.group = AudioGroup::Music, .loop = true, .fadeOut = 2.0f});
    music->Play(*owner);
    RunFrames(1);
    // The fade would last 2 s, so the empty list two frames later can come just from the second
    // stop.
    music->Stop(*owner, true);
    RunFrames(1);
    EXPECT_EQ(Live(), Names{"Music_Lobby (stopping)"});
    music->Stop(*owner, false);
    RunFrames(1);
    EXPECT_EQ(Live(), Names{});
}

TEST_F(SilentAudioOutputTest, MusicCrossfadesOverTheMusicPlayingAndKeepsPlayingWhenAskedAgain) {
    const EventShape track{.group = AudioGroup::Music, .loop = true, .fadeOut = 0.5f, .crossfade = 1.0f};
    const auto lobby = MakeEvent("Music_Lobby", track);
    const auto game = MakeEvent("Music_Game", track);
    // This loop has neither fade-out nor crossfade of its own. It still fades below, because the
    // length comes from the track that starts.
    const auto bed = MakeEvent("Ambience", {.group = AudioGroup::Music, .loop = true});
    const auto effect = MakeEvent("SFX_Coin", {.loop = true});
    lobby->Play(*owner);
    bed->Play(*owner);
    effect->Play(*owner);
    RunFrames(1);

    game->Play(*owner);
    // No frame has run since Play: the older music voices are marked at the call itself. The
    // effect belongs to another group and is left alone.
    EXPECT_EQ(Live(), (Names{"Music_Lobby (stopping)", "Ambience (stopping)", "SFX_Coin", "Music_Game"}));
    // At 0.5 s a fade of the tracks' fadeOut length would be over; at 1.1 s the 1 s crossfade is.
    AdvanceSeconds(0.5);
    EXPECT_EQ(Live(), (Names{"Music_Lobby (stopping)", "Ambience (stopping)", "SFX_Coin", "Music_Game"}))
        << "the crossfade takes its full length, not the fade-out's";
    AdvanceSeconds(0.6);
    EXPECT_EQ(Live(), (Names{"SFX_Coin", "Music_Game"}));

    game->Play(*owner);
    RunFrames(1);
    EXPECT_EQ(Live(), (Names{"SFX_Coin", "Music_Game"}));
    EXPECT_EQ(Count(Kind::Play, "Music_Game"), 1) << "the music playing is kept, not started again";

    // Back after a stop: the fading voice is not the one playing, so a new one starts over it.
    game->Stop(*owner, true);
    game->Play(*owner);
    EXPECT_EQ(Live(), (Names{"SFX_Coin", "Music_Game (stopping)", "Music_Game"}));
}

TEST_F(SilentAudioOutputTest, AMusicEventWithoutCrossfadePlaysBesideTheMusicPlaying) {
    const auto lobby = MakeEvent("Music_Lobby", {.group = AudioGroup::Music, .loop = true});
    // With a crossfade of 0 the new music event does not push out the one playing.
    const auto sting = MakeEvent("Transition_Music_SE", {.group = AudioGroup::Music, .seconds = 0.1});
    lobby->Play(*owner);
    sting->Play(*owner);
    EXPECT_EQ(Live(), (Names{"Music_Lobby", "Transition_Music_SE"}));
}

TEST_F(SilentAudioOutputTest, VoicesWhoseOwnerIsDestroyedFadeOutAndADestroyedOwnerPlaysNothing) {
    const auto music = MakeEvent("Music_Game", {.group = AudioGroup::Music, .loop = true, .fadeOut = 0.5f});
    music->Play(*owner);
    RunFrames(1);
    // The owner's voices stop with their event's fade-out, without any call to Stop. The fixture's
    // pointer still holds the destroyed object, so the reference passed to Play further down stays
    // valid.
    Destroy(*owner);
    RunFrames(1);
    EXPECT_EQ(Live(), Names{"Music_Game (stopping)"});
    AdvanceSeconds(0.6);
    EXPECT_EQ(Live(), Names{});

    EXPECT_FALSE(music->Play(*owner));
    EXPECT_EQ(Live(), Names{});
    // The refused Play leaves a Dropped entry; the first, accepted one does not.
    EXPECT_EQ(Count(Kind::Dropped, "Music_Game"), 1);
}

TEST_F(SilentAudioOutputTest, GroupGainsScaleWhatTheGroupsPlay) {
    const auto music = MakeEvent("Music_Game", {.group = AudioGroup::Music, .loop = true});
    const auto effect = MakeEvent("SFX_Coin", {.loop = true});
    output->SetGroupGain(AudioGroup::SFX, 0.0f);
    effect->Play(*owner);
    AdvanceSeconds(0.1);
    EXPECT_EQ(output->LastPeak(), 0.0f) << "a silenced group";

    music->Play(*owner);
    output->SetGroupGain(AudioGroup::Music, 0.5f);
    AdvanceSeconds(0.1);
    // The effect's loop still runs at gain 0, so the peak is the music alone: 0.5 times 0.5.
    EXPECT_NEAR(output->LastPeak(), 0.25f, 0.01f);

    output->SetGroupGain(AudioGroup::Music, -1.0f); // ignored
    EXPECT_FLOAT_EQ(output->GroupGain(AudioGroup::Music), 0.5f);
    EXPECT_FLOAT_EQ(output->GroupGain(AudioGroup::SFX), 0.0f);
    ASSERT_FALSE(output->Record().empty());
    int gains = 0;
    for (const auto& entry : output->Record()) {
        gains += entry.kind == Kind::GroupGain;
    }
    // One entry for each group's accepted gain; the negative one is not recorded.
    EXPECT_EQ(gains, 2);
}

TEST_F(SilentAudioOutputTest, CommandsBeyondTheQueuesRoomWaitAndKeepTheirOrder) {
    // No frame runs: the commands pile up before the mixer takes any.
    for (int i = 1; i <= 600; ++i) {
        // The last pass sets 600 % 7 = 5, so 5/7. Were the final 0.5 lost or overtaken, the peak
        // would be about 0.36 and not 0.25.
        output->SetGroupGain(AudioGroup::SFX, static_cast<float>(i % 7) / 7.0f);
    }
    output->SetGroupGain(AudioGroup::SFX, 0.5f);
    MakeEvent("SFX_Coin", {.loop = true})->Play(*owner);
    // Advances the output directly, in one step, so that it takes the whole backlog before the
    // level is read.
    output->Advance(0.05);
    EXPECT_NEAR(output->LastPeak(), 0.25f, 0.01f) << "the last gain set is the one in force";
    EXPECT_TRUE(output->IsPlaying("SFX_Coin"));
}

TEST_F(SilentAudioOutputTest, ASoundFindsNoVoiceWhenAllAreTakenUntilOneEnds) {
    const auto loop = MakeEvent("SFX_TimeRunningOut", {.loop = true});
    // Repeated plays of one effect by one owner each take a voice of their own, so this loop fills
    // the mixer exactly.
    for (std::size_t i = 0; i < VoiceMixer::MaxVoices; ++i) {
        ASSERT_TRUE(loop->Play(*owner));
    }
    const auto click = MakeEvent("SFX_ButtonPress", {});
    EXPECT_FALSE(click->Play(*owner));
    EXPECT_TRUE(Log().Contains(LogType::Warning, "SFX_ButtonPress"));
    EXPECT_EQ(Count(Kind::Dropped, "SFX_ButtonPress"), 1);

    loop->Stop(*owner, false);
    // A frame passes so that the mixer can carry out the stop before a voice is asked for again.
    RunFrames(1);
    EXPECT_TRUE(click->Play(*owner));
}

TEST_F(SilentAudioOutputTest, AnEventOfSeveralClipsPicksOneAtRandomPerPlay) {
    // A fixed seed makes the picks the same on each run, so the test cannot fail by chance.
    Platform::RandomSource::SetSeed(7);
    // Built by hand because MakeEvent gives an event a single clip.
    SoundEvent::Definition definition;
    definition.name = "SFX_Pachinko_Plink";
    definition.clips = {AudioTests::ConstantClip("plink1.wav", 0.01),
                        AudioTests::ConstantClip("plink2.wav", 0.01)};
    const SoundEvent plink(definition);
    std::set<std::string> chosen;
    for (int i = 0; i < 32; ++i) {
        plink.Play(*owner);
        RunFrames(2);
    }
    for (const auto& entry : output->Record()) {
        if (entry.kind == Kind::Play) {
            chosen.insert(entry.clip);
        }
    }
    EXPECT_EQ(chosen, (std::set<std::string>{"plink1.wav", "plink2.wav"}));
}

TEST_F(SilentAudioOutputTest, TheRecordKeepsTheLatestEntries) {
    // Setting the same gain again still adds an entry, which is what fills the record. Of the
    // limit plus 11 entries made, the oldest 11 are dropped.
    for (std::size_t i = 0; i < AudioOutput::RecordLimit + 10; ++i) {
        output->SetGroupGain(AudioGroup::Music, 0.25f);
    }
    output->SetGroupGain(AudioGroup::Music, 0.75f);
    EXPECT_EQ(output->Record().size(), AudioOutput::RecordLimit);
    EXPECT_FLOAT_EQ(output->Record().back().value, 0.75f);
}

TEST_F(SilentAudioOutputTest, TheCurrentOutputIsSilentUntilOneIsSet) {
    AudioOutput::SetCurrent(nullptr);
    const auto current = AudioOutput::Current();
    EXPECT_NE(std::dynamic_pointer_cast<SilentAudioOutput>(current), nullptr);
    EXPECT_EQ(AudioOutput::Current(), current);
    AudioOutput::SetCurrent(output);
    EXPECT_EQ(AudioOutput::Current(), output);
}
