#pragma once

#include "Platform/Tasks/Task.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The operating system's native alert with two buttons. Main thread only.
class NativeDialog {
public:
    virtual ~NativeDialog() = default;

    // Shows the alert and completes, on a later frame, with the index of the button pressed (0 or 1);
    // faults with InvalidOperationException when no alert can be shown.
    virtual Task<int> ShowTwoButtonAlert(std::string title, std::string message, std::string firstButton,
                                         std::string secondButton) = 0;

    // The dialog the game uses: the one set, else (made on first use) a LocalNativeDialog.
    static std::shared_ptr<NativeDialog> Current();
    static void SetCurrent(std::shared_ptr<NativeDialog> dialog);
    static void ResetForTests();
};

// The stand-in: with a window named (SetWindowId) and no scripted answer waiting, an SDL message box on
// it; otherwise the next scripted answer (button 0 when none is scripted). Every alert is recorded and
// written to the SDK event sink; an SDL box that fails (no display) faults the alert.
class LocalNativeDialog : public NativeDialog {
public:
    struct Alert {
        std::string title;
        std::string message;
        std::string firstButton;
        std::string secondButton;
    };

    Task<int> ShowTwoButtonAlert(std::string title, std::string message, std::string firstButton,
                                 std::string secondButton) override;

    // The SDL window the box opens over; 0: none (headless).
    void SetWindowId(unsigned windowId) noexcept { _windowId = windowId; }

    // --- test hooks
    // The answers the next alerts give, in order: a button index, or -1 for an alert that cannot be shown.
    void ScriptAnswer(int index) { _answers.push_back(index); }
    const std::vector<Alert>& Alerts() const noexcept { return _alerts; }

private:
    unsigned _windowId = 0;
    std::deque<int> _answers;
    std::vector<Alert> _alerts;
};

} // namespace Platform
