// The button sound in the running game: a press of a popup's button made by the popup layout plays the
// button-press sound event on the game's (silent) output.
#include "Platform/Audio/AudioOutput.h"
#include "RunnerGameFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using RunnerTests::DailyLoginPopup;

class RunnerButtonSoundTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // A silent output of this test's own: its record holds only what this game played.
        Platform::AudioOutput::SetCurrent(nullptr);
    }
    void TearDown() override {
        RunnerGameFixture::TearDown();
        Platform::AudioOutput::SetCurrent(nullptr);
    }

    static long Plays(const char* event) {
        const auto& record = Platform::AudioOutput::Current()->Record();
        return std::count_if(record.begin(), record.end(), [event](const Platform::AudioRecordEntry& entry) {
            return entry.kind == Platform::AudioRecordEntry::Kind::Play && entry.event == event;
        });
    }
};

TEST_F(RunnerButtonSoundTest, APressOfALayoutMadePopupButtonPlaysTheButtonSound) {
    ASSERT_TRUE(EnterTheLobbyOnASecondStart()) << Log().Dump();
    ASSERT_TRUE(RunUntil([this] { return Showing<DailyLoginPopup>() != nullptr; }, 600)) << Log().Dump();
    auto popup = Showing<DailyLoginPopup>();
    ASSERT_TRUE(RunUntil([&] { return popup->ClaimButton()->IsInteractable(); }, 600));
    const long before = Plays("SFX_ButtonPress");
    ASSERT_TRUE(TapOn(popup->ClaimButton()->gameObject()));
    EXPECT_TRUE(RunUntil([&] { return Plays("SFX_ButtonPress") == before + 1; }, 60))
        << "the claim's press sounds once; played " << Plays("SFX_ButtonPress") - before << "\n"
        << Log().Dump();
    App().RunFrames(30);
    EXPECT_EQ(before + 1, Plays("SFX_ButtonPress")) << "one sound for one press";
}

} // namespace
