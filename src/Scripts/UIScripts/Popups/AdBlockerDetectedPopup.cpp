/*
 * Warns the player about an ad blocker and takes the warning away once there is nothing to warn
 * about. The template builds the message panel, Initialize asks the event bus whether a blocker is
 * detected, and from then on a change event can close the popup. The main button is the other way
 * out, leading to the shop.
 */
#include "Scripts/UIScripts/Popups/AdBlockerDetectedPopup.h"

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Shop/ShopScreenDTO.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Managers::Popups {

using Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Utils::CustomLogger;

void AdBlockerDetectedPopup::RegisterTemplate() {
    Platform::Templates::Register(
        VIDazedize::Core::GameGlobalsBase::PopupNames::AdBlockerDetectedPopup,
        [](const std::shared_ptr<Platform::SceneObject>& root) {
            ZiBPlatform::UI::Popups::PopupLayout::MakePopupRoot(root);
            auto popup = root->AddComponent<AdBlockerDetectedPopup>();
            BuildMessageParts(
                root, *popup, "Ad blocker detected",
                "Ads keep this game free. Please turn off your ad blocker, or get tickets in the shop "
                "to play on without ads.",
                "Go to shop");
        });
}

void AdBlockerDetectedPopup::RegisterEventDTOs() {
    ModalPopup::RegisterEventDTOs();
    // The entry only pairs the event's name with its handler; nothing in this class adds or
    // removes the listener by hand.
    _eventHandlers.emplace_back(
        std::string(CoreEvents::Advertisements::Trigger_AdBlockDetectedChanged.Text()),
        EventListener::Bind(this, &AdBlockerDetectedPopup::OnAdBlockDetectedChanged));
}

void AdBlockerDetectedPopup::Initialize(const Platform::ArgsPtr& args) {
    ModalPopup::Initialize(args);
    _modalPopupDTO = CastDTO<ModalPopupDTO>();
    if (!_modalPopupDTO) {
        CustomLogger::LogError(this, fmt::format("Failed to initialize {0} because DTO is null",
                                                 Platform::TypeNames::FullNameOf<AdBlockerDetectedPopup>()));
        // Without a DTO the popup is logged and left as it is: the blocker question below is not
        // asked, so this path does not close it.
        return;
    }
    // No handler reads as no blocker.
    if (!EventManager::Instance().Request<bool>(CoreEvents::Advertisements::Request_AdBlockDetected)) {
        CloseUIElement();
    }
}

void AdBlockerDetectedPopup::OnAdBlockDetectedChanged(const Platform::ArgsPtr& args) {
    // Reads the new state and disposes the arguments, so args must not be used after this line.
    const bool detected = VIDazedize::Utils::Extensions::GetNextArgAndDispose<bool>(args);
    // True needs no work, because the notice is already up; only a change to false closes it.
    if (!detected) {
        CloseUIElement();
    }
}

void AdBlockerDetectedPopup::OnMainButtonClick() {
    auto shop = std::make_shared<ZiBPlatform::UI::Screens::ShopScreenDTO>();
    // The currency to focus on travels inside the DTO, so it is set before the push hands the DTO
    // over.
    shop->FocusOnCurrency = VIDazedize::Managers::Currencies::CurrencyType::TicketsMajor;
    EventManager::Instance().Trigger(CoreEvents::UI::Trigger_PushScreen,
                                     std::string(VIDazedize::Core::GameGlobalsBase::ScreenNames::ShopScreen),
                                     shop);
    CloseUIElement();
}

} // namespace VIDazedize::UI::Managers::Popups
