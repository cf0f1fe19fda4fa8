/*
 * Keeps one sprite renderer in step with the game's backdrop: Awake asks the event bus for the
 * current sprite key, and a bus listener passes on the keys announced later. Both ways end in
 * ShowSprite, which drops a key it can't use.
 */
#include "Scripts/UIScripts/Screens/Gameplay/EnviromentalEffects/ThemeInGameBackgroundController.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

namespace ZiBPlatform::UI::Screens {

using Events::ZiBPlatformEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::Extensions;

void ThemeInGameBackgroundController::Awake() {
    Component::Awake();
    // Has to come before the first ShowSprite, which does nothing while there is no renderer.
    if (!_themeBG) {
        _themeBG = GetComponentInChildren<Platform::SpriteRenderer>(true);
    }
    auto& bus = EventManager::Instance();
    ShowSprite(bus.Request<std::string>(ZiBPlatformEvents::Game::Request_GameBG));
    bus.AddEventListener(
        ZiBPlatformEvents::Theme::Trigger_ThemeGameImageHasChanged,
        EventListener::Bind(this, &ThemeInGameBackgroundController::OnThemeGameImageHasChanged));
}

void ThemeInGameBackgroundController::OnDestroy() {
    // This binding must name the same object and method as the one added in Awake, so change the
    // two together.
    EventManager::Instance().RemoveEventListener(
        ZiBPlatformEvents::Theme::Trigger_ThemeGameImageHasChanged,
        EventListener::Bind(this, &ThemeInGameBackgroundController::OnThemeGameImageHasChanged));
    Component::OnDestroy();
}

void ThemeInGameBackgroundController::ShowSprite(const std::string& spriteKey) {
    // IsDestroyed is asked as well because a held pointer can outlive the renderer's life in the
    // scene.
    if (spriteKey.empty() || !_themeBG || _themeBG->IsDestroyed()) {
        return;
    }
    _themeBG->SetSprite(spriteKey);
}

void ThemeInGameBackgroundController::OnThemeGameImageHasChanged(const Platform::ArgsPtr& args) {
    ShowSprite(Extensions::GetNextArgAndDispose<std::string>(args));
}

} // namespace ZiBPlatform::UI::Screens
