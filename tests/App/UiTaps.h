#pragma once

#include "Platform/Loop/Application.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/UIInput.h"

#include <memory>

namespace RunnerTests {

// The screen point at the centre of the object's rectangle as the main camera shows it.
inline Platform::Vector2 ScreenCentre(const Platform::SceneObject& object) {
    Platform::UI::Canvas::ForceUpdateCanvases();
    auto corners = Platform::UI::RectTransform::Of(object)->GetWorldCorners();
    const Platform::Vector3 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2,
                                   corners[0].z};
    auto camera = Platform::Camera::main();
    const auto screen = camera ? camera->WorldToScreenPoint(centre) : centre;
    return {screen.x, screen.y};
}

// A finger's tap on the object once it is the top-most thing there (a popup may still be coming in);
// the object that took the press, or none when it never came on top within that many frames.
inline std::shared_ptr<Platform::SceneObject>
TapOn(Platform::Application& app, const Platform::SceneObject& object, int maxFrames = 120) {
    const bool reached = app.RunUntil(
        [&object] {
            auto hits = Platform::UI::UIInput::RaycastAll(ScreenCentre(object));
            return !hits.empty() && hits.front().gameObject &&
                   (hits.front().gameObject.get() == &object ||
                    hits.front().gameObject->transform().IsChildOf(object.transform()));
        },
        maxFrames);
    if (!reached) {
        return nullptr;
    }
    auto hit = Platform::UI::UIInput::Tap(ScreenCentre(object));
    app.RunFrames(2);
    return hit;
}

} // namespace RunnerTests
