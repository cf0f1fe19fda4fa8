/*
 * Starts the audio manager with a silent output and checks volumes, sounds and music. Two bus
 * handlers play the part of the assets manager, noting which keys are asked for and which are
 * loaded; they answer from a map at once, or hold each load until the test completes it. A play
 * travels from the bus trigger through the availability check and the load to a voice on the
 * output, where the tests read the live names. Volumes go from the trigger to the mixer's exposed
 * parameters, and into the saved record when a save is requested.
 */
#include "Core/Managers/Audio/AudioManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Audio/AudioMixer.h"
#include "Platform/Audio/AudioOutput.h"
#include "Platform/Audio/AudioTestClips.h"
#include "Platform/Audio/SilentAudioOutput.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using AudioTests::EventShape;
using AudioTests::MakeEvent;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Audio::AudioManager;
using VIDazedize::Managers::Audio::VolumeType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::Extensions;

namespace {

// The exposed names are the parameters the manager sets and Decibels reads, so they must match in
// all three places.
constexpr const char* MixerFile = R"({"name": "TalvirAudioMixer", "groups": [
    {"name": "Music", "exposed": "MusicVolume"}, {"name": "SFX", "exposed": "SFXVolume"}]})";

// The waits in the music test follow from these times: 1.1 s outlasts the crossfade of 1 s, and
// 0.6 s the fade-out of 0.5 s.
const EventShape Track{.group = AudioGroup::Music, .loop = true, .fadeOut = 0.5f, .crossfade = 1.0f};

// The assets manager stands in as two handlers: what is available, and loads that finish at once or when
// the test lets them.
class AudioManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        output = std::make_shared<SilentAudioOutput>(AudioFormat{22050, 1});
        AudioOutput::SetCurrent(output);
        camera = SceneObject::Create("Main Camera");
        // The manager finds its camera by this tag; the start-up failure test removes it to show
        // that.
        camera->SetTag(Camera::MainCameraTag);
        camera->AddComponent<Camera>();
        mixer = AudioMixer::Parse(MixerFile);
        // Keys are the enum member names, the same text the manager asks for. A key missing here
        // counts as unavailable.
        assets = {{"TalvirAudioMixer", mixer},
                  {"Music_Lobby", MakeEvent("Music_Lobby", Track)},
                  {"Music_Game", MakeEvent("Music_Game", Track)},
                  {"SFX_Coin", MakeEvent("SFX_Coin", {})},
                  {"SFX_Ticket", std::make_shared<Object>()}}; // not a sound event
        record = std::make_shared<PersistentUserDataDTO>();
        // The two saved levels differ, so a mix-up of music and effects would show.
        record->AMV = 0.25f;
        record->ASXV = 1.0f;

        // Reads the member at request time, so a test can swap the record or set it to null after
        // SetUp.
        Bus().SetRequestListener(
            CoreEvents::PersistentUserData::Request_GetPUDObject,
            RequestHandler(this, "record", [this](const ArgsPtr&) { return Value(record); }));
        Bus().AddEventListener(CoreEvents::PersistentUserData::Trigger_SavePUDObject,
                               EventListener(this, "save", [this](const ArgsPtr&) { ++saves; }));
        Bus().AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                               EventListener(this, "failed", [this](const ArgsPtr& args) {
                                   failures.push_back(Extensions::GetNextArgAndDispose<int>(args));
                               }));
        Bus().SetRequestListener(CoreEvents::Assets::Request_IsAssetAvailable,
                                 RequestHandler(this, "available", [this](const ArgsPtr& args) {
                                     const auto key = Extensions::GetNextArgAndDispose<std::string>(args);
                                     asked.push_back(key);
                                     return Value(assets.contains(key));
                                 }));
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                 RequestHandler(this, "load", [this](const ArgsPtr& args) {
                                     const auto key = Extensions::GetNextArgAndDispose<std::string>(args);
                                     loads.push_back(key);
                                     const auto found = assets.find(key);
                                     const Value asset =
                                         found == assets.end() ? Value() : Value(found->second);
                                     // A held load keeps its source and its asset at the same
                                     // index in two lists, and the test completes it with
                                     // held[i].TrySetResult(heldAssets[i]).
                                     if (holdLoads) {
                                         held.emplace_back();
                                         heldAssets.push_back(asset);
                                         return Value(held.back().Task());
                                     }
                                     return Value(Task<Value>::FromResult(asset));
                                 }));
    }
    void TearDown() override {
        // Disposing comes before the output is taken away. Some tests have disposed the manager
        // already, so a second Dispose must be harmless.
        if (manager) {
            manager->Dispose();
        }
        manager.reset();
        held.clear();
        AudioOutput::SetCurrent(nullptr);
        CoreTestFixture::TearDown();
    }

    std::shared_ptr<AudioManager> Start() {
        manager = std::make_shared<AudioManager>();
        manager->StartInitializing();
        return manager;
    }
    void Play(AudioTypeId id) { Bus().Trigger(CoreEvents::Audio::Trigger_AudioPlay, id); }
    std::vector<std::string> Live() const { return AudioTests::LiveNames(*output); }
    // The start value 1234 lies outside the range of any level, so a parameter that could not be
    // read cannot pass for a real result.
    float Decibels(const char* parameter) const {
        float value = 1234;
        EXPECT_TRUE(mixer->GetFloat(parameter, value));
        return value;
    }

    std::shared_ptr<SilentAudioOutput> output;
    std::shared_ptr<SceneObject> camera;
    std::shared_ptr<AudioMixer> mixer;
    std::map<std::string, std::shared_ptr<Object>> assets;
    std::shared_ptr<PersistentUserDataDTO> record;
    std::shared_ptr<AudioManager> manager;
    std::vector<std::string> asked;
    std::vector<std::string> loads;
    bool holdLoads = false;
    std::vector<TaskCompletionSource<Value>> held;
    std::vector<Value> heldAssets;
    std::vector<int> failures;
    int saves = 0;
};

using Names = std::vector<std::string>;

} // namespace

TEST_F(AudioManagerTest, StartsWithTheAnchorUnderTheMainCameraAndTheSavedLevelsOnTheMixer) {
    // Away from the origin, a local position of zero can be told from a world position of zero:
    // the anchor must sit on the camera and move with it.
    camera->transform().SetPosition(Vector3(3, 4, -10));
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_TRUE(failures.empty());
    const auto anchor = manager->AudioTransform();
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->gameObject().name(), "AudioTransform");
    EXPECT_EQ(anchor->parent(), &camera->transform());
    EXPECT_EQ(anchor->localPosition(), Vector3::zero());
    // Start-up loads the mixer and no sounds; those wait for their first play.
    EXPECT_EQ(loads, std::vector<std::string>{"TalvirAudioMixer"});

    // The level 0.25 is about -12.04 dB, and the output's gain turns it back into 0.25. Full level
    // gives 0 dB.
    EXPECT_NEAR(Decibels("MusicVolume"), 20 * std::log10(0.25), 1e-4);
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), 0.0f);
    EXPECT_NEAR(output->GroupGain(AudioGroup::Music), 0.25f, 1e-5);
    EXPECT_EQ(Bus().Request<float>(CoreEvents::Audio::Request_AudioVolume, VolumeType::Music), 0.25f);
}

// Each failure ends in the same code, 504000, so the log text is what tells a missing camera from
// a failure with the mixer or the record.
TEST_F(AudioManagerTest, FailsWith504000WhenStartUpCannotFinish) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logged;
    };
    const Case cases[] = {
        {"no main camera", [this] { Destroy(*camera); }, "No main camera found"},
        {"an untagged camera", [this] { camera->SetTag("Untagged"); }, "No main camera found"},
        {"no mixer", [this] { assets.erase("TalvirAudioMixer"); }, "AudioManager Initialize exception: "},
        {"a mixer key holding something else", [this] { assets["TalvirAudioMixer"] = assets["SFX_Coin"]; },
         "AudioManager Initialize exception: "},
        {"no saved record", [this] { record = nullptr; }, "AudioManager Initialize exception: "},
    };
    for (const auto& c : cases) {
        // Every case begins with a fresh, valid camera, mixer and record, and then breaks a single
        // one of them, so no case inherits the damage of the one before.
        Destroy(*camera);
        camera = SceneObject::Create("Main Camera");
        camera->SetTag(Camera::MainCameraTag);
        camera->AddComponent<Camera>();
        assets["TalvirAudioMixer"] = mixer;
        record = std::make_shared<PersistentUserDataDTO>();
        failures.clear();
        Log().Clear();
        c.arrange();
        // Lets the destroyed cameras go before Start searches for the main one.
        RunFrames(1);
        Start();
        RunFrames(1);
        EXPECT_FALSE(manager->IsInitialized()) << c.name;
        EXPECT_EQ(failures, std::vector<int>{504000}) << c.name;
        EXPECT_TRUE(Log().Contains(LogType::Error, c.logged)) << c.name << "\n" << Log().Dump();
        manager->Dispose();
    }
}

TEST_F(AudioManagerTest, MapsLevelsToDecibelsAndStoresThemClamped) {
    struct Case {
        float level;
        float stored;
        float decibels;
    };
    // Levels are first clamped to 0..1. Above roughly 0.02 the result is 20 * log10(level), so
    // 0.021 gives -33.5556 and 0.5 gives -6.0206; below that it drops straight to the floor of
    // -80, which also keeps log10 away from zero.
    const Case cases[] = {
        {1.5f, 1.0f, 0.0f},          {-0.3f, 0.0f, -80.0f},
        {0.02f, 0.02f, -80.0f}, // the float nearest 0.02 lies just below it
        {0.021f, 0.021f, -33.5556f}, {0.5f, 0.5f, -6.0206f},
        {1.0f, 1.0f, 0.0f},
    };
    Start();
    for (const auto& c : cases) {
        for (const auto& [type, parameter] :
             {std::pair{VolumeType::Music, "MusicVolume"}, std::pair{VolumeType::SFX, "SFXVolume"}}) {
            Bus().Trigger(CoreEvents::Audio::Trigger_SetAudioVolume, type, c.level);
            EXPECT_FLOAT_EQ(Bus().Request<float>(CoreEvents::Audio::Request_AudioVolume, type), c.stored)
                << parameter << " " << c.level;
            EXPECT_NEAR(Decibels(parameter), c.decibels, 1e-3) << parameter << " " << c.level;
        }
        // The static conversion is given the stored level, since the clamping has happened before
        // it.
        EXPECT_NEAR(AudioManager::LevelToDecibels(c.stored), c.decibels, 1e-3) << c.level;
    }
}

TEST_F(AudioManagerTest, AnswersTheIntegerZeroForAVolumeTypeItDoesNotKnow) {
    Start();
    Value answer;
    ASSERT_TRUE(
        Bus().Request(CoreEvents::Audio::Request_AudioVolume, answer, Args::Of(static_cast<VolumeType>(7))));
    int number = -1;
    float level = -1;
    EXPECT_TRUE(answer.TryGet(number));
    EXPECT_EQ(number, 0);
    // The kind of the answer is part of the contract: an unknown type yields an int, so a caller
    // that reads a float gets no value, while a known type yields a float.
    EXPECT_FALSE(answer.TryGet(level));
    ASSERT_TRUE(Bus().Request(CoreEvents::Audio::Request_AudioVolume, answer, Args::Of(VolumeType::SFX)));
    EXPECT_TRUE(answer.TryGet(level));

    // A level for a type it does not know changes nothing.
    Bus().Trigger(CoreEvents::Audio::Trigger_SetAudioVolume, static_cast<VolumeType>(7), 0.1f);
    // Both parameters still show the levels of the saved record.
    EXPECT_NEAR(Decibels("MusicVolume"), 20 * std::log10(0.25), 1e-4);
    EXPECT_FLOAT_EQ(Decibels("SFXVolume"), 0.0f);
}

TEST_F(AudioManagerTest, SavesTheLevelsOnlyOnTheSaveKey) {
    Start();
    Bus().Trigger(CoreEvents::Audio::Trigger_SetAudioVolume, VolumeType::Music, 0.75f);
    Bus().Trigger(CoreEvents::Audio::Trigger_SetAudioVolume, VolumeType::SFX, 0.1f);
    // Changed levels live in the manager and on the mixer first; the record keeps its old values
    // until the save trigger arrives.
    EXPECT_FLOAT_EQ(record->AMV, 0.25f);
    EXPECT_FLOAT_EQ(record->ASXV, 1.0f);
    EXPECT_EQ(saves, 0);

    Bus().Trigger(CoreEvents::Audio::Trigger_SaveVolumeSettings);
    EXPECT_FLOAT_EQ(record->AMV, 0.75f);
    EXPECT_FLOAT_EQ(record->ASXV, 0.1f);
    // Both levels are written to the record and announced with a single save event.
    EXPECT_EQ(saves, 1);
}

TEST_F(AudioManagerTest, LoadsASoundOnceByItsNameAndPlaysItOnTheAnchor) {
    Start();
    // Forgets the mixer load from start-up, so the list holds sounds alone.
    loads.clear();
    Play(AudioTypeId::SFX_Coin);
    EXPECT_EQ(Live(), Names{"SFX_Coin"});
    // Longer than the coin clip, so its voice has ended and the next play needs a new one.
    AdvanceSeconds(0.3);
    EXPECT_EQ(Live(), Names{});
    Play(AudioTypeId::SFX_Coin);
    EXPECT_EQ(Live(), Names{"SFX_Coin"});
    EXPECT_EQ(loads, std::vector<std::string>{"SFX_Coin"});
    EXPECT_EQ(asked, std::vector<std::string>{"SFX_Coin"}) << "a kept sound is not looked for again";

    // The anchor owns the voices: they go with it.
    Destroy(manager->AudioTransform()->gameObject());
    // Runs the frame in which the destroyed anchor takes its voices along.
    RunFrames(1);
    EXPECT_EQ(Live(), Names{});
    // Without an anchor a play stays silent, even though the sound itself is still kept.
    Play(AudioTypeId::SFX_Coin);
    EXPECT_EQ(Live(), Names{});
}

TEST_F(AudioManagerTest, AMissingSoundLogsEachTimeAndAnAssetOfAnotherKindStaysSilentWithoutAnotherLoad) {
    Start();
    loads.clear();
    // The availability check says no both times, so each play logs again and no load is started.
    for (int i = 0; i < 2; ++i) {
        Play(AudioTypeId::SFX_BlockFall);
    }
    EXPECT_EQ(Log().Count(LogType::Error, "Cannot play audio 'SFX_BlockFall' as it doesn't exist"), 2u);
    EXPECT_TRUE(loads.empty());

    // This key is available and loads, but the asset is no sound event. It is remembered all the
    // same, which is why the second play causes no further load.
    for (int i = 0; i < 2; ++i) {
        Play(AudioTypeId::SFX_Ticket);
    }
    EXPECT_EQ(loads, std::vector<std::string>{"SFX_Ticket"});
    EXPECT_EQ(Live(), Names{});
    // The output's record also shows voices that started and ended in between, which the live list
    // would miss.
    for (const auto& entry : output->Record()) {
        EXPECT_NE(entry.kind, AudioRecordEntry::Kind::Play) << entry.event;
    }

    // An id that is no member asks for its number.
    Play(static_cast<AudioTypeId>(99));
    EXPECT_TRUE(Log().Contains(LogType::Error, "Cannot play audio '99' as it doesn't exist"));
}

TEST_F(AudioManagerTest, MusicCrossfadesAndStopsWithItsFadeOutAndPlaysAgainFromTheKeptEvent) {
    Start();
    loads.clear();
    Play(AudioTypeId::Music_Lobby);
    RunFrames(1);
    Play(AudioTypeId::Music_Game);
    // During the crossfade both tracks have a voice: the old one is marked as stopping and the new
    // one already counts as playing.
    EXPECT_EQ(Live(), (Names{"Music_Lobby (stopping)", "Music_Game"}));
    EXPECT_TRUE(output->IsPlaying("Music_Game"));
    AdvanceSeconds(1.1);
    EXPECT_EQ(Live(), Names{"Music_Game"});

    Bus().Trigger(CoreEvents::Audio::Trigger_StopMusic);
    RunFrames(1);
    EXPECT_EQ(Live(), Names{"Music_Game (stopping)"}) << "the stop allows the fade-out";
    AdvanceSeconds(0.6);
    EXPECT_EQ(Live(), Names{});

    Play(AudioTypeId::Music_Lobby);
    EXPECT_EQ(Live(), Names{"Music_Lobby"});
    // The second lobby play adds no load, because the event was kept from the first one.
    EXPECT_EQ(loads, (std::vector<std::string>{"Music_Lobby", "Music_Game"}));
    Bus().Trigger(CoreEvents::Audio::Trigger_StopMusic);
    EXPECT_EQ(Live(), Names{"Music_Lobby (stopping)"}) << "the music played last is the one stopped";
}

TEST_F(AudioManagerTest, TwoPlaysBeforeTheFirstLoadEndsLoadTwiceAndBothPlay) {
    Start();
    loads.clear();
    // Set after Start, or the mixer's load would be held too and start-up could not finish.
    holdLoads = true;
    Play(AudioTypeId::SFX_Coin);
    Play(AudioTypeId::SFX_Coin);
    // A load in progress is not shared: the sound is kept only when a load ends, so the second
    // play asks again.
    EXPECT_EQ(loads, (std::vector<std::string>{"SFX_Coin", "SFX_Coin"}));
    EXPECT_EQ(Live(), Names{});
    for (std::size_t i = 0; i < held.size(); ++i) {
        // The rest of the play runs inside this call, so the voices are there without a frame in
        // between.
        held[i].TrySetResult(heldAssets[i]);
    }
    EXPECT_EQ(Live(), (Names{"SFX_Coin", "SFX_Coin"}));
    Play(AudioTypeId::SFX_Coin);
    EXPECT_EQ(loads.size(), 2u) << "kept once the loads are done";

    // A load still running when the manager goes plays nothing.
    Play(AudioTypeId::Music_Game);
    manager->Dispose();
    // The last held load is the music one. It ends after Dispose and must not reach the output.
    held.back().TrySetResult(heldAssets.back());
    EXPECT_FALSE(output->IsPlaying("Music_Game"));
}

TEST_F(AudioManagerTest, HandlesNothingBeforeItsStartUpCompletes) {
    // Set before Start, so the mixer's load stays open and the manager is caught halfway through
    // its start-up.
    holdLoads = true;
    Start();
    Play(AudioTypeId::SFX_Coin);
    // The play is dropped before the availability check, so the one held load below is the
    // mixer's.
    EXPECT_TRUE(asked.empty());
    ASSERT_EQ(held.size(), 1u);
    held[0].TrySetResult(heldAssets[0]);
    EXPECT_TRUE(manager->IsInitialized());
}
