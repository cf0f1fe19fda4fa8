/*
 * Displays one currency's icon and balance and serves as the landing point for that currency's
 * particles. Balance events update the text while the widget is live; a freeze makes it ignore
 * them until it is enabled again or the time limit in Update passes, after which the balance is
 * requested afresh. Enabling, disabling and changing the currency each announce the attractor and
 * refresh the registrations, so these have to stay in step with _currencyType.
 */
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/Currency/CurrencyName.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTextTemplate.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

#include <cmath>

namespace VIDazedize::UI::Templates {

using ::VIDazedize::Events::CoreEvents;
using ::VIDazedize::Managers::EventListener;
using ::VIDazedize::Managers::EventManager;
using ::VIDazedize::Managers::Currencies::CurrencyBase;
using ::VIDazedize::Utils::CustomLogger;
using ::VIDazedize::Utils::Extensions;
using ::VIDazedize::Utils::StringCustomFormats;
using ::ZiBPlatform::Events::ZiBPlatformEvents;

namespace {} // namespace

std::shared_ptr<CurrencyTemplate>
CurrencyTemplate::Create(const std::shared_ptr<Platform::SceneObject>& parent, float offsetX, float offsetY,
                         bool withShopButton) {
    using ZiBPlatform::UI::Popups::PopupLayout;
    auto root = PopupLayout::AddRect(parent, "CurrencyTemplate", {offsetX, offsetY}, {300.0f, 90.0f});
    auto background = root->AddComponent<Platform::UI::Image>();
    background->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    std::shared_ptr<Platform::UI::Button> button;
    if (withShopButton) {
        button = root->AddComponent<Platform::UI::Button>();
    } else {
        // Without a button the background must not take touches, or it would block whatever lies
        // behind it.
        background->SetRaycastTarget(false);
    }
    auto icon = PopupLayout::AddRect(root, "Icon", {-105.0f, 0.0f}, {64.0f, 64.0f});
    auto image = icon->AddComponent<::VIDazedize::UI::Utils::CustomImage>();
    image->SetRaycastTarget(false);
    auto text = PopupLayout::AddText(root, "CurrencyText", "0", PopupLayout::BodyFontSize, {30.0f, 0.0f},
                                     {200.0f, 80.0f});
    auto number = text->gameObject().AddComponent<CurrencyTextTemplate>();
    number->_text = text;
    // Wired before it wakes, as the editor would.
    root->SetActive(false);
    auto widget = root->AddComponent<CurrencyTemplate>();
    widget->_image = image;
    widget->_currencyText = number;
    widget->_button = button;
    // OnEnable can now find the image, text and button; woken earlier, it would log a missing text
    // and attach no click listener.
    root->SetActive(true);
    return widget;
}

void CurrencyTemplate::RegisterEventDTOs() {
    EventComponent::RegisterEventDTOs();
    // Pairs an event's text key with a handler bound to this widget and collects it in
    // _eventHandlers.
    const auto add = [this](::VIDazedize::Managers::EventKey key,
                            void (CurrencyTemplate::*handler)(const Platform::ArgsPtr&)) {
        _eventHandlers.emplace_back(std::string(key.Text()), EventListener::Bind(this, handler));
    };
    add(CoreEvents::Currencies::Trigger_BalanceHasChanged, &CurrencyTemplate::OnBalanceChanged);
    add(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate,
        &CurrencyTemplate::CheckIfBalanceShouldDisable);
    add(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate,
        &CurrencyTemplate::OnDisableAutoBalanceUpdate);
    add(CoreEvents::Currencies::Trigger_EnabledAutoBalanceUpdate,
        &CurrencyTemplate::OnEnabledAutoBalanceUpdate);
    add(CoreEvents::Currencies::Trigger_ForceUIUpdate, &CurrencyTemplate::OutOfSyncBalanceIncrement);
}

void CurrencyTemplate::OnEnable() {
    EventComponent::OnEnable();
    _cameraMain = Platform::Camera::main();
    UpdateIconImage();
    UpdateCurrencyValue();
    // Registrations are removed before being added, so those made by the base class's OnEnable are
    // not doubled.
    RegisterAgain();
    if (_button) {
        _button->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &CurrencyTemplate::OnShopBtnPressed));
    }
    AnnounceAttractor(true);
}

void CurrencyTemplate::OnDisable() {
    EventComponent::OnDisable();
    if (_button) {
        // Matches the listener added in OnEnable, so repeated enabling does not open the shop
        // several times per press. It clears every listener on the button, including any added
        // elsewhere.
        _button->onClick().RemoveAllListeners();
    }
    AnnounceAttractor(false);
}

void CurrencyTemplate::Update() {
    if (!_autoBalanceUpdatingDisabled) {
        return;
    }
    // The absolute value means that a system clock set back during a freeze also counts as elapsed
    // time and cannot hold the widget frozen indefinitely.
    const double elapsed =
        std::fabs((Platform::DateTime::UtcNow() - _timeThatAutoBalanceUpdatingWasDisabled).TotalSeconds());
    if (elapsed > MaxFrozenTime) {
        CustomLogger::LogWarning(this, fmt::format("Unfreeze {0} ", elapsed));
        OnUnFreezeUIUpdate();
    }
}

// Tells the particle system that the icon's transform starts or stops attracting _currencyType, so
// the field must still hold the currency being announced.
void CurrencyTemplate::AnnounceAttractor(bool enabled) {
    if (!_image) {
        return;
    }
    auto target = std::static_pointer_cast<Platform::Transform>(_image->transform().SharedFromThis());
    EventManager::Instance().Trigger(ZiBPlatformEvents::Particles::Trigger_AttractorChanged, target,
                                     _currencyType, enabled);
}

void CurrencyTemplate::RegisterAgain() {
    RemoveEventListeners();
    RemoveEventRequests();
    // Event listeners are restored only on an active widget, whereas the requests are assigned
    // again in either case.
    if (isActiveAndEnabled()) {
        AssignEventListeners();
    }
    AssignEventRequests();
}

void CurrencyTemplate::SetCurrencyType(CurrencyType type) {
    // An enabled widget lands the new currency's fly-ups, no longer the old one's.
    const bool moveAttractor = type != _currencyType && isActiveAndEnabled();
    // The old currency is withdrawn before the field is overwritten, because AnnounceAttractor
    // reads the type from it.
    if (moveAttractor) {
        AnnounceAttractor(false);
    }
    _currencyType = type;
    if (moveAttractor) {
        AnnounceAttractor(true);
    }
    UpdateIconImage();
    // This writes the text even during a freeze: the flag is checked only by the balance handlers.
    UpdateCurrencyValue();
    RegisterAgain();
}

void CurrencyTemplate::UpdateIconImage() {
    if (!_image || _image->IsDestroyed()) {
        return;
    }
    const std::string key = StringCustomFormats::SpriteImagePath(_currencyType);
    // With no sprite path for the currency, the icon keeps its present sprite.
    if (!key.empty()) {
        _image->TryLoadSprite(key);
    }
}

// Asks for the current balance instead of relying on an event, so it also catches up on changes
// ignored during a freeze.
void CurrencyTemplate::UpdateCurrencyValue() {
    const auto balance = EventManager::Instance().Request<Platform::Decimal>(
        CoreEvents::Currencies::Request_CurrencyBalance, _currencyType);
    CustomLogger::Log(this,
                      fmt::format("Balance {0} is {1}", CurrencyName(_currencyType), balance.ToString()));
    SetCurrencyText(balance);
}

void CurrencyTemplate::SetCurrencyText(const Platform::Decimal& value) {
    if (!_currencyText) {
        CustomLogger::LogError(this, "Currency text is not set");
        return;
    }
    _currencyText->SetValue(_currencyType, value, false, 1.0f);
}

void CurrencyTemplate::OnShopBtnPressed() {
    EventManager::Instance().Trigger(CoreEvents::Payments::Trigger_OpenShopScreen, _currencyType);
}

// Sets a flag, not a counter: a repeated freeze restarts the time limit, and a single unfreeze
// ends them all.
void CurrencyTemplate::Freeze() {
    _autoBalanceUpdatingDisabled = true;
    _timeThatAutoBalanceUpdatingWasDisabled = Platform::DateTime::UtcNow();
}

void CurrencyTemplate::OnUnFreezeUIUpdate() {
    _autoBalanceUpdatingDisabled = false;
    UpdateCurrencyValue();
}

void CurrencyTemplate::OnBalanceChanged(const Platform::ArgsPtr& args) {
    // The argument is taken before the freeze check so that the args are disposed of even when the
    // update is ignored.
    auto record = Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyBase>>(args);
    if (_autoBalanceUpdatingDisabled) {
        return;
    }
    if (record && record->CurrencyType == _currencyType) {
        SetCurrencyText(record->Balance());
    }
}

void CurrencyTemplate::CheckIfBalanceShouldDisable(const Platform::ArgsPtr& args) {
    if (Extensions::GetNextArgAndDispose<CurrencyType>(args) == _currencyType) {
        Freeze();
    }
}

// Freezes whatever the currency, so no argument is read. Enabling again goes by currency, so each
// widget waits for its own event or the time limit.
void CurrencyTemplate::OnDisableAutoBalanceUpdate(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    Freeze();
}

void CurrencyTemplate::OnEnabledAutoBalanceUpdate(const Platform::ArgsPtr& args) {
    if (Extensions::GetNextArgAndDispose<CurrencyType>(args) == _currencyType) {
        OnUnFreezeUIUpdate();
    }
}

// The counterpart of OnBalanceChanged: it acts only while frozen, letting a sender step the shown
// balance forward during the freeze.
void CurrencyTemplate::OutOfSyncBalanceIncrement(const Platform::ArgsPtr& args) {
    auto record = Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyBase>>(args);
    if (!_autoBalanceUpdatingDisabled) {
        return;
    }
    if (record && record->CurrencyType == _currencyType) {
        SetCurrencyText(record->Balance());
    }
}

// Returns the icon's transform, or an empty value when there is no icon.
Platform::Value CurrencyTemplate::GetTarget(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    if (!_image) {
        return Platform::Value();
    }
    return Platform::Value(
        std::static_pointer_cast<Platform::Transform>(_image->transform().SharedFromThis()));
}

// Gives the icon's position in screen pixels. A zero vector stands for failure, so callers cannot
// tell it from a real position at the origin.
Platform::Value CurrencyTemplate::GetTargetPixelCoordinates(const Platform::ArgsPtr& args) {
    if (args) {
        Extensions::Dispose(args);
    }
    try {
        if (IsDestroyed() || !_image || _image->IsDestroyed()) {
            return Platform::Value(Platform::Vector3());
        }
        // The camera cached in OnEnable may have been missing then, so it is looked up once more.
        if (!_cameraMain) {
            _cameraMain = Platform::Camera::main();
        }
        if (!_cameraMain) {
            // Caught just below, so a missing camera is logged and answered with zero; a missing
            // or destroyed image returns zero without a log.
            throw std::runtime_error("no main camera");
        }
        return Platform::Value(_cameraMain->WorldToScreenPoint(_image->transform().position()));
    } catch (const std::exception&) {
        // The two flags are null tests: camera[true] means that the camera is missing.
        CustomLogger::LogError(
            this, fmt::format("Error in GetTargetPixelCoordinates, null checks... camera[{0}], image[{1}]",
                              _cameraMain == nullptr, _image == nullptr));
        return Platform::Value(Platform::Vector3());
    }
}

void CurrencyTemplate::AssignAsActiveCurrencyTarget(const Platform::ArgsPtr& args) {
    const auto type = Extensions::GetNextArgAndDispose<CurrencyType>(args);
    if (gameObject().activeInHierarchy() && type == _currencyType) {
        // Removing and assigning again makes this widget the latest to register its requests,
        // which matters when several widgets show the same currency.
        RemoveEventRequests();
        AssignEventRequests();
    }
}

void CurrencyTemplate::SetFakeUserResourceValue(const Platform::ArgsPtr& args) {
    // The value is read first and the duration second; only the last read disposes of the args, so
    // the order must be kept.
    const auto value = Extensions::GetNextArg<Platform::Decimal>(args);
    const auto duration = Extensions::GetNextArgAndDispose<float>(args);
    if (!_currencyText) {
        CustomLogger::LogError(this, "Currency text is not set");
        return;
    }
    // Only the text changes, not the balance, so the next UpdateCurrencyValue replaces this figure
    // with the real one.
    _currencyText->SetValue(_currencyType, value, true, duration);
}

void CurrencyTemplate::AssignParticleTargetEvent(const std::string& /*name*/) {}

// The name is ignored; the currency type alone identifies the target being withdrawn.
void CurrencyTemplate::RemoveParticleTargetEvent(const std::string& /*name*/) {
    EventManager::Instance().Trigger(CoreEvents::ParticleTargets::Trigger_CurrencyTargetDisabled,
                                     _currencyType);
}

} // namespace VIDazedize::UI::Templates
