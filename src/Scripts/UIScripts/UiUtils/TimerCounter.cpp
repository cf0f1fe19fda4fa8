/*
 * Keeps a countdown running by recomputing the remaining time from the clock rather than
 * subtracting frame times, so late frames add no drift. StartTimer stores the end instant and
 * shows the first value; Update then triggers CalculateTimeLeft, which picks a text form or
 * finishes the countdown. The text goes through Write, which drops it when there is no label.
 * Separately, the first enabled Update starts a one-off task that freezes the font size a frame
 * later.
 */
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Time.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Text.h"

#include <fmt/format.h>

#include <iterator>

namespace ZiBPlatform::UI::Utils {

namespace {

// Pads to at least two digits: 7 gives "07", while a longer number is kept whole.
std::string TwoDigits(int value) {
    return fmt::format("{:02}", value);
}

} // namespace

void TimerCounter::Awake() {
    AsyncComponent::Awake();
    SetupCounter();
}

// A label already set with SetTimerText is kept; the lookup runs only when there is none. Either
// way auto-sizing is switched back on, so a call made after the freeze leaves it on.
void TimerCounter::SetupCounter() {
    if (!_timerText) {
        _timerText = GetComponent<Platform::UI::Text>();
    }
    if (_timerText) {
        _timerText->SetEnableAutoSizing(true);
    }
}

void TimerCounter::StartTimer(Platform::DateTime endTime, std::function<void()> completionCallback,
                              bool useFormattedTime, bool showEmptyHour) {
    _timerEndValue = endTime;
    _completionCallback = std::move(completionCallback);
    _useFormattedTime = useFormattedTime;
    _showEmptyHour = showEmptyHour;
    // Set before the calculation, because CalculateTimeLeft clears it again when the end has
    // already passed.
    _handleCountdown = true;
    CalculateTimeLeft();
}

void TimerCounter::CalculateTimeLeft() {
    // Falls back to the UTC clock when no custom one was set. endTime must be on the same clock as
    // this callback, since the two are subtracted.
    if (!_timeCallback) {
        _timeCallback = &TimerCounter::GetCurrentTime;
    }
    const Platform::TimeSpan timeLeft = _timerEndValue - _timeCallback();
    if (timeLeft <= Platform::TimeSpan::Zero) {
        _handleCountdown = false;
        // The callback is moved out and the flag cleared before the call, so a StartTimer made
        // from inside it can store its own callback and set the flag without either being wiped
        // here. It also means one callback can't run twice.
        auto callback = std::move(_completionCallback);
        _completionCallback = nullptr;
        if (callback) {
            callback();
        }
        Write(EndedText);
        return;
    }
    // The parts are whole numbers, so with 0.4 seconds left the label shows zeros while the
    // countdown is still on; the end comes with a later refresh.
    const int minutes = timeLeft.Minutes();
    const int seconds = timeLeft.Seconds();
    // Days are folded into hours because the day form starts only at two days: 1 day 5 hours shows
    // as 29 hours, and 47 is the largest value this form displays.
    const int hours = timeLeft.Days() * 24 + timeLeft.Hours();
    if (timeLeft.Days() >= 2) {
        UpdateCounter(timeLeft, _spacing);
    } else if (hours != 0 || _showEmptyHour) {
        UpdateCounter(TwoDigits(hours), TwoDigits(minutes), TwoDigits(seconds), _useFormattedTime, _spacing);
    } else {
        UpdateCounter(TwoDigits(minutes), TwoDigits(seconds), _useFormattedTime, _spacing);
    }
}

void TimerCounter::Update() {
    // Runs once in the component's life, on the first enabled frame, whether or not a countdown
    // has started.
    if (isActiveAndEnabled() && !_loadedIn) {
        _loadedIn = true;
        TurnOffAutoSizing(std::static_pointer_cast<TimerCounter>(SharedFromThis())).Forget();
    }
    if (!_handleCountdown) {
        return;
    }
    _timePassed += Platform::Time::deltaTime();
    // With frames of 0.3 seconds the sum passes 1 at the fourth frame (1.2), and that frame
    // refreshes the label.
    if (_timePassed > 1.0f) {
        // What lies beyond the second is dropped: a refresh lands on the first frame after each second.
        _timePassed = 0.0f;
        CalculateTimeLeft();
    }
}

Platform::Task<> TimerCounter::TurnOffAutoSizing(std::shared_ptr<TimerCounter> self) {
    try {
        auto destroyed = self->CustomDestroyCancellationToken();
        // Auto-sizing needs a frame to fit the text; switching it off at once would freeze a size
        // not yet worked out.
        auto frame = Platform::NextFrame(destroyed);
        co_await frame;
        if (self->_timerText) {
            self->_timerText->SetEnableAutoSizing(false);
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (const std::exception& error) {
        VIDazedize::Utils::CustomLogger::LogError(
            self.get(), fmt::format("TurnOffAutoSizing exception: {0}", Platform::DescribeException(error)));
    }
}

std::string TimerCounter::DaysText(Platform::TimeSpan timeLeft) {
    // fmt::runtime puts off the check of the format string, here and below: a placeholder that
    // doesn't match its arguments throws when the text is built instead of failing the build.
    return fmt::format(fmt::runtime(DaysFormat), timeLeft.Days());
}

void TimerCounter::AppendHoursMinutesSecondsText(std::string& out, const std::string& hours,
                                                 const std::string& minutes, const std::string& seconds,
                                                 bool format, float spacing) {
    // Appends to whatever the string already holds, so a caller that reuses a buffer must clear it
    // first.
    auto to = std::back_inserter(out);
    if (format) {
        // Arguments go in pairs of cell width and digits, in the order of the placeholders.
        fmt::format_to(to, fmt::runtime(HoursMinutesSecondsLetterFormat), spacing, hours, spacing, minutes,
                       spacing, seconds);
        return;
    }
    // A colon gets half a digit's cell: spacing 0.65 gives "01" cells of 0.65em and the colon
    // 0.325em.
    const float half = spacing * 0.5f;
    fmt::format_to(to, fmt::runtime(ColonGroupFormat), spacing, hours, half);
    fmt::format_to(to, fmt::runtime(ColonGroupFormat), spacing, minutes, half);
    fmt::format_to(to, fmt::runtime(LastGroupFormat), spacing, seconds);
}

void TimerCounter::AppendMinutesSecondsText(std::string& out, const std::string& minutes,
                                            const std::string& seconds, bool format, float spacing) {
    auto to = std::back_inserter(out);
    if (format) {
        fmt::format_to(to, fmt::runtime(MinutesSecondsLetterFormat), spacing, minutes, spacing, seconds);
        return;
    }
    fmt::format_to(to, fmt::runtime(ColonGroupFormat), spacing, minutes, spacing * 0.5f);
    fmt::format_to(to, fmt::runtime(LastGroupFormat), spacing, seconds);
}

std::string TimerCounter::HoursMinutesSecondsText(const std::string& hours, const std::string& minutes,
                                                  const std::string& seconds, bool format, float spacing) {
    std::string text;
    AppendHoursMinutesSecondsText(text, hours, minutes, seconds, format, spacing);
    return text;
}

std::string TimerCounter::MinutesSecondsText(const std::string& minutes, const std::string& seconds,
                                             bool format, float spacing) {
    std::string text;
    AppendMinutesSecondsText(text, minutes, seconds, format, spacing);
    return text;
}

void TimerCounter::UpdateCounter(Platform::TimeSpan timeLeft, float /*spacing*/) {
    Write(DaysText(timeLeft));
}

void TimerCounter::UpdateCounter(const std::string& hours, const std::string& minutes,
                                 const std::string& seconds, bool format, float spacing) {
    if (!_timerText) {
        SetupCounter();
    }
    // Written through one kept buffer: a countdown rewrites its text every second.
    _scratch.clear();
    AppendHoursMinutesSecondsText(_scratch, hours, minutes, seconds, format, spacing);
    Write(_scratch);
}

void TimerCounter::UpdateCounter(const std::string& minutes, const std::string& seconds, bool format,
                                 float spacing) {
    if (!_timerText) {
        SetupCounter();
    }
    _scratch.clear();
    AppendMinutesSecondsText(_scratch, minutes, seconds, format, spacing);
    Write(_scratch);
}

// Takes the number as ready text and adds the short suffix: "3" becomes "3 d", whereas DaysText
// gives "3 DAYS".
void TimerCounter::UpdateCounter(const std::string& days) {
    if (!_timerText) {
        SetupCounter();
    }
    Write(days + DaysSuffix);
}

// Changes the text only. The hours group appears even when empty hours are hidden, and a running
// countdown writes over the zeros at its next refresh.
void TimerCounter::ResetCounter() {
    UpdateCounter("00", "00", "00", _useFormattedTime, _spacing);
}

void TimerCounter::Write(const std::string& text) {
    if (_timerText) {
        _timerText->AssignText(text);
    }
}

} // namespace ZiBPlatform::UI::Utils
