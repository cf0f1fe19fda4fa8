/*
 * Arms a mask button with an event key and arguments, and triggers that key on the event manager
 * at each tap. Both setup methods activate the object and replace the stored key and arguments,
 * and the positioning one then moves the listed children. Until a key is stored, a tap does
 * nothing.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayTutorialTooltip.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

namespace ZiBPlatform::UI::Screens {

using VIDazedize::Managers::EventManager;

void GameplayTutorialTooltip::Awake() {
    Component::Awake();
    if (_maskBtn) {
        _maskBtn->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &GameplayTutorialTooltip::OnMaskClicked));
    }
}

void GameplayTutorialTooltip::OnDestroy() {
    if (_maskBtn) {
        // Drops all of the button's click listeners, not just the one bound in Awake.
        _maskBtn->onClick().RemoveAllListeners();
    }
    Component::OnDestroy();
}

void GameplayTutorialTooltip::OnMaskClicked() {
    if (_clickEvent.empty()) {
        return;
    }
    // A fresh copy: the listeners' cursor reads never disturb the stored arguments.
    auto args = _args ? std::make_shared<Platform::Args>(_args->Items()) : std::make_shared<Platform::Args>();
    EventManager::Instance().Trigger(VIDazedize::Managers::EventKey(_clickEvent), args);
}

void GameplayTutorialTooltip::SetupBtn(std::string clickEvent, Platform::ArgsPtr args) {
    gameObject().SetActive(true);
    _clickEvent = std::move(clickEvent);
    _args = std::move(args);
}

void GameplayTutorialTooltip::SetupPosAndBtn(const Platform::Transform& worldTransform,
                                             std::string clickEvent, Platform::ArgsPtr args) {
    SetupBtn(std::move(clickEvent), std::move(args));
    // The first child supplies the parent space, so without it nothing is moved, though the
    // tooltip is already shown and armed.
    if (_childrenToPosition.empty() || !_childrenToPosition.front()) {
        return;
    }
    // The world object's place seen through the main camera, on this canvas's plane.
    auto world = worldTransform.position();
    auto camera = Platform::Camera::main();
    // Lacking a camera or canvas, the world position is used unprojected.
    if (camera && _canvas) {
        const auto screen = camera->WorldToScreenPoint(world);
        world = _canvas->ScreenToWorld({screen.x, screen.y});
    }
    auto* parent = _childrenToPosition.front()->transform().parent();
    const auto local = parent ? parent->InverseTransformPoint(world) : world;
    // Each child gets the same point, computed in the first child's parent space, so the children
    // should share that parent.
    for (const auto& child : _childrenToPosition) {
        if (child) {
            child->SetAnchoredPosition({local.x, local.y});
        }
    }
}

} // namespace ZiBPlatform::UI::Screens
