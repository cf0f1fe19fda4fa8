/*
 * Turns an item's local y in scroll content into a normalised vertical scroll position; the
 * overload that takes an item reads its y and calls the other with no height offset.
 */
#include "Core/UI/ScrollToCenterHelper.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Mathf.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

#include <cmath>
#include <fmt/format.h>

namespace VIDazedize::UI {

float ScrollToCenterHelper::GetScrollVerticalPos(const Platform::UI::ScrollRect* scrollRect,
                                                 const Platform::UI::RectTransform& rectToScrollTo) {
    return GetScrollVerticalPos(scrollRect, rectToScrollTo.transform().localPosition().y, 0.0f);
}

float ScrollToCenterHelper::GetScrollVerticalPos(const Platform::UI::ScrollRect* scrollRect, float y,
                                                 float heightOffset) {
    // A missing scroll rectangle and one without content take the same path: the same message and
    // 0.
    auto content = scrollRect ? scrollRect->content() : nullptr;
    if (!content) {
        VIDazedize::Utils::CustomLogger::LogError(static_cast<const ScrollToCenterHelper*>(nullptr),
                                                  "scrollRect is null");
        return 0.0f;
    }
    // Example: height 1000, offset 200 and y -200 give a span of 800 and 1 - 200 / 800 = 0.75.
    // With y -900 the result would be -0.125 and is clamped to 0.
    const float span = content->sizeDelta().y - heightOffset;
    // Content no taller than the offset has nothing to scroll: it stays at the top.
    const float result = span <= 0.0f ? 1.0f : Platform::Mathf::Clamp01(1.0f - std::fabs(y) / span);
    VIDazedize::Utils::CustomLogger::Log(
        static_cast<const ScrollToCenterHelper*>(nullptr),
        fmt::format("GetScrollVerticalPos y: {0} heightOffset: {1} contentHeight: {2} result: {3}", y,
                    heightOffset, content->sizeDelta().y, result));
    return result;
}

} // namespace VIDazedize::UI
