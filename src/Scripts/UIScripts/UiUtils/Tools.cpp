/*
 * Gathers independent helpers for value mapping, device shape, coordinate conversion and sliced
 * images. The position helpers work by bringing points into one shared space before comparing
 * them. ScaleSlicesDynamically measures an element and passes the numbers to SliceMultiplier,
 * which relies on its caller for non-zero divisors.
 */
#include "Scripts/UIScripts/UiUtils/Tools.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"

#include <cmath>

namespace ZiBPlatform::UI::Utils {

void SetActiveIfPresent(const std::shared_ptr<Platform::SceneObject>& object, bool active) {
    if (object && !object->IsDestroyed()) {
        object->SetActive(active);
    }
}

void SetActiveIfPresent(const std::weak_ptr<Platform::SceneObject>& object, bool active) {
    // An expired pointer locks to null, which the other overload ignores.
    SetActiveIfPresent(object.lock(), active);
}

float Tools::Remap(Platform::Vector2 originalValues, Platform::Vector2 newValues, float mapValue) {
    // The span may be negative, so descending ranges work: from (20, 10) to (0, 100), the value 15
    // gives t = -5 / -10 = 0.5 and a result of 50.
    const float span = originalValues.y - originalValues.x;
    const float t = span == 0.0f ? 0.0f : Platform::Mathf::Clamp01((mapValue - originalValues.x) / span);
    return newValues.x + (newValues.y - newValues.x) * t;
}

float Tools::Remap(float currEnd, float newEnd, float duration) {
    // With currEnd 4, newEnd 10 and duration 1, t is 0.25 and the result 2.5; a duration beyond 4
    // stays at 10.
    const float t = currEnd == 0.0f ? 0.0f : Platform::Mathf::Clamp01(duration / currEnd);
    return t * newEnd;
}

bool Tools::UsingPhone() {
    const Platform::Rect area = Platform::Screen::safeArea();
    // The height test prevents a division by zero. The comparison is strict: 1080 by 1920 is
    // exactly 0.5625 and doesn't count, while 1080 by 2340 (about 0.46) does.
    return area.height > 0.0f && area.width / area.height < 0.5625f;
}

void Tools::SnapScroll(Platform::UI::ScrollRect& scrollView, Platform::UI::RectTransform& childToHighlight) {
    // Pending layout must be applied first, or the positions read below could be out of date.
    Platform::UI::Canvas::ForceUpdateCanvases();
    auto content = scrollView.content();
    if (!content) {
        return;
    }
    const Platform::Transform& view = scrollView.transform();
    // Both points are taken into the scroll view's space, so their difference is the child's
    // offset within the content. With the content at y 100 and the child at y -300, the new y is
    // 400. An axis that doesn't scroll keeps its old value.
    const Platform::Vector3 contentPosition = view.InverseTransformPoint(content->transform().position());
    const Platform::Vector3 childPosition =
        view.InverseTransformPoint(childToHighlight.transform().position());
    Platform::Vector2 anchored = content->anchoredPosition();
    if (scrollView.horizontal()) {
        anchored.x = contentPosition.x - childPosition.x;
    }
    if (scrollView.vertical()) {
        anchored.y = contentPosition.y - childPosition.y;
    }
    content->SetAnchoredPosition(anchored);
}

Platform::Rect Tools::RectTransformToScreenSpace(const Platform::UI::RectTransform& transform,
                                                 const Platform::Camera& cam, bool cutDecimals) {
    auto corners = transform.GetWorldCorners();
    for (auto& corner : corners) {
        corner = cam.WorldToScreenPoint(corner);
        if (cutDecimals) {
            // Truncation is towards zero and comes before the size is taken: edges at 10.6 and
            // 20.4 become 10 and 20, a width of 10.
            corner.x = std::trunc(corner.x);
            corner.y = std::trunc(corner.y);
        }
    }
    // Bottom-left, top-left, top-right, bottom-right.
    return Platform::Rect(corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                          corners[2].y - corners[0].y);
}

Platform::Vector2 Tools::GetTargetUIElementPosition(const Platform::UI::RectTransform& targetElement,
                                                    const Platform::UI::RectTransform& movingElement) {
    Platform::Vector3 world = targetElement.transform().position();
    // Through the main camera's screen and back, as the engine's conversion does; without one the world
    // point serves directly.
    if (auto camera = Platform::Camera::main()) {
        const Platform::Vector3 screen = camera->WorldToScreenPoint(world);
        world = camera->ScreenToWorldPoint(screen);
    }
    // An element without a parent has world space as its local space, so the point is used as it
    // is. Depth is dropped from the result.
    const Platform::Transform* parent = movingElement.transform().parent();
    const Platform::Vector3 local = parent ? parent->InverseTransformPoint(world) : world;
    return {local.x, local.y};
}

void Tools::SetCounterObject(Platform::SceneObject& parent, const std::string& timeString) {
    auto labels = parent.GetComponentsInChildren<Platform::UI::Text>();
    // Checked before the loop so that a string that is too long changes no label at all. Lengths
    // are in bytes, so each character must be a single-byte one. Spare labels keep their old text.
    if (labels.size() < timeString.size()) {
        VIDazedize::Utils::CustomLogger::Log(static_cast<const Tools*>(nullptr),
                                             "Character Array is shorter than time array!");
        return;
    }
    for (std::size_t i = 0; i < timeString.size(); ++i) {
        labels[i]->SetText(std::string(1, timeString[i]));
    }
}

float Tools::SliceMultiplier(float spritePixels, float pixelsPerUnit, float extent) {
    // For 200 sprite pixels at 100 pixels per unit and an extent of 50, this is 200 / 1 / 50 = 4;
    // doubling the extent halves it to 2.
    return spritePixels / (pixelsPerUnit / 100.0f) / extent;
}

void Tools::ScaleSlicesDynamically(Platform::SceneObject& button, bool vertical) {
    auto image = button.GetComponent<Platform::UI::Image>();
    // The platform's image has no separate sliced-filled kind: a sliced image is the only one with borders.
    if (!image || image->sprite().empty() || image->type() == Platform::UI::ImageType::Simple) {
        return;
    }
    const Platform::Vector2 pixels = image->spritePixelSize();
    // The slices' thickness lies across their direction: width for a vertical stack, height for a
    // horizontal row.
    const float spritePixels = vertical ? pixels.x : pixels.y;
    if (spritePixels <= 0.0f) {
        return; // an unknown sprite size would give a multiplier of 0
    }
    float extent = 0.0f;
    if (auto rect = button.GetComponent<Platform::UI::RectTransform>()) {
        const Platform::Vector3 scale = button.transform().localScale();
        // The rectangle's own size leaves out the object's scale, so that is multiplied in.
        extent = vertical ? rect->rect().width * scale.x : rect->rect().height * scale.y;
    }
    // Covers a missing rectangle, one not laid out yet and a negative (mirrored) scale. The pixels
    // then cancel out, leaving 100 / pixels per unit.
    if (extent <= 0.0f) {
        extent = spritePixels; // the texture rectangle is the sprite's whole picture here
    }
    image->SetPixelsPerUnitMultiplier(SliceMultiplier(spritePixels, image->spritePixelsPerUnit(), extent));
}

} // namespace ZiBPlatform::UI::Utils
