/*
 * Answers two-button alerts from a scripted queue, an SDL message box or a default.
 * ShowTwoButtonAlert picks the source, logs the result, and delivers it a frame later as an index
 * or an exception.
 */
#include "Platform/Sdk/NativeDialog.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"
#include "Platform/Tasks/Awaitables.h"

#include <SDL.h>

namespace Platform {

namespace {

// SDL's box blocks until answered; -1 when it could not be shown.
int ShowSdlBox(unsigned windowId, const LocalNativeDialog::Alert& alert) {
    SDL_Window* window = SDL_GetWindowFromID(windowId);
    if (!window) {
        return -1;
    }
    // The numbers 0 and 1 are the ids SDL reports back, and so the answers given to the caller.
    // Return picks the first button and Escape the second.
    const SDL_MessageBoxButtonData buttons[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 0, alert.firstButton.c_str()},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 1, alert.secondButton.c_str()},
    };
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.window = window;
    data.title = alert.title.c_str();
    data.message = alert.message.c_str();
    data.numbuttons = 2;
    data.buttons = buttons;
    // Stays -1 if SDL returns without naming a button, which the caller treats as a failure.
    int pressed = -1;
    if (SDL_ShowMessageBox(&data, &pressed) != 0) {
        return -1;
    }
    return pressed;
}

} // namespace

std::shared_ptr<NativeDialog> NativeDialog::Current() {
    return SdkSlot<NativeDialog, LocalNativeDialog>::Get();
}

void NativeDialog::SetCurrent(std::shared_ptr<NativeDialog> dialog) {
    SdkSlot<NativeDialog, LocalNativeDialog>::Set(std::move(dialog));
}

void NativeDialog::ResetForTests() {
    SetCurrent(nullptr);
}

Task<int> LocalNativeDialog::ShowTwoButtonAlert(std::string title, std::string message,
                                                std::string firstButton, std::string secondButton) {
    Alert alert{std::move(title), std::move(message), std::move(firstButton), std::move(secondButton)};
    _alerts.push_back(alert);
    int answer = 0;
    // A scripted answer wins even when a window is set. With neither, the answer stays 0, the
    // first button.
    if (!_answers.empty()) {
        answer = _answers.front();
        _answers.pop_front();
    } else if (_windowId != 0) {
        answer = ShowSdlBox(_windowId, alert);
    }
    JsonValue data = JsonValue::MakeObject();
    data.Append("title", alert.title);
    data.Append("answer", static_cast<double>(answer));
    SdkEventSink::Write("NativeDialog", "ShowTwoButtonAlert", std::move(data));
    auto frame = NextFrame();
    co_await frame;
    // Tested after the event is written and the frame has passed, so a failure is logged with its
    // negative answer and arrives as late as a button press would.
    if (answer < 0) {
        throw InvalidOperationException("The native alert could not be shown.");
    }
    co_return answer;
}

} // namespace Platform
