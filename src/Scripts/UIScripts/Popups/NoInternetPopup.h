#pragma once

#include "Scripts/UIScripts/Popups/ModalPopup.h"

// The no-internet popup ("NoInternetConnectionPopup"). A message popup: callers push it with DTOs derived
// from ModalPopupDTO (a title and message, or the close event the end-of-level flow waits for), so it
// shows their texts and fires their CloseEvent after closing; pushed with a plain PopupBaseDTO it shows the
// template's texts. Main thread only.
class NoInternetPopup : public VIDazedize::UI::Managers::Popups::ModalPopup {
public:
    static void RegisterTemplate();
};
