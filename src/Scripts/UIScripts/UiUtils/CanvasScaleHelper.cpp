/*
 * Chooses on each enable whether the canvas scales by width or by height, comparing the safe
 * area's aspect with the reference one.
 */
#include "Scripts/UIScripts/UiUtils/CanvasScaleHelper.h"

#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/UI/CanvasScaler.h"

namespace ZiBPlatform::UI::Utils {

void CanvasScaleHelper::OnEnable() {
    if (!_canvasScaler) {
        _canvasScaler = GetComponent<Platform::UI::CanvasScaler>();
    }
    if (!_canvasScaler) {
        return;
    }
    const Platform::Rect area = Platform::Screen::safeArea();
    const Platform::Vector2 reference = _canvasScaler->referenceResolution();
    if (area.height <= 0.0f) {
        return;
    }
    // A safe area of 1080 by 2160 has aspect 0.5, below 0.5625 for a 1080 by 1920 reference, so
    // the match is 0.
    const float match = MatchFor(area.width / area.height, reference.x / reference.y);
    if (!Platform::Mathf::Approximately(_canvasScaler->matchWidthOrHeight(), match)) {
        _canvasScaler->SetMatchWidthOrHeight(match);
    }
}

} // namespace ZiBPlatform::UI::Utils
