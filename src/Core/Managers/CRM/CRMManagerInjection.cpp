// The CRM manager's items from outside the fetched list: injection, consumption, the offer map, the
// payment report and the refresh timers.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMLocalTrackingService.h"
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/CRM/CRMUserActionService.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/ServiceTopUpDTOs.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Loop/Application.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Version.h"
#include "Platform/Tasks/Awaitables.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <fmt/format.h>

#include <algorithm>

namespace VIDazedize::Managers::CRM {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

// A path-only endpoint goes to the backend host.
std::string BackendUrl(std::string url) {
    return Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress, std::move(url));
}

using VIDazedize::Managers::Bus;

// Versions of two to four dotted numbers; anything else is not a version.
bool ParseVersion(const std::string& text, Platform::Version& version) {
    const auto dots = std::count(text.begin(), text.end(), '.');
    return dots >= 1 && dots <= 3 && Platform::Version::TryParse(text, version);
}

} // namespace

// ---- injection

void CRMManager::OnCrmInjected(const Platform::ArgsPtr& args) {
    // The string is taken out and the args are disposed before the coroutine starts, so nothing in
    // the asynchronous part depends on the args object.
    auto json = Extensions::GetNextArgAndDispose<std::string>(args);
    OnCrmInjectedAsync(std::static_pointer_cast<CRMManager>(shared_from_this()), std::move(json)).Forget();
}

// Static with a weak pointer, so the pending parse does not keep the manager alive. The JSON is
// parsed first, then the items are handled one after another with no further await in between.
Platform::Task<> CRMManager::OnCrmInjectedAsync(std::weak_ptr<CRMManager> weakSelf, std::string json) {
    std::shared_ptr<CRMContentList> items;
    try {
        auto read = Utils::JsonConvertCustom::DeserializeObjectAsync<std::shared_ptr<CRMContentList>>(
            std::move(json));
        items = co_await read;
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    }
    // The manager may have been destroyed or disposed while the JSON was parsed. From here on self
    // is a strong reference, which holds the manager for the whole loop.
    auto self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        co_return;
    }
    if (!items) {
        CustomLogger::LogError(self.get(), "[CRM Manager] crmDataList == null");
        co_return;
    }
    Platform::Version appVersion;
    // When the app's own version cannot be parsed, items that name a MinVersion are refused below,
    // while items without one still go through.
    const bool hasAppVersion = ParseVersion(Platform::Application::Current().version(), appVersion);
    for (const auto& item : *items) {
        // The try sits inside the loop so that one bad item, such as one with a malformed
        // MinVersion, is logged and the next item still gets its turn.
        try {
            if (!item) {
                continue;
            }
            if (!item->MinVersion.empty()) {
                Platform::Version minVersion;
                if (!ParseVersion(item->MinVersion, minVersion)) {
                    throw std::invalid_argument("MinVersion '" + item->MinVersion + "' is not a version.");
                }
                // An equal version is enough: with the app at 1.5, a MinVersion of 1.5 passes and
                // 1.6 is skipped.
                if (!hasAppVersion || appVersion < minVersion) {
                    CustomLogger::LogError(self.get(),
                                           "[CRM Manager] Prevented CRM Injection as version is too low");
                    continue;
                }
            }
            if (item->Id.empty()) {
                if (item->BroadcastId.empty()) {
                    CustomLogger::LogError(self.get(),
                                           "[CRM Manager]CRM injection failed because Id is null");
                    // An item with neither Id nor BroadcastId ends the whole batch, unlike the
                    // other refusals, which move on to the next item. Items added before it stay
                    // in the list.
                    break;
                }
                // The broadcast id is copied before the duplicate check, because that check and
                // the lookup in ConsumeUserCRM compare by Id.
                item->Id = item->BroadcastId;
            }
            // Read again for each item that gets this far, since the screen request and action
            // check made for an earlier item run other code in between. Without a list the throw
            // below ends in this iteration's catch, so the item is logged and not added.
            auto cached = self->CachedList();
            if (!cached) {
                throw std::runtime_error("No CRM list is cached.");
            }
            // Either id is enough to count as a duplicate. Empty broadcast ids are not compared,
            // otherwise any two items without one would look the same.
            const bool exists = std::any_of(cached->begin(), cached->end(), [&](const auto& other) {
                return other && (other->Id == item->Id ||
                                 (!other->BroadcastId.empty() && other->BroadcastId == item->BroadcastId));
            });
            if (exists) {
                CustomLogger::LogError(self.get(),
                                       "[CRM Manager] Attempted to inject CRM, but it already exists");
                continue;
            }
            cached->push_back(item);
            const auto screen = Bus().Request<std::string>(CoreEvents::UI::Request_GetLastPushedScreenID);
            // If the lobby is the last pushed screen, its focus actions are run here directly. The
            // new item is passed in a list of its own, so the items already cached are not checked
            // a second time.
            if (screen == "LobbyScreen" && self->_userActionService) {
                self->_userActionService->CheckCRMActionsForOnLobbyGainedFocus(
                    std::make_shared<CRMContentList>(CRMContentList{item}));
            }
        } catch (const std::exception& e) {
            CustomLogger::LogError(self.get(), Platform::DescribeException(e));
        }
    }
}

void CRMManager::OnLocalCrmInjected(const Platform::ArgsPtr& args) {
    auto item = Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args);
    if (!item) {
        return;
    }
    // Local items stay in their own list and are not pushed into the cached one; ConsumeUserCRM
    // therefore has to search both.
    _localCrmData.push_back(std::move(item));
    // With no list cached (a refetch under way) the renewal carries the local items alone.
    Bus().Trigger(CoreEvents::CRM::Trigger_CRMContentDataRenewed, FullList(CachedList()));
}

// ---- consumption

Platform::Value CRMManager::OnUserCRMConsumed(const Platform::ArgsPtr& args) {
    std::shared_ptr<CRMContentDTO> item;
    std::shared_ptr<CRMConsumeClaim> claim;
    if (args && args->Length() > 0) {
        args->Items()[0].TryGet(item);
    }
    if (args && args->Length() > 1) {
        args->Items()[1].TryGet(claim);
    }
    // Both pointers have been read by now and are shared, so they outlive the args. A missing item
    // stays null, which ConsumeUserCRM answers with false; a missing claim means the answer's
    // content is not checked.
    Extensions::Dispose(args);
    // The requester receives the task itself as the value and can await the outcome of the
    // consumption.
    return Platform::Value(ConsumeUserCRM(std::move(item), std::move(claim)));
}

Platform::Task<bool> CRMManager::ConsumeUserCRM(std::shared_ptr<CRMContentDTO> item,
                                                std::shared_ptr<CRMConsumeClaim> claim) {
    if (!item) {
        CustomLogger::LogError(this, "CRMContentDTO is null");
        co_return false;
    }
    if (item->Id.empty() && item->BroadcastId.empty()) {
        CustomLogger::LogError(this, "Cannot consume empty CRM ID");
        co_return false;
    }
    // Items known only by their broadcast id are tracked under that id, so they are also covered
    // by the check for a second press.
    const std::string key = item->Id.empty() ? item->BroadcastId : item->Id;
    if (_consumesInFlight.contains(key)) {
        // A second press while the first is answered sends nothing and grants nothing.
        co_return false;
    }
    // The item leaves the cached and local lists before the request goes out, without waiting for
    // the backend. A failed request does not put it back here.
    if (auto cached = CachedList()) {
        auto found = std::find_if(cached->begin(), cached->end(),
                                  [&](const auto& o) { return o && o->Id == item->Id; });
        if (found != cached->end()) {
            cached->erase(found);
        }
    }
    auto local = std::find_if(_localCrmData.begin(), _localCrmData.end(),
                              [&](const auto& o) { return o && o->Id == item->Id; });
    if (local != _localCrmData.end()) {
        _localCrmData.erase(local);
    }
    CRMConsumedDTO body;
    body.UserId = Bus().Request<std::string>(CoreEvents::Authentication::Request_LoggedUserID);
    // CrmId is filled in only for items without a broadcast id. An injected item may carry its
    // broadcast id as Id too: with both set to "b7", the body names "b7" as BroadcastId and leaves
    // CrmId unset.
    if (item->BroadcastId.empty()) {
        body.CrmId = item->Id;
    }
    body.BroadcastId = item->BroadcastId;
    auto text = Utils::JsonConvertCustom::SerializeObject(body);
    if (!text || !_settings) {
        co_return false;
    }
    // Marked only after the early returns above, so none of them leaves a key behind that would
    // block later attempts for the same item.
    _consumesInFlight.insert(key);
    // Turns the two callbacks into one awaitable result: the response text on success, nullopt on
    // failure. It is shared because both callbacks and this coroutine hold it.
    auto outcome = std::make_shared<Platform::TaskCompletionSource<std::optional<std::string>>>();
    auto call = std::make_shared<Network::APICallDto>();
    call->Type = Network::WebRequestType::POST;
    call->Url = BackendUrl(_settings->PostCrmConsumedEndpoint);
    call->UploadHandler = std::move(*text);
    call->RetryAmount = 3;
    call->OwnerToken = ManagerCancellationToken();
    call->OnSuccess = [outcome](const Network::ApiSuccessResult& result) {
        outcome->TrySetResult(result.Message);
    };
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    // The manager is needed only for the log line. The outcome is set even when the manager is
    // gone, so the waiting coroutine is resumed either way.
    call->OnError = [outcome, weak](const Network::APIErrorResult& error) {
        if (auto self = weak.lock()) {
            CustomLogger::LogError(self.get(), "Consuming the CRM popup failed " + error.Message);
        }
        outcome->TrySetResult(std::nullopt);
    };
    Network::Networking::Instance().PostWithURLAsync(std::move(call));
    auto wait = outcome->Task();
    std::optional<std::string> answer = co_await wait;
    _consumesInFlight.erase(key);
    if (!answer) {
        co_return false;
    }
    // Without a claim, a successful request is all that is needed for true.
    if (!claim) {
        co_return true;
    }
    // A grant is credited only as the backend names it: the same currency and the same amount.
    auto read =
        Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<CRMConsumedAnswerDTO>(std::move(*answer));
    auto [ok, granted] = co_await read;
    // A missing currency or amount counts as a mismatch. For a claim of 50, an answer of 40 in the
    // same currency gives false, although the backend call itself succeeded and the item has left
    // the lists.
    const bool matches = ok && granted.Consumed && granted.CurrencyType && granted.Amount &&
                         *granted.CurrencyType == claim->CurrencyType && *granted.Amount == claim->Amount;
    if (!matches) {
        CustomLogger::LogError(this, "[CRM] the consume answer does not grant the claimed amount");
    }
    co_return matches;
}

// ---- offers

void CRMManager::UpdatePayoutList(const CRMContentList& list) {
    // Rebuilt from nothing for every list, so offers that are no longer listed lose their mapping.
    _contentIDbyPayoutId.clear();
    for (const auto& item : list) {
        if (!item || !item->Content || !item->Content->SaleCrmContent ||
            !item->Content->SaleCrmContent->ContentItems) {
            continue;
        }
        if (item->Type != CrmType::Sale && !CRMUtils::IsCrmOfBannerType(item->Type)) {
            continue;
        }
        for (const auto& entry : *item->Content->SaleCrmContent->ContentItems) {
            if (!entry.TopUpOfferId.empty()) {
                // emplace keeps the first entry: if items A and B both offer "p1", it maps to
                // whichever comes first in the list. The value is the ContentID, not the item's
                // Id, and ReportPurchaseAsync searches by that same field.
                _contentIDbyPayoutId.emplace(entry.TopUpOfferId, item->Content->ContentID);
            }
        }
    }
}

void CRMManager::OnGoToTopUpOption(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
}

void CRMManager::OnStartMakingTopUp(const Platform::ArgsPtr& args) {
    // Remembered until OnTopUpSuccess compares it with the option that was bought; a newer start
    // overwrites an older one.
    _topUpOptionId = Extensions::GetNextArgAndDispose<std::string>(args);
}

void CRMManager::OnTopUpSuccess(const Platform::ArgsPtr& args) {
    const auto success = Extensions::GetNextArgAndDispose<std::shared_ptr<Payments::TopUpSuccessDTO>>(args);
    // The started id is used up here, so one start can match at most one success. The explicit
    // clear is needed because a moved-from string has no guaranteed content.
    const std::string started = std::move(_topUpOptionId);
    _topUpOptionId.clear();
    auto mapped = _contentIDbyPayoutId.find(started);
    // A purchase is reported only if it is the one that was started and belongs to a listed offer.
    // Starting "p1" and succeeding with "p2", for example, just drops the cache.
    if (!success || started.empty() || success->TopUpOptionID != started ||
        mapped == _contentIDbyPayoutId.end()) {
        InvalidateCache();
        return;
    }
    // Copied out of the map because a list arriving before the callback runs can make
    // UpdatePayoutList clear the map and invalidate the iterator.
    const std::string contentId = mapped->second;
    std::weak_ptr<CRMManager> weak = std::static_pointer_cast<CRMManager>(shared_from_this());
    // The report waits until a list has been delivered, then ReportPurchaseAsync does its own
    // search over cached and local items; the delivered list is therefore ignored.
    GetCurrentCRMData([weak, contentId](std::shared_ptr<CRMContentList>) {
        ReportPurchaseAsync(weak, contentId).Forget();
    });
}

Platform::Task<> CRMManager::ReportPurchaseAsync(std::weak_ptr<CRMManager> weakSelf, std::string contentId) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    auto full = self->FullList(self->CachedList());
    auto found = std::find_if(full->begin(), full->end(), [&](const auto& o) {
        return o && o->Content && o->Content->ContentID == contentId;
    });
    // The item may have left the lists since the purchase began, in which case no report is sent.
    if (found == full->end()) {
        co_return;
    }
    const auto& item = *found;
    ClaimedCrmDTO body;
    body.CrmId = item->Content->ContentID;
    if (item->Content->SaleCrmContent && item->Content->SaleCrmContent->ContentItems &&
        !item->Content->SaleCrmContent->ContentItems->empty()) {
        const auto& first = item->Content->SaleCrmContent->ContentItems->front();
        body.TopUpOfferId = first.TopUpOfferId;
        body.TopUpOfferGroupCode = first.TopUpOfferGroupCode;
    }
    auto text = Utils::JsonConvertCustom::SerializeObject(body);
    if (!text) {
        co_return;
    }
    auto call = std::make_shared<Network::APICallDto>();
    call->Type = Network::WebRequestType::POST;
    call->Url = BackendUrl(Network::FormatEndpoint(self->_settings->SetCRMPaymentEndpoint, {self->_userID}));
    call->UploadHandler = std::move(*text);
    call->MaxParallelCallsAllowed = 100;
    call->RetryAmount = 2;
    call->ShowRetryPopupOnFailure = true;
    call->OwnerToken = self->ManagerCancellationToken();
    // Only an accepted report drops the cache, so that the next read fetches the list anew. On
    // failure the cached list stays and the error is logged.
    call->OnSuccess = [weakSelf](const Network::ApiSuccessResult&) {
        if (auto owner = weakSelf.lock()) {
            owner->InvalidateCache();
        }
    };
    call->OnError = [weakSelf](const Network::APIErrorResult& error) {
        if (auto owner = weakSelf.lock()) {
            CustomLogger::LogError(owner.get(), error.Message);
        }
    };
    Network::Networking::Instance().PostWithURLAsync(std::move(call));
}

Platform::Task<>
CRMManager::LoadNewTemplatesAndTriggerCacheInvalidated(std::weak_ptr<CRMManager> weakSelf,
                                                       std::shared_ptr<CRMContentList> list) {
    try {
        auto self = weakSelf.lock();
        if (!self || !list) {
            co_return;
        }
        // The offer map and the timers need no templates, so they are brought up to date before
        // the load, which may take a while or fail.
        self->UpdatePayoutList(*list);
        self->UpdateEndSaleTimers(*list);
        // The strong reference is given up for the duration of the load so that the load does not
        // prolong the manager's life; it is taken again and checked afterwards.
        self.reset();
        auto load = LoadTemplates(weakSelf, list);
        co_await load;
        self = weakSelf.lock();
        if (!self || self->IsDisposed()) {
            CustomLogger::LogWarning(typeid(CRMManager), "[Error] Await return after manager disposed");
            co_return;
        }
        for (const auto& item : *list) {
            self->_localTrackingService->ProcessCrmData(item);
        }
        // Comes last, so listeners hear of the list after the template load has ended and local
        // tracking has processed its items. An exception or cancellation on the way skips this
        // trigger.
        Bus().Trigger(CoreEvents::CRM::Trigger_CRMContentDataRenewed, list);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        CustomLogger::LogError(typeid(CRMManager), Platform::DescribeException(e));
    }
}

// ---- refresh timers

double CRMManager::RefreshWaitMilliseconds(const Platform::DateTime& moment, const Platform::DateTime& now) {
    const auto ahead = moment - now;
    // A moment 90 seconds ahead gives 90000 and a past one gives 0. From three days on the result
    // is a fixed value, about 24.8 days, and no longer the distance to the moment.
    if (ahead.TotalDays() >= 3.0) {
        return 2147483647.0;
    }
    // A float holds whole milliseconds exactly up to 16777216, about 4.7 hours. Longer waits are
    // rounded, by at most 8 ms below the three-day limit.
    const float ms = static_cast<float>(ahead.TotalMilliseconds());
    return ms < 0 ? 0.0 : static_cast<double>(ms);
}

void CRMManager::UpdateEndSaleTimers(const CRMContentList& list) {
    try {
        // Just one timer may act at a time. Cancelling the old token makes the earlier
        // EndTimerAsync do nothing when its wait ends, and the new source belongs to the timer
        // started below.
        if (_endTimerCancellationToken) {
            _endTimerCancellationToken->Cancel();
        }
        _endTimerCancellationToken.emplace();
        _endTimers.clear();
        _pendingTimerWaitMs.reset();
        const auto now = Platform::DateTime::UtcNow();
        for (const auto& item : list) {
            if (!item || !item->Content) {
                continue;
            }
            if (item->Type != CrmType::Sale && item->Type != CrmType::Announcement &&
                !CRMUtils::IsCrmOfBannerType(item->Type)) {
                continue;
            }
            // The refresh is due some seconds after the item ends: an end at 12:00:00 with a delay
            // of 30 gives 12:00:30.
            const auto moment = item->DisplayEndDate().AddSeconds(item->Content->DataRefreshDelaySeconds);
            // Past moments are left out. Otherwise an ended item still present in the list would
            // give a wait of 0, and each refetch that returned it would set off the next.
            if (moment > now) {
                _endTimers.insert(moment);
            }
        }
        if (_endTimers.empty()) {
            return;
        }
        const auto earliest = *_endTimers.begin();
        // The set is ordered, so its first entry is the earliest. Only that one gets a timer; the
        // later moments stay visible through EndTimers() and are worked out afresh when the next
        // list arrives.
        _endTimers.erase(_endTimers.begin());
        const double waitMs = RefreshWaitMilliseconds(earliest, now);
        _pendingTimerWaitMs = waitMs;
        EndTimerAsync(std::static_pointer_cast<CRMManager>(shared_from_this()),
                      _endTimerCancellationToken->Token(), waitMs)
            .Forget();
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("UpdateEndSaleTimers exception: {0}", Platform::DescribeException(e)));
    }
}

Platform::Task<> CRMManager::EndTimerAsync(std::weak_ptr<CRMManager> weakSelf,
                                           Platform::CancellationToken token, double waitMs) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    auto managerToken = self->ManagerCancellationToken();
    self.reset();
    try {
        // The delay listens to the manager's token, not to the timer's own. A replaced timer
        // therefore still waits out its full time and is stopped only by the token check at the
        // end.
        auto wait = Platform::Delay(waitMs / 1000.0, Platform::TimeBase::Game, managerToken);
        // Cancellation is swallowed on purpose of the flow below: control goes on to the disposed
        // check, which ends the coroutine for a manager that is gone.
        co_await wait;
    } catch (const Platform::OperationCanceledException&) {
    }
    self = weakSelf.lock();
    if (!self || self->IsDisposed()) {
        CustomLogger::LogWarning(typeid(CRMManager), "[Error] Await return after manager disposed");
        co_return;
    }
    // A token cancelled by a newer UpdateEndSaleTimers means this wait belonged to an older list,
    // so it must not drop the current one.
    if (!token.IsCancellationRequested()) {
        self->InvalidateCache();
    }
}

} // namespace VIDazedize::Managers::CRM
