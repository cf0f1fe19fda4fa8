/*
 * Shows two-button alerts through a LocalNativeDialog without a real window and reads the result
 * from the returned task. Scripted answers are taken in order, one for each alert. The task
 * completes on a later frame, either with the answer's number or as faulted when the box cannot be
 * shown.
 */
#include "Platform/Sdk/NativeDialog.h"
#include "Platform/Runtime/Exceptions.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

using namespace Platform;

namespace {

class NativeDialogTest : public TestSupport::LoopFixture {
protected:
    // The current dialog is static and would otherwise carry its scripts into the next test.
    void TearDown() override {
        NativeDialog::ResetForTests();
        LoopFixture::TearDown();
    }
    TestSupport::TempDataFolder folder;
};

TEST_F(NativeDialogTest, HeadlessAlertsGiveTheScriptedAnswersOnALaterFrame) {
    auto dialog = std::make_shared<LocalNativeDialog>();
    NativeDialog::SetCurrent(dialog);
    dialog->ScriptAnswer(1);
    dialog->ScriptAnswer(-1);
    struct Case {
        int expected; // -1: the alert cannot be shown
    };
    // Two answers are scripted for three alerts: the third finds none left and gets 0.
    const Case cases[] = {{1}, {-1}, {0}};
    for (const auto& c : cases) {
        auto alert =
            NativeDialog::Current()->ShowTwoButtonAlert("Download Content", "Continue?", "Yes", "No");
        EXPECT_FALSE(alert.IsCompleted()) << "answered inside the call";
        ASSERT_TRUE(RunUntil([&alert] { return alert.IsCompleted(); }, 5));
        if (c.expected < 0) {
            EXPECT_TRUE(alert.IsFaulted());
            // Reading the result of a faulted task throws its error.
            EXPECT_THROW(alert.Result(), InvalidOperationException);
        } else {
            EXPECT_EQ(alert.Result(), c.expected);
        }
    }
    // The alert that failed is recorded as well, hence three.
    ASSERT_EQ(dialog->Alerts().size(), 3u);
    EXPECT_EQ(dialog->Alerts()[0].firstButton, "Yes");
    EXPECT_EQ(dialog->Alerts()[0].secondButton, "No");
}

TEST_F(NativeDialogTest, AWindowThatIsGoneCannotShowTheBox) {
    auto dialog = std::make_shared<LocalNativeDialog>();
    // No answer is scripted, and above such an alert ended with 0. The fault therefore comes from
    // the window id.
    dialog->SetWindowId(424242);
    auto alert = dialog->ShowTwoButtonAlert("t", "m", "Yes", "No");
    ASSERT_TRUE(RunUntil([&alert] { return alert.IsCompleted(); }, 5));
    EXPECT_TRUE(alert.IsFaulted());
}

} // namespace
