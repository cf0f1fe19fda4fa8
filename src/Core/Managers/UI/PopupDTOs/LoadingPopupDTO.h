#pragma once

#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

namespace VIDazedize::UI::Managers::Popups {

// The data of the loader popup ("LoaderPopup"). Its close keys and caption flags come with the popup.
class LoadingPopupDTO : public ModalPopupDTO {};

} // namespace VIDazedize::UI::Managers::Popups
