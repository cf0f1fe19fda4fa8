/*
 * Checks a countdown label: which text form the time left takes, when the label is refreshed and
 * when the end callback runs. Two kinds of time are kept apart. Frame time, moved by
 * AdvanceSeconds, decides when the label is rebuilt, while the fixture's now member, handed to the
 * counter as its clock, decides how much time is left. A running countdown therefore shows a
 * change after both have moved.
 */
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Platform::DateTime;
using Platform::TimeSpan;
using ZiBPlatform::UI::Utils::TimerCounter;

// A fixed starting instant, so the expected texts do not depend on the machine's clock.
const DateTime Now(2026, 3, 1, 12, 0, 0);

class TimerCounterTest : public TestSupport::LoopFixture {
protected:
    std::shared_ptr<TimerCounter> MakeCounter() {
        object = Platform::SceneObject::Create("Timer");
        object->AddComponent<Platform::UI::RectTransform>();
        // The label sits on the counter's own object, where the counter can find it without being
        // given one.
        label = object->AddComponent<Platform::UI::Text>();
        auto counter = object->AddComponent<TimerCounter>();
        // The lambda reads the member at each call, so assigning now in a test moves the counter's
        // clock at once.
        counter->SetCustomTimeMethod([this] { return now; });
        return counter;
    }

    std::shared_ptr<Platform::SceneObject> object;
    std::shared_ptr<Platform::UI::Text> label;
    DateTime now = Now;
};

// The colon form at the default spacing: 0.65 em digit cells and 0.325 em colon cells.
std::string Colon(const std::string& h, const std::string& m, const std::string& s) {
    std::string text;
    // An empty hour drops its digit cell together with the colon after it, so the text starts with
    // the minutes.
    if (!h.empty()) {
        text += "<mspace=0.65em>" + h + "</mspace><mspace=0.325em>:</mspace>";
    }
    return text + "<mspace=0.65em>" + m + "</mspace><mspace=0.325em>:</mspace><mspace=0.65em>" + s +
           "</mspace>";
}

struct FormatCase {
    const char* name;
    // Added to Now to get the end time.
    TimeSpan left;
    bool useFormattedTime;
    // Matters where the hours are zero; three hours are written even when this is false.
    bool showEmptyHour;
    std::string expected;
};

class CountdownFormats : public TimerCounterTest, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(CountdownFormats, WritesTheFormOfTheTimeLeft) {
    const auto& c = GetParam();
    auto counter = MakeCounter();
    // The first text is written inside StartTimer, so no frame has to run before the check.
    counter->StartTimer(Now + c.left, nullptr, c.useFormattedTime, c.showEmptyHour);
    EXPECT_EQ(c.expected, label->text());
    EXPECT_TRUE(counter->IsCounting());
}

// Days are cut, not rounded, and take the same form whatever the two flags say: 10 days and 5
// hours give 10 DAYS. Below that form, days are folded into the hours, so 1 day 23:59:59 gives 24
// + 23 = 47 hours. In the letter form h and m follow the closing tag, while s stands inside the
// last cell.
INSTANTIATE_TEST_SUITE_P(
    TimerCounter, CountdownFormats,
    ::testing::Values(
        FormatCase{"TwoDaysAndASecondIsDays", TimeSpan(2, 0, 0, 1), false, true, "2 DAYS"},
        FormatCase{"TenDays", TimeSpan(10, 5, 0, 0), true, true, "10 DAYS"},
        // Just under 48 hours is still written as hours.
        FormatCase{"FortySevenHours", TimeSpan(1, 23, 59, 59), false, true, Colon("47", "59", "59")},
        FormatCase{"ExactlyOneDay", TimeSpan(1, 0, 0, 0), false, true, Colon("24", "00", "00")},
        FormatCase{"EmptyHourShown", TimeSpan(0, 0, 5, 7), false, true, Colon("00", "05", "07")},
        FormatCase{"EmptyHourHidden", TimeSpan(0, 0, 5, 7), false, false, Colon("", "05", "07")},
        FormatCase{"HoursKeptWhenNotEmpty", TimeSpan(0, 3, 5, 7), false, false, Colon("03", "05", "07")},
        FormatCase{"LetterForm", TimeSpan(0, 3, 5, 7), true, true,
                   "<mspace=0.65em>03</mspace>h <mspace=0.65em>05</mspace>m <mspace=0.65em>07s</mspace>"},
        FormatCase{"LetterFormMinutes", TimeSpan(0, 0, 5, 7), true, false,
                   "<mspace=0.65em>05</mspace>m <mspace=0.65em>07s</mspace>"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TimerCounterTest, StringFormsAndReset) {
    auto counter = MakeCounter();
    // A lone string is taken as a number of days and gets a short d, unlike the word written for a
    // time span.
    counter->UpdateCounter("3");
    EXPECT_EQ("3 d", label->text());
    counter->UpdateCounter(TimeSpan(4, 23, 0, 0), 9.0f);
    EXPECT_EQ("4 DAYS", label->text()); // the spacing plays no part in the days form
    counter->UpdateCounter("12", "34", true, 1.0f);
    EXPECT_EQ("<mspace=1em>12</mspace>m <mspace=1em>34s</mspace>", label->text());

    counter->StartTimer(Now + TimeSpan(0, 1, 0, 0), nullptr, true, true);
    // The zeros appear in the letter form with hours, as in the StartTimer call just above.
    counter->ResetCounter();
    EXPECT_EQ("<mspace=0.65em>00</mspace>h <mspace=0.65em>00</mspace>m <mspace=0.65em>00s</mspace>",
              label->text());
}

TEST_F(TimerCounterTest, AStringFormFindsItsLabelWhenNoneIsSet) {
    auto counter = MakeCounter();
    // With the label taken away, the next string update has to look it up and store it again.
    counter->SetTimerText(nullptr);
    counter->UpdateCounter("1");
    EXPECT_EQ(label, counter->TimerText());
    EXPECT_EQ("1 d", label->text());
}

TEST_F(TimerCounterTest, AnEndAlreadyPastEndsInsideStartTimer) {
    auto counter = MakeCounter();
    int calls = 0;
    // The end lies one second back, so the callback runs and the closing text is written before
    // StartTimer returns.
    counter->StartTimer(
        Now - TimeSpan(0, 0, 0, 1), [&] { ++calls; }, false, true);
    EXPECT_EQ(1, calls);
    EXPECT_EQ("ENDED", label->text());
    EXPECT_FALSE(counter->IsCounting());
    // A marker text: any later refresh would overwrite it.
    label->SetText("untouched");
    AdvanceSeconds(3);
    EXPECT_EQ("untouched", label->text()); // no refresh follows
    EXPECT_EQ(1, calls);
}

TEST_F(TimerCounterTest, RefreshesAboutOnceASecondAndEndsOnce) {
    auto counter = MakeCounter();
    int calls = 0;
    counter->StartTimer(
        Now + TimeSpan(0, 0, 0, 3), [&] { ++calls; }, false, false);
    EXPECT_EQ(Colon("", "00", "03"), label->text());

    // The label is rebuilt only once a full second of frame time has gone by.
    now = now + TimeSpan(0, 0, 0, 1);
    // The marker shows exactly when the label is rebuilt: still there after 0.9 s, gone after 1.1
    // s.
    label->SetText("stale");
    AdvanceSeconds(0.9);
    EXPECT_EQ("stale", label->text());
    AdvanceSeconds(0.2);
    EXPECT_EQ(Colon("", "00", "02"), label->text());

    // The clock is now 6 s past the start of a 3 s countdown, but this is noticed only at the next
    // refresh.
    now = now + TimeSpan(0, 0, 0, 5);
    AdvanceSeconds(1.2);
    EXPECT_EQ("ENDED", label->text());
    EXPECT_EQ(1, calls);
    // Time for further refreshes, none of which may run the callback again.
    AdvanceSeconds(3);
    EXPECT_EQ(1, calls);
    EXPECT_FALSE(counter->IsCounting());
}

TEST_F(TimerCounterTest, AClockThatRunsAheadEndsEarly) {
    auto counter = MakeCounter();
    bool ended = false;
    counter->StartTimer(
        Now + TimeSpan(0, 0, 10, 0), [&] { ended = true; }, false, true);
    // The clock stands exactly at the end. Zero time left counts as ended, although little more
    // than a second of frame time has passed.
    now = now + TimeSpan(0, 0, 10, 0);
    AdvanceSeconds(1.1);
    EXPECT_TRUE(ended);
}

TEST_F(TimerCounterTest, DisabledCounterDoesNotRefreshButCatchesUpAfter) {
    auto counter = MakeCounter();
    counter->StartTimer(Now + TimeSpan(0, 0, 0, 5), nullptr, false, false);
    counter->SetEnabled(false);
    now = now + TimeSpan(0, 0, 0, 10);
    AdvanceSeconds(3);
    // The end has passed on the clock, but a disabled counter does not look at it and still
    // counts.
    EXPECT_TRUE(counter->IsCounting());
    counter->SetEnabled(true);
    // The first refresh after enabling finds the end 5 s in the past and closes the countdown.
    AdvanceSeconds(1.1);
    EXPECT_EQ("ENDED", label->text());
}

TEST_F(TimerCounterTest, FontSizeIsChosenForTheFirstTextOnly) {
    auto counter = MakeCounter();
    EXPECT_TRUE(label->enableAutoSizing());
    RunFrames(1); // the first frame schedules the freeze
    RunFrames(1);
    EXPECT_FALSE(label->enableAutoSizing());
    counter->SetupCounter(); // switched on again, and it stays on
    // More frames than the first freeze needed, to show that no second one was scheduled.
    RunFrames(3);
    EXPECT_TRUE(label->enableAutoSizing());
}

} // namespace
