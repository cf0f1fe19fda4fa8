/*
 * Takes the event id and the comma-separated arguments from the message's call-to-action in
 * Initialize and applies them once the player presses it. Claim lets one press through and starts
 * ClaimAsync, which checks the action and its arguments, asks the event bus to consume the
 * message, waits for the answer and then makes the change through further events. While it waits,
 * the coroutine has just a weak pointer to the popup and works from its own copies of the id, the
 * grant and the level. Initialize has to run before Claim, which reads what it stored.
 */
#include "Scripts/UIScripts/CRM/BEAmendmentCRM.h"

#include "Core/Events/CoreAnalyticEvents.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/UI/Button.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fmt/format.h>

namespace ZiBPlatform::UI::CRM {

using VIDazedize::Events::CoreAnalyticEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::Analytics::PropertyLog;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::CRM::CRMConsumeClaim;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::CustomLogger;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using Platform::Text::EqualsIgnoreCase;

// Empty parts are kept: "3,250" gives "3" and "250", and "3," gives "3" and "". Empty text gives
// no parts at all, so a check on the count also catches missing arguments.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    if (text.empty()) {
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const auto comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

// The whole text must be one number in int's range: "12" and "-3" are read, while "", "12a", " 12"
// and "+12" give none, since from_chars skips no blanks and takes no plus sign.
std::optional<int> ReadInt(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

// The comparison is case-sensitive, unlike the one for the button's name. An action added here
// also needs its own branch in ClaimAsync, whose last lines take whatever is left to be
// DisableAds.
bool IsKnownAction(const std::string& id) {
    return id == BEAmendmentCRM::AddCurrency || id == BEAmendmentCRM::SetUserLevel ||
           id == BEAmendmentCRM::DisableAds;
}

} // namespace

void BEAmendmentCRM::Awake() {
    GenericCRMPopUp::Awake();
    if (_ctaButton) {
        _ctaButton->onClick().AddListener(
            Platform::UI::UIEvent<>::Listener::Bind(this, &BEAmendmentCRM::Claim));
    }
}

void BEAmendmentCRM::Initialize(const Platform::ArgsPtr& args) {
    GenericCRMPopUp::Initialize(args);
    // Everything from an earlier message is dropped first, so a message without the button cannot
    // be claimed with old arguments.
    _processing = false;
    _eventId.clear();
    _eventArgs.clear();
    _eventArgsArray.clear();
    const auto& body = _content && _content->Content ? _content->Content->AnnouncementCrmContent : nullptr;
    bool found = false;
    if (body && body->Buttons()) {
        for (const auto& button : *body->Buttons()) {
            // The try is inside the loop, so a button that throws is logged and the next one is
            // still looked at. The first button with the right name ends the search.
            try {
                if (!EqualsIgnoreCase(button.Name, CTAButtonName)) {
                    continue;
                }
                _eventId = button.EventId;
                _eventArgs = button.EventArgs;
                _eventArgsArray = SplitAtCommas(_eventArgs);
                found = true;
                break;
            } catch (const std::exception&) {
                CustomLogger::LogError(this, "Error setting up button on amendment crm");
            }
        }
    }
    // Without the button there is nothing to claim, so the popup closes instead of showing a press
    // that does nothing.
    if (!found) {
        CustomLogger::LogError(this, "CTAButton not found on amendment crm");
        CloseUIElement();
    }
}

std::optional<BEAmendmentCRM::Grant> BEAmendmentCRM::ReadGrant() const {
    // The first part is the currency's number and the second the amount: "3,250" gives currency 3
    // and amount 250. Parts after the second are ignored.
    if (_eventArgsArray.size() < 2) {
        return std::nullopt;
    }
    const auto currency = ReadInt(_eventArgsArray[0]);
    Platform::Decimal amount;
    if (!currency || !Platform::Decimal::TryParse(_eventArgsArray[1], amount)) {
        return std::nullopt;
    }
    return Grant{static_cast<CurrencyType>(*currency), amount};
}

std::optional<int> BEAmendmentCRM::ReadLevel() const {
    return _eventArgsArray.empty() ? std::nullopt : ReadInt(_eventArgsArray[0]);
}

void BEAmendmentCRM::Claim() {
    if (_processing) {
        return;
    }
    // Set before the coroutine starts and not cleared when a claim fails, so later presses return
    // above until Initialize runs again.
    _processing = true;
    ClaimAsync(std::static_pointer_cast<BEAmendmentCRM>(SharedFromThis())).Forget();
}

Platform::Task<> BEAmendmentCRM::ClaimAsync(std::weak_ptr<BEAmendmentCRM> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    auto& bus = EventManager::Instance();
    // A copy, because the id is still needed after the wait, when the popup may be gone.
    const std::string eventId = self->_eventId;
    // Checked before the claim is spent: an action this client cannot apply, or arguments it cannot read,
    // would use up the grant for nothing.
    if (!IsKnownAction(eventId)) {
        CustomLogger::LogError(self.get(), "Failed to award amendment " + eventId + ", not handled");
        self->CloseUIElement();
        co_return;
    }
    std::optional<Grant> grant;
    std::optional<int> level;
    if (eventId == AddCurrency) {
        grant = self->ReadGrant();
    } else if (eventId == SetUserLevel) {
        level = self->ReadLevel();
    }
    // DisableAds takes no arguments and passes with both values empty. For the other two, an empty
    // value means that parsing failed.
    if ((eventId == AddCurrency && !grant) || (eventId == SetUserLevel && !level)) {
        CustomLogger::LogError(self.get(), fmt::format("Failed to award amendment {0} exception: {1}",
                                                       eventId, "its arguments cannot be read"));
        self->ShowErrorPopup();
        self->CloseUIElement();
        co_return;
    }
    // Stays null for a level or for no ads; the request then carries the content alone.
    std::shared_ptr<CRMConsumeClaim> claim;
    if (grant) {
        claim = std::make_shared<CRMConsumeClaim>();
        claim->CurrencyType = grant->Currency;
        claim->Amount = grant->Amount;
    }
    bool consumed = false;
    try {
        // Local items too: only the backend's answer makes a claim good.
        auto consume = bus.Request<Platform::Task<bool>>(CoreEvents::CRM::Request_UserCRMConsumed,
                                                         self->_content, claim);
        // Releases the popup before the wait, so that the coroutine does not keep it alive while
        // the backend answers.
        self.reset();
        // An empty task is not awaited; consumed stays false and the claim ends below like a
        // refused one.
        if (!(consume == Platform::Task<bool>{})) {
            consumed = co_await consume;
        }
    } catch (const Platform::OperationCanceledException&) {
        // A cancelled wait ends without a log entry or an error popup.
        co_return;
    } catch (const std::exception& error) {
        if (auto owner = weakSelf.lock(); owner && !owner->IsDestroyed()) {
            CustomLogger::LogError(owner.get(), fmt::format("Failed to claim CRM exception:{0}",
                                                            Platform::DescribeException(error)));
            owner->ShowErrorPopup();
        }
        co_return;
    }
    self = weakSelf.lock();
    if (!self || self->IsDestroyed()) {
        co_return;
    }
    if (!consumed) {
        self->ShowErrorPopup();
        self->CloseUIElement();
        co_return;
    }
    PropertyLogList properties{{"EventID", Platform::Value(eventId)}};
    if (grant) {
        bus.Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, grant->Currency, grant->Amount);
        // Asked for after the increment, because the analytics entry reports the balance with the
        // grant in it.
        const auto balance =
            bus.Request<Platform::Decimal>(CoreEvents::Currencies::Request_CurrencyBalance, grant->Currency);
        properties.push_back({"CurrencyType", Platform::Value(grant->Currency)});
        properties.push_back({"Amount", Platform::Value(grant->Amount)});
        properties.push_back({"ClientBalanceAfter", Platform::Value(balance)});
        auto particles = std::make_shared<VIDazedize::UI::Utils::CurrencyParticlesDTO>();
        // Goes back to the balance before the grant, for the count-up: with 500 held and 250
        // granted, balance is 750, the start is 500 and the amount 250.
        particles->StartingCurrency = balance - grant->Amount;
        particles->CurrencyAmount = grant->Amount;
        particles->CurrencyType = grant->Currency;
        const auto position = self->transform().position();
        particles->SpawnPosition = {position.x, position.y};
        bus.Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, particles);
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                    std::string(CoreAnalyticEvents::CRM::CRMAmendment), std::move(properties));
        self->CloseUIElement();
        co_return;
    }
    if (level) {
        bus.Trigger(ZiBPlatformEvents::User::Trigger_SetCurrentLevel, *level);
        properties.push_back({"UserLevel", Platform::Value(*level)});
        if (auto record =
                bus.Request<std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>>(
                    CoreEvents::PersistentUserData::Request_GetPUDObject)) {
            // Both fields are reset and the save is triggered before the restart below. Without a
            // record this step is skipped and the level change still goes on.
            record->BWCAL = -1;
            record->LCNRL = -1;
            bus.Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
        }
        bus.Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                    std::string(CoreAnalyticEvents::CRM::CRMAmendment), std::move(properties));
        // The popup is released again for the delay. The restart does not depend on it; closing
        // does, so the popup is looked up once more afterwards.
        self.reset();
        co_await Platform::Delay(RestartDelaySeconds, Platform::TimeBase::Unscaled);
        bus.Trigger(CoreEvents::REDeduvaduVidaVovore::Trigger_RestartGame);
        if (auto owner = weakSelf.lock(); owner && !owner->IsDestroyed()) {
            owner->CloseUIElement();
        }
        co_return;
    }
    // What remains here is DisableAds: unknown ids left before the claim, and the other two
    // actions have returned above.
    bus.Trigger(CoreEvents::Advertisements::Trigger_BlockAdsForUser, true);
    self->CloseUIElement();
}

void BEAmendmentCRM::ShowErrorPopup() {
    auto dto = std::make_shared<VIDazedize::UI::Managers::Popups::ModalPopupDTO>();
    dto->Title = "Claim error";
    dto->Message = "An error occurred when attempting to claim this CRM";
    dto->ButtonText = "Close";
    dto->HasCloseButton = true;
    // Lets the message be pushed while this popup is still open; the callers that close the popup
    // do so after this call.
    dto->PushThisOverCurrentElement = true;
    dto->Priority = 100;
    EventManager::Instance().Trigger(
        CoreEvents::UI::Trigger_PushPopup, std::string("ModalPopup"),
        std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto));
}

} // namespace ZiBPlatform::UI::CRM
