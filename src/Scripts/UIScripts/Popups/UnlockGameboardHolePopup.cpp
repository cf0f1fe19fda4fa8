/*
 * Specialises the booster purchase popup for unlocking a hole in the gameboard. The base supplies
 * the layout and the popup DTO; this class keeps a typed view of that DTO and ends both the
 * purchase and the tutorial path in UnlockHole, which sends the unlock and then resumes the game.
 */
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopup.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/PlatformCore/Events/ZibGameplayEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/UnlockGameboardHolePopupDTO.h"

namespace ZiBPlatform::UI::Popups {

using Events::ZibGameplayEvents;
using VIDazedize::Managers::EventManager;

void UnlockGameboardHolePopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        BuildTree(root, root->AddComponent<UnlockGameboardHolePopup>().get(), "Unlock Hole");
    });
}

void UnlockGameboardHolePopup::Initialize(const Platform::ArgsPtr& args) {
    BoosterPurchasePopup::Initialize(args);
    // A DTO of another type gives null here, and UnlockHole then sends a null hole.
    _uhPopupDTO = std::dynamic_pointer_cast<UnlockGameboardHolePopupDTO>(_popupDTO);
}

void UnlockGameboardHolePopup::UnlockHole() {
    auto& bus = EventManager::Instance();
    bus.Trigger(ZibGameplayEvents::Boosters::Trigger_UnlockHole,
                _uhPopupDTO ? _uhPopupDTO->GameboardHole : nullptr, _popupDTO->CorrelationID);
    // Resume comes last, so the unlock has been triggered before play continues.
    bus.Trigger(ZibGameplayEvents::Trigger_ResumeGame);
}

void UnlockGameboardHolePopup::ActivateBooster(bool paidWithAd) {
    // Order matters: the popup closes, the purchase is reported, and only then is the hole
    // unlocked and the game resumed.
    CloseUIElement();
    SendPowerupBought(paidWithAd);
    UnlockHole();
}

void UnlockGameboardHolePopup::GrantTutorialBooster() {
    // Its DTO carries no start key: the tutorial's hole is unlocked instead, without analytics.
    CloseUIElement();
    UnlockHole();
}

} // namespace ZiBPlatform::UI::Popups
