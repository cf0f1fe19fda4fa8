#pragma once

#include "Core/TalvirUtils/AsyncComponent.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Platform::UI {
class Text;
}

namespace ZiBPlatform::UI::Utils {

// The shared countdown label: given an end instant, it rewrites its rich-text label with the time left
// about once a second (whole days from 48 hours on, then hours-minutes-seconds or minutes-seconds, then
// "ENDED") and calls the caller back once at the end. Digit groups sit in monospace tags so the label keeps
// its width as the digits change, and its font size is chosen for the first text and then frozen.
//
// Owned by its scene object; main thread only. The label is held, not owned; the callback runs on the main
// thread, inside StartTimer or the frame work. While the component is disabled nothing is refreshed: the end
// instant is absolute, so the next recalculation after re-enabling is right again.
class TimerCounter : public VIDazedize::Utils::AsyncComponent {
public:
    // The clock the countdown runs against.
    using CurrentTime = std::function<Platform::DateTime()>;

    static constexpr const char* EndedText = "ENDED";
    static constexpr const char* DaysFormat = "{0} DAYS";
    static constexpr const char* DaysSuffix = " d";
    static constexpr const char* HoursMinutesSecondsLetterFormat =
        "<mspace={0}em>{1}</mspace>h <mspace={2}em>{3}</mspace>m <mspace={4}em>{5}s</mspace>";
    static constexpr const char* MinutesSecondsLetterFormat =
        "<mspace={0}em>{1}</mspace>m <mspace={2}em>{3}s</mspace>";
    static constexpr const char* ColonGroupFormat = "<mspace={0}em>{1}</mspace><mspace={2}em>:</mspace>";
    static constexpr const char* LastGroupFormat = "<mspace={0}em>{1}</mspace>";

    TimerCounter() = default;

    // Takes the label on the same object when none is set, and lets it pick its font size again.
    void SetupCounter();
    void SetCustomTimeMethod(CurrentTime customTime) { _timeCallback = std::move(customTime); }
    // Counts down to endTime (against the clock; a UTC instant with the default one) and recalculates at
    // once: an end already past calls the callback before this returns.
    void StartTimer(Platform::DateTime endTime, std::function<void()> completionCallback,
                    bool useFormattedTime, bool showEmptyHour);
    // The default clock: the device's UTC time.
    static Platform::DateTime GetCurrentTime() { return Platform::DateTime::UtcNow(); }

    // The text forms, for callers that format a time of their own. Spacing is a cell width in em.
    void UpdateCounter(Platform::TimeSpan timeLeft, float spacing);
    void UpdateCounter(const std::string& hours, const std::string& minutes, const std::string& seconds,
                       bool format, float spacing);
    void UpdateCounter(const std::string& minutes, const std::string& seconds, bool format, float spacing);
    void UpdateCounter(const std::string& days);
    // "00" in the hours, minutes and seconds groups.
    void ResetCounter();

    void SetTimerText(std::shared_ptr<Platform::UI::Text> text) { _timerText = std::move(text); }
    const std::shared_ptr<Platform::UI::Text>& TimerText() const noexcept { return _timerText; }
    float Spacing() const noexcept { return _spacing; }
    void SetSpacing(float spacing) noexcept { _spacing = spacing; }
    bool IsCounting() const noexcept { return _handleCountdown; }

    // The texts themselves, without a label.
    static std::string HoursMinutesSecondsText(const std::string& hours, const std::string& minutes,
                                               const std::string& seconds, bool format, float spacing);
    static std::string MinutesSecondsText(const std::string& minutes, const std::string& seconds, bool format,
                                          float spacing);
    static std::string DaysText(Platform::TimeSpan timeLeft);
    static void AppendHoursMinutesSecondsText(std::string& out, const std::string& hours,
                                              const std::string& minutes, const std::string& seconds,
                                              bool format, float spacing);
    static void AppendMinutesSecondsText(std::string& out, const std::string& minutes,
                                         const std::string& seconds, bool format, float spacing);

protected:
    void Awake() override;
    void Update() override;

private:
    void CalculateTimeLeft();
    void Write(const std::string& text);
    static Platform::Task<> TurnOffAutoSizing(std::shared_ptr<TimerCounter> self);

    float _spacing = 0.65f;
    std::shared_ptr<Platform::UI::Text> _timerText;
    std::string _scratch;
    bool _handleCountdown = false;
    Platform::DateTime _timerEndValue;
    float _timePassed = 0.0f;
    std::function<void()> _completionCallback;
    bool _showEmptyHour = true;
    bool _useFormattedTime = false;
    bool _loadedIn = false;
    CurrentTime _timeCallback;
};

} // namespace ZiBPlatform::UI::Utils
