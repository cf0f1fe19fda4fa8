#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <fmt/format.h>

namespace VIDazedize::UI::Templates {

using ::VIDazedize::Events::CoreEvents;
using ::VIDazedize::Managers::EventListener;
using ::VIDazedize::Managers::EventManager;
using ::VIDazedize::Utils::CustomLogger;
using ::VIDazedize::Utils::Extensions;
using ::VIDazedize::Utils::StringCustomFormats;

namespace {

// The icon's colour stands in for the currency sheet's sprite.
Platform::Color IconColor(::VIDazedize::Managers::Currencies::CurrencyType type) {
    using C = ::VIDazedize::Managers::Currencies::CurrencyType;
    switch (type) {
    case C::PlayMoneyCoins:
        return {0.98f, 0.78f, 0.2f, 1.0f};
    case C::TicketsMinor:
        return {0.45f, 0.75f, 0.95f, 1.0f};
    case C::TicketsMajor:
        return {0.85f, 0.45f, 0.9f, 1.0f};
    default:
        return {0.8f, 0.8f, 0.8f, 1.0f};
    }
}

} // namespace

std::shared_ptr<CurrencyTemplate>
CurrencyTemplate::Create(const std::shared_ptr<Platform::SceneObject>& parent, float offsetX, float offsetY) {
    using ZiBPlatform::UI::Popups::PopupLayout;
    auto root = PopupLayout::AddRect(parent, "CurrencyTemplate", {offsetX, offsetY}, {300.0f, 90.0f});
    auto background = root->AddComponent<Platform::UI::Image>();
    background->SetColor({0.0f, 0.0f, 0.0f, 0.35f});
    background->SetRaycastTarget(false);
    auto icon = PopupLayout::AddRect(root, "Icon", {-105.0f, 0.0f}, {64.0f, 64.0f});
    auto image = icon->AddComponent<Platform::UI::Image>();
    image->SetRaycastTarget(false);
    auto text = PopupLayout::AddText(root, "CurrencyText", "0", PopupLayout::BodyFontSize, {30.0f, 0.0f},
                                     {200.0f, 80.0f});
    // Wired before it wakes, as the editor would.
    root->SetActive(false);
    auto widget = root->AddComponent<CurrencyTemplate>();
    widget->_image = image;
    widget->_currencyText = text;
    root->SetActive(true);
    return widget;
}

void CurrencyTemplate::RegisterEventDTOs() {
    EventComponent::RegisterEventDTOs();
    _eventHandlers.emplace_back(std::string(CoreEvents::Currencies::Trigger_BalanceHasChanged.Text()),
                                EventListener::Bind(this, &CurrencyTemplate::OnBalanceChanged));
}

void CurrencyTemplate::OnEnable() {
    EventComponent::OnEnable();
    UpdateIconImage();
    UpdateCurrencyValue();
}

void CurrencyTemplate::SetCurrencyType(CurrencyType type) {
    _currencyType = type;
    UpdateIconImage();
    UpdateCurrencyValue();
}

void CurrencyTemplate::UpdateIconImage() {
    if (_image && !_image->IsDestroyed()) {
        _image->SetColor(IconColor(_currencyType));
    }
}

void CurrencyTemplate::UpdateCurrencyValue() {
    const auto balance = EventManager::Instance().Request<Platform::Decimal>(
        CoreEvents::Currencies::Request_CurrencyBalance, _currencyType);
    CustomLogger::Log(
        this, fmt::format("Balance {0} is {1}",
                          Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<CurrencyType>(),
                                                         static_cast<long long>(_currencyType)),
                          balance.ToString()));
    SetCurrencyText(balance);
}

void CurrencyTemplate::SetCurrencyText(const Platform::Decimal& value) {
    if (!_currencyText) {
        CustomLogger::LogError(this, "Currency text is not set");
        return;
    }
    _currencyText->SetText(StringCustomFormats::FormatCurrency(_currencyType, value, false));
}

void CurrencyTemplate::OnBalanceChanged(const Platform::ArgsPtr& args) {
    auto record =
        Extensions::GetNextArgAndDispose<std::shared_ptr<::VIDazedize::Managers::Currencies::CurrencyBase>>(
            args);
    if (record && record->CurrencyType == _currencyType) {
        SetCurrencyText(record->Balance());
    }
}

} // namespace VIDazedize::UI::Templates
