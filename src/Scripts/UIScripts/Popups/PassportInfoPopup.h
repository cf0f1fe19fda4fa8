#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

namespace ZiBPlatform::UI::Popups {

// How the passport works ("PassportInfoPopup"): a panel of text whose close button closes it.
class PassportInfoPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static void RegisterTemplate();
};

} // namespace ZiBPlatform::UI::Popups
