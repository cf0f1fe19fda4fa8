/*
 * Kills the tweens that target a progress bar when it is disabled.
 */
#include "Scripts/UIScripts/UiUtils/ProgressBars/BaseProgressBar.h"

#include "Platform/Tween/Tweens.h"

namespace ZiBPlatform::UI::Utils {

void BaseProgressBar::OnDisable() {
    Platform::Tweens::Kill(this, false);
}

} // namespace ZiBPlatform::UI::Utils
