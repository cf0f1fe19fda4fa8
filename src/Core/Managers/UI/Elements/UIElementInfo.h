#pragma once

#include "Core/Managers/Assets/AssetInfo.h"

namespace VIDazedize::UI::Managers {

// Asset descriptions of UI element templates, one kind per element family.
class UIElementInfo : public VIDazedize::Managers::Assets::AssetInfo {};

class ScreenInfo : public UIElementInfo {};
class ToastInfo : public UIElementInfo {};

namespace Popups {
class PopupInfo : public UIElementInfo {};
} // namespace Popups

} // namespace VIDazedize::UI::Managers
