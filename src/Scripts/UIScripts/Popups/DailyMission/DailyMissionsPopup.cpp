/*
 * Builds and drives the popup for one mission set: mission rows, the set's own prize, a countdown,
 * and a collect or continue button. RegisterTemplate supplies the builder that creates the objects
 * and fills the popup's fields; Initialize picks the set, announces it, subscribes to updates and
 * draws it. Apart from the countdown, which Update writes, the changing content is drawn from _set
 * by Refresh, which runs again after a matching update and after a collect. Collect sends the
 * claim over the event bus, credits the prizes through Grant and marks them collected on that same
 * shared set object.
 */
#include "Scripts/UIScripts/Popups/DailyMission/DailyMissionsPopup.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/DailyMission/DailyMissionSetType.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/UI/PopupDTOs/DailyMissionPopupDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionPrizeSlot.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionProgressBar.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionRewards.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionStampSlot.h"
#include "Scripts/UIScripts/Modular/DailyMission/DailyMissionTitleSlot.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Tools.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <array>
#include <fmt/format.h>
#include <utility>

namespace ZiBPlatform::UI::Popups {

using Modular::DailyMission::DailyMissionPrizeSlot;
using Modular::DailyMission::DailyMissionProgressBar;
using Modular::DailyMission::DailyMissionRewards;
using Modular::DailyMission::DailyMissionStampSlot;
using Modular::DailyMission::DailyMissionTitleSlot;
using VIDazedize::DailyMission::DailyMissionSetData;
using VIDazedize::DailyMission::DailyMissionSetType;
using VIDazedize::DailyMission::DailyMissionSetWinnings;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::UI::Managers::Popups::DailyMissionPopupDTO;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::StringCustomFormats;

namespace {

const Platform::Vector2 PanelSize(920.0f, 1520.0f);
constexpr float RowHeight = 150.0f;
// Seconds the balance header stays up for the fly-ups of a collect.
constexpr float BalanceHeaderSeconds = 6.0f;

using PaidAmounts = std::array<std::pair<CurrencyType, Platform::Decimal>, 3>;

// The three currencies a mission pays, in the order they are listed.
PaidAmounts Amounts(const DailyMissionSetWinnings& winnings) {
    // Refresh indexes this array in step with _setPrize and the three reward slots, so the order
    // must match the currencies array in RegisterTemplate. Zero amounts keep their place here and
    // are dropped by the callers.
    return {{{CurrencyType::PlayMoneyCoins, winnings.Coins},
             {CurrencyType::TicketsMinor, winnings.TicketsMinor},
             {CurrencyType::TicketsMajor, winnings.TicketsMajor}}};
}

// "x20", then "+ 2" and the icon of each further currency it pays.
std::string PrizeText(const DailyMissionSetWinnings& winnings) {
    std::string text;
    // With 20 coins, no minor tickets and 2 major tickets the result is "20" and the coin sprite,
    // two spaces, then "2" and the major ticket sprite. The separator depends on text being
    // non-empty, so a skipped first currency leaves no leading gap. Winnings that pay nothing give
    // an empty string.
    for (const auto& [currency, amount] : Amounts(winnings)) {
        if (amount <= Platform::Decimal::Zero) {
            continue;
        }
        text += fmt::format("{0}{1} {2}", text.empty() ? "" : "  ", amount.ToString("N0"),
                            StringCustomFormats::CurrencyFontSpritePath(currency));
    }
    return text;
}

using ZiBPlatform::UI::Utils::SetActiveIfPresent;

} // namespace

void DailyMissionsPopup::RegisterTemplate() {
    // The builder writes straight into the popup's fields, and Awake, Refresh and Collect work on
    // what it stored. A widget added here without its field being set stays on screen but is never
    // updated.
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<DailyMissionsPopup>();
        auto panel = PopupLayout::AddPanel(root, "Panel", PanelSize);
        PopupLayout::AddText(panel, "Title", "Daily missions", PopupLayout::TitleFontSize, {0.0f, 670.0f},
                             {PopupLayout::TitleWidth(PanelSize.x), 110.0f});
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, PanelSize));
        popup->_timeLeftText =
            PopupLayout::AddText(panel, "TimeLeft", "", 38.0f, {0.0f, 575.0f}, {760.0f, 60.0f});
        // The set's bar: the first mission's share, its "done/all" text on it, a gift at its end until the
        // set is collected.
        auto bar = Platform::Templates::Instantiate(Utils::ProgressBar::TemplateKey, &panel->transform());
        if (auto rect = Platform::UI::RectTransform::Of(*bar)) {
            rect->SetAnchoredPosition({-30.0f, 505.0f});
            rect->SetSizeDelta({620.0f, 50.0f});
        }
        popup->_setProgress = bar->AddComponent<DailyMissionProgressBar>();
        popup->_setProgress->_progressBar = bar->GetComponent<Utils::ProgressBar>();
        popup->_progressText =
            PopupLayout::AddText(bar, "Progress", "", 36.0f, {0.0f, 0.0f}, {620.0f, 50.0f});
        // The popup and the progress bar component share this label: the component can write it
        // during Setup, and Refresh then adds its own words to it.
        popup->_setProgress->_progressText = popup->_progressText;
        // Both gifts are built at the same spot, so whatever shows one has to hide the other.
        const auto gift = [&panel](const char* name, const Platform::Color& color) {
            auto object = PopupLayout::AddRect(panel, name, {340.0f, 505.0f}, {70.0f, 70.0f});
            object->AddComponent<Platform::UI::Image>()->SetColor(color);
            PopupLayout::AddText(object, "Bow", "+", 52.0f, {0.0f, 0.0f}, {70.0f, 70.0f});
            return object;
        };
        popup->_setProgress->_normalGift = gift("Gift", {0.85f, 0.35f, 0.45f, 1.0f});
        popup->_setProgress->_completedGift = gift("GiftReady", {0.35f, 0.8f, 0.3f, 1.0f});
        for (int i = 0; i < MissionRows; ++i) {
            // Rows are 162 units apart, the row height plus a gap of 12. The first sits at y = 390
            // and the fifth at 390 - 4 * 162 = -258, above the set prize caption at -440. A larger
            // MissionRows or RowHeight would run into that caption.
            const float y = 390.0f - static_cast<float>(i) * (RowHeight + 12.0f);
            Row row;
            row.root =
                PopupLayout::AddRect(panel, "Mission" + std::to_string(i), {0.0f, y}, {840.0f, RowHeight});
            row.root->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.24f, 0.38f, 1.0f});
            row.title = row.root->AddComponent<DailyMissionTitleSlot>();
            row.title->_titleText =
                PopupLayout::AddText(row.root, "Title", "", 38.0f, {-110.0f, 22.0f}, {520.0f, 60.0f});
            row.title->_titleText->SetAlignment(Platform::UI::TextAnchor::MiddleLeft);
            auto track = PopupLayout::AddRect(row.root, "Track", {-110.0f, -38.0f}, {520.0f, 22.0f});
            track->AddComponent<Platform::UI::Image>()->SetColor({0.08f, 0.1f, 0.18f, 1.0f});
            auto fill = PopupLayout::AddRect(track, "Fill", {0.0f, 0.0f}, {520.0f, 22.0f})
                            ->AddComponent<Platform::UI::Image>();
            fill->SetColor({0.35f, 0.8f, 0.3f, 1.0f});
            fill->SetType(Platform::UI::ImageType::Filled);
            fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
            fill->SetFillOrigin(0);
            fill->SetRaycastTarget(false);
            // The title slot and the stamp slot are given the same fill image, so a row has one
            // bar with two components working on it. Refresh sets up the title first and the stamp
            // second.
            row.title->_filledImage = fill;
            row.stamp = row.root->AddComponent<DailyMissionStampSlot>();
            row.stamp->_filledImage = fill;
            row.stamp->_fillBGImage = track;
            row.stamp->_progressText =
                PopupLayout::AddText(track, "Steps", "", 22.0f, {0.0f, 0.0f}, {520.0f, 22.0f});
            auto check =
                PopupLayout::AddText(row.root, "Checkbox", "\u2713", 64.0f, {-380.0f, 0.0f}, {70.0f, 90.0f});
            check->SetColor({0.45f, 0.95f, 0.5f, 1.0f});
            row.title->_checkbox = check->gameObjectPtr();
            row.prize = PopupLayout::AddText(row.root, "Prize", "", 36.0f, {290.0f, 0.0f}, {240.0f, 80.0f});
            row.prize->SetRichText(true);
            row.prizeSlot = row.prize->gameObject().AddComponent<DailyMissionPrizeSlot>();
            row.prizeSlot->_value = row.prize;
            // The overlay has the size of the row and dims it, and its text takes the same
            // position and size as the prize text. The two would overlap if both were active.
            auto collected = PopupLayout::AddRect(row.root, "Collected", {0.0f, 0.0f}, {840.0f, RowHeight});
            collected->AddComponent<Platform::UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
            PopupLayout::AddText(collected, "Text", "Collected", 34.0f, {290.0f, 0.0f}, {240.0f, 80.0f})
                ->SetColor({0.45f, 0.95f, 0.5f, 1.0f});
            row.collected = collected;
            popup->_rows.push_back(std::move(row));
        }
        popup->_setPrizeCaption = PopupLayout::AddText(panel, "SetPrizeCaption", "Complete them all for",
                                                       36.0f, {0.0f, -440.0f}, {760.0f, 60.0f});
        // This order is repeated by Amounts and by the slots below; all three have to change
        // together.
        const std::array<CurrencyType, 3> currencies = {
            CurrencyType::PlayMoneyCoins, CurrencyType::TicketsMinor, CurrencyType::TicketsMajor};
        for (std::size_t i = 0; i < currencies.size(); ++i) {
            popup->_setPrize.push_back(PopupLayout::AddCurrencyAmount(
                panel, "SetPrize" + std::to_string(i), StringCustomFormats::SpriteImagePath(currencies[i]),
                {-250.0f + static_cast<float>(i) * 250.0f, -515.0f}, {220.0f, 80.0f}, 40.0f));
        }
        // The set's prize as the mission popups' rewards: coins, minor tickets, major tickets.
        popup->_setRewards = panel->AddComponent<DailyMissionRewards>();
        // Prize slots sit on the amount containers themselves, so hiding a container in Refresh
        // hides its slot as well.
        std::array<std::shared_ptr<DailyMissionPrizeSlot>, 3> slots;
        for (std::size_t i = 0; i < slots.size(); ++i) {
            slots[i] = popup->_setPrize[i].first->AddComponent<DailyMissionPrizeSlot>();
            slots[i]->_value = popup->_setPrize[i].second;
        }
        popup->_setRewards->_cashPrizeSlot = slots[0];
        popup->_setRewards->_diamondsPrizeSlot = slots[1];
        popup->_setRewards->_chestPrizeSlot = slots[2];
        popup->_setRewards->_setPlusSigns = false;
        // Collect and Continue share one position and size. Refresh keeps exactly one of them
        // active, so neither covers the other.
        popup->_collectButton =
            PopupLayout::AddButton(panel, "Collect", "Collect", {0.0f, -650.0f}, {480.0f, 130.0f});
        popup->_collectButton->SetTargetGraphic(
            popup->_collectButton->gameObject().GetComponent<Platform::UI::Image>());
        popup->_continueButton = PopupLayout::AddButton(panel, "Continue", "Continue", {0.0f, -650.0f},
                                                        {480.0f, 130.0f}, {0.25f, 0.45f, 0.85f, 1.0f});
    });
}

void DailyMissionsPopup::Awake() {
    PopupBase::Awake();
    using Listener = Platform::UI::UIEvent<>::Listener;
    if (_collectButton) {
        _collectButton->onClick().AddListener(Listener::Bind(this, &DailyMissionsPopup::Collect));
    }
    if (_continueButton) {
        _continueButton->onClick().AddListener(Listener::Bind(this, &DailyMissionsPopup::CloseUIElement));
    }
}

void DailyMissionsPopup::OnDestroy() {
    // The array holds the addresses of the two members, which avoids copying the shared pointers;
    // either button may be null.
    for (const auto* button : {&_collectButton, &_continueButton}) {
        if (*button) {
            (*button)->onClick().RemoveAllListeners();
        }
    }
    // Does nothing if Dispose has already unsubscribed. It covers a popup destroyed without
    // Dispose, whose listener would otherwise still be bound to this object.
    ListenForUpdates(false);
    PopupBase::OnDestroy();
}

// The set comes from the pushed data when there is one, otherwise from a request for the active
// normal set. The cast gives null for a missing or different kind of data, so both cases take the
// same fallback.
void DailyMissionsPopup::Initialize(const Platform::ArgsPtr& args) {
    PopupBase::Initialize(args);
    auto& bus = EventManager::Instance();
    const auto pushed = std::dynamic_pointer_cast<DailyMissionPopupDTO>(dto());
    _set = pushed ? pushed->MissionData : nullptr;
    if (!_set) {
        _set = bus.Request<std::shared_ptr<DailyMissionSetData>>(
            CoreEvents::DailyMission::Request_GetActiveDailyMissionSet, DailyMissionSetType::Normal);
    }
    if (!_set) {
        CustomLogger::LogError(this, "[DailyMissionsPopup] no mission set to show");
        // Returning here leaves _set null and nothing subscribed, so Dispose sends no close event
        // for a popup that never sent its open event.
        CloseUIElement();
        return;
    }
    bus.Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionPopupOpen, _set);
    ListenForUpdates(true);
    Refresh();
}

void DailyMissionsPopup::Dispose() {
    // A non-null _set means the open event went out in Initialize, which keeps open and close
    // events in pairs.
    if (_set) {
        EventManager::Instance().Trigger(CoreEvents::DailyMission::Trigger_OnDailyMissionPopupClose);
    }
    ListenForUpdates(false);
    PopupBase::Dispose();
}

void DailyMissionsPopup::ListenForUpdates(bool on) {
    // Makes repeated calls harmless: a second subscribe would deliver updates twice, and both
    // Dispose and OnDestroy unsubscribe.
    if (on == _listening) {
        return;
    }
    _listening = on;
    // The listener is built afresh for removal as well, so the event manager has to recognise it
    // by its object and method, not by being the same instance.
    auto listener = EventListener::Bind(this, &DailyMissionsPopup::OnSetUpdated);
    if (on) {
        EventManager::Instance().AddEventListener(
            CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, listener);
    } else {
        EventManager::Instance().RemoveEventListener(
            CoreEvents::DailyMission::Trigger_OnDailyMissionSetStateUpdated, listener);
    }
}

void DailyMissionsPopup::OnSetUpdated(const Platform::ArgsPtr& args) {
    auto set = Extensions::GetNextArgAndDispose<std::shared_ptr<DailyMissionSetData>>(args);
    // Updates for other sets arrive on the same event and are ignored by Id. A matching update
    // replaces the whole object, so its own Collected flags take over from those Collect put on
    // the previous one.
    if (set && _set && set->Id == _set->Id) {
        _set = std::move(set);
        Refresh();
    }
}

// Redraws everything from _set and keeps no state of its own, so it can be called at any time
// after _set changes; without a set it does nothing.
void DailyMissionsPopup::Refresh() {
    if (!_set) {
        return;
    }
    const auto& missions = _set->Missions;
    for (std::size_t i = 0; i < _rows.size(); ++i) {
        auto& row = _rows[i];
        // With three missions, rows 0 to 2 are filled and rows 3 and 4 are hidden. Missions beyond
        // the last row are not drawn, though Collect still goes through them.
        const bool shown = i < missions.size();
        SetActiveIfPresent(row.root, shown);
        if (!shown) {
            continue;
        }
        const auto& mission = missions[i];
        row.title->Setup(mission);
        if (row.stamp) {
            row.stamp->Setup(mission);
        }
        // Collected is optional on a mission; an unset value counts as not collected.
        const bool collected = mission.Collected.value_or(false);
        if (row.prize) {
            row.prizeSlot->Setup(mission.Winnings ? PrizeText(*mission.Winnings) : std::string());
            // A collected prize gives its place to the "Collected" mark.
            SetActiveIfPresent(row.prize->gameObjectPtr(), !collected);
        }
        SetActiveIfPresent(row.collected, collected);
    }
    if (_setProgress && !_set->Missions.empty()) {
        _setProgress->Setup(*_set);
        // The words are added to whatever the shared label holds, so this must stay after Setup
        // and relies on Setup writing the text anew on each refresh.
        _progressText->SetText(fmt::format("{0} missions done", _progressText->text()));
    }
    const bool setPrize = _set->Winnings && _set->Winnings->IsValid() && !_set->Collected;
    SetActiveIfPresent(_setPrizeCaption ? _setPrizeCaption->gameObjectPtr() : nullptr, setPrize);
    // Without winnings the array is only a placeholder: setPrize is false then, and the loop below
    // tests it before looking at an amount.
    const PaidAmounts amounts = _set->Winnings ? Amounts(*_set->Winnings) : PaidAmounts{};
    for (std::size_t i = 0; i < _setPrize.size(); ++i) {
        // For 500 coins, no minor tickets and 2 major tickets, the first container shows "x500",
        // the second is hidden and the third shows "x2". The bound on amounts also keeps the index
        // inside slots, which has three entries too.
        const bool paid = setPrize && i < amounts.size() && amounts[i].second > Platform::Decimal::Zero;
        SetActiveIfPresent(_setPrize[i].first, paid);
        if (paid) {
            const std::array slots = {_setRewards->_cashPrizeSlot, _setRewards->_diamondsPrizeSlot,
                                      _setRewards->_chestPrizeSlot};
            slots[i]->Setup("x" + amounts[i].second.ToString("N0"));
        }
    }
    // One flag drives both buttons, so the player can always either collect or leave with
    // Continue, including after the last prize is taken.
    const bool claimable = _set->HasAnythingToClaim();
    SetActiveIfPresent(_collectButton ? _collectButton->gameObjectPtr() : nullptr, claimable);
    SetActiveIfPresent(_continueButton ? _continueButton->gameObjectPtr() : nullptr, !claimable);
    if (_collectButton) {
        _collectButton->SetInteractable(claimable);
    }
}

void DailyMissionsPopup::Update() {
    if (!_set || !_timeLeftText) {
        return;
    }
    const auto left = _set->EndDate - Platform::DateTime::UtcNow();
    // The end of the set changes only this text. Collect does not look at the date, so prizes
    // still claimable can be collected while the popup stays open.
    if (left.TotalSeconds() <= 0) {
        _timeLeftText->SetText(_set->HasAnythingToClaim() ? "Ended: collect your prizes" : "Ended");
        return;
    }
    // Total hours rather than the hour of the day, so longer times do not wrap: 1 day, 2 hours, 3
    // minutes and 4 seconds reads "26:03:04".
    const auto hours = static_cast<long long>(left.TotalHours());
    _timeLeftText->SetText(
        fmt::format("Ends in {0:02}:{1:02}:{2:02}", hours, left.Minutes(), left.Seconds()));
}

void DailyMissionsPopup::Collect() {
    // Checked again here because Collect is public and can be called without the button, which
    // Refresh disables when nothing is claimable.
    if (!_set || !_set->HasAnythingToClaim()) {
        return;
    }
    auto& bus = EventManager::Instance();
    // One claim at a time (the manager drops a second while one is in flight): the reached missions' prizes
    // first; the set's own prize once they are all collected.
    if (_set->HasMissionToClaim()) {
        // The claim goes out before the local marks are set. Listeners receive this same object,
        // and in the reverse order they would see the missions as already collected.
        bus.Trigger(CoreEvents::DailyMission::Trigger_CollectAllSingleDailyMissionSet, _set);
        // Taken by reference so that the mark lands on the set itself; a copy would leave the
        // mission claimable and its prize could be granted again. Grant dereferences Winnings, so
        // a claimable mission must have them.
        for (auto& mission : _set->Missions) {
            if (mission.IsClaimable()) {
                Grant(*mission.Winnings);
                mission.Collected = true;
            }
        }
    } else {
        bus.Trigger(CoreEvents::DailyMission::Trigger_CollectDailyMissionSet, _set);
        // Reached only when something is claimable but no mission is, so this branch relies on
        // that being the set's prize, with Winnings present.
        Grant(*_set->Winnings);
        _set->Collected = true;
    }
    // If the set's own prize is claimable once the missions are marked, the Collect button stays
    // up and the next press takes the other branch.
    Refresh();
}

// Runs once per prize, so collecting three missions credits three times and asks for separate
// fly-ups for each.
void DailyMissionsPopup::Grant(const DailyMissionSetWinnings& winnings) {
    auto& bus = EventManager::Instance();
    bus.Trigger(CoreEvents::UI::Trigger_ShowBalanceHeader, BalanceHeaderSeconds);
    const auto spawn = _collectButton ? _collectButton->transform().position() : Platform::Vector3{};
    for (const auto& [currency, amount] : Amounts(winnings)) {
        if (amount <= Platform::Decimal::Zero) {
            continue;
        }
        // Automatic updates are switched off before the increment, so that the displayed balance
        // can wait for the fly-up instead of jumping ahead of it.
        bus.Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, currency);
        bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, currency, amount);
        auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
        // The balance is read after the increment, so the amount is taken off again to get the
        // figure before it: 100 plus a prize of 20 reads 120, and the count starts at 100. Moving
        // this above the increment would start it at 80.
        particles->StartingCurrency =
            bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, currency) -
            amount;
        particles->CurrencyAmount = amount;
        particles->CurrencyType = currency;
        particles->SpawnPosition = {spawn.x, spawn.y};
        // The answer is not used: the balance has been credited by now, whether or not the fly-up
        // is shown.
        bus.Request<bool>(
            ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, particles);
    }
}

} // namespace ZiBPlatform::UI::Popups
