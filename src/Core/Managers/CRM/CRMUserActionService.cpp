/*
 * Shows CRM popups when a game action arrives or the lobby is entered. Either way the content list
 * is requested over the event bus, and the list that comes back goes through
 * CheckGenericCRMAction, which filters, sorts, shows and announces the end. The lobby path waits a
 * display delay first and accepts one entry until the lobby is left. Callbacks and the waiting
 * coroutine hold the service weakly, so a shared_ptr must own it.
 */
#include "Core/Managers/CRM/CRMUserActionService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

#include <algorithm>

namespace VIDazedize::Managers::CRM {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

CRMUserActionService::CRMUserActionService(std::weak_ptr<CRMManager> crmManager,
                                           std::shared_ptr<Settings::CRMSettingsBase> settings)
    : _crmManager(std::move(crmManager)), _settings(std::move(settings)) {}

void CRMUserActionService::RegisterEvents() {
    const auto key = [](EventKey k) { return std::string(k.Text()); };
    RegisterEventDTOs(
        {ListenerEventDTO(key(CoreEvents::GameLobby::Trigger_LobbyEntered),
                          EventListener::Bind(this, &CRMUserActionService::OnLobbyEntered)),
         ListenerEventDTO(key(CoreEvents::GameLobby::Trigger_LobbyExited),
                          EventListener::Bind(this, &CRMUserActionService::OnLobbyExited)),
         ListenerEventDTO(key(CoreEvents::CRM::CRMActions::Trigger_CRMAction),
                          EventListener::Bind(this, &CRMUserActionService::OnCrmActionReceived))},
        {});
}

// The action text serves as its own identifier here, so the end announcement for a bus action
// carries the action's name.
void CRMUserActionService::OnCrmActionReceived(const Platform::ArgsPtr& args) {
    const auto action = Extensions::GetNextArgAndDispose<std::string>(args);
    HandleCrmAction(action, action);
}

// The action selects the items, while the identifier is handed back in the end announcement so the
// asker can recognise its answer. The callbacks copy both strings, since they may run after this
// call has returned.
void CRMUserActionService::HandleCrmAction(const std::string& action, const std::string& identifier) {
    std::weak_ptr<CRMUserActionService> weak = weak_from_this();
    auto dto = std::make_shared<CRMDataCacheDTO>();
    dto->OnSuccess = [weak, action, identifier](std::shared_ptr<CRMContentList> list) {
        if (auto self = weak.lock()) {
            self->CheckGenericCRMAction(*list, action, identifier);
        }
    };
    dto->OnError = [weak, identifier](std::string message) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        CustomLogger::LogError(self.get(), message);
        // The action is answered all the same, so whoever waits for it goes on.
        EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, identifier, false,
                                         std::make_shared<CRMContentList>());
    };
    EventManager::Instance().CallbackRequest(CoreEvents::CRM::Request_GetCRMContentData, dto);
}

// The match is exact and case-sensitive, and an item without a list of action filters answers to
// no action.
bool CRMUserActionService::CheckActionFilters(const std::string& action, const CRMContentDTO& item) {
    return item.ActionFilters && std::find(item.ActionFilters->begin(), item.ActionFilters->end(), action) !=
                                     item.ActionFilters->end();
}

void CRMUserActionService::CheckGenericCRMAction(const CRMContentList& list, const std::string& action,
                                                 const std::string& identifier) {
    auto kept = std::make_shared<CRMContentList>();
    auto manager = _crmManager.lock();
    if (manager) {
        auto& bus = EventManager::Instance();
        for (const auto& item : list) {
            // The try sits inside the loop, so an item whose check throws is logged and left out
            // while the others are still judged.
            try {
                // The null test comes first because the later tests dereference the item. The
                // manager's filters come last and run just for items that carry this action.
                if (!item || item->Id.empty() || CRMUtils::IsCrmOfBannerType(item->Type) ||
                    !CheckActionFilters(action, *item) || !manager->CheckUserFiltersFor(item) ||
                    !manager->CheckGeneralFiltersFor(item)) {
                    continue;
                }
                const std::string address = item->Content ? item->Content->PrefabAddress : std::string();
                if (address.empty() ||
                    !bus.Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, address)) {
                    CustomLogger::LogError(this, fmt::format("[CRM] item {0} has no available template '{1}'",
                                                             item->Id, address));
                    continue;
                }
                kept->push_back(item);
            } catch (const std::exception& e) {
                CustomLogger::LogError(this, Platform::DescribeException(e));
            }
        }
        // Equal priorities keep list order.
        std::stable_sort(kept->begin(), kept->end(),
                         [](const auto& a, const auto& b) { return a->Priority > b->Priority; });
        for (const auto& item : *kept) {
            manager->ShowCrmPopup(item, std::make_shared<Platform::Args>(), false);
        }
    }
    // Outside the manager block, so the asker gets an answer even when the manager is gone: false
    // and an empty list.
    EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessing, identifier,
                                     !kept->empty(), kept);
}

void CRMUserActionService::OnLobbyEntered(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    if (_isLobbyEntered) {
        CustomLogger::LogError(this,
                               "CRMUserActionService LobbyEntered was called multiple times in LobbyEntered");
    }
    LobbyEntered();
}

void CRMUserActionService::LobbyEntered() {
    if (_isLobbyEntered) {
        CustomLogger::LogError(this, "CRMUserActionService LobbyEntered was called multiple times.");
        return;
    }
    // Set before the request goes out, so a second entry is refused while the list is still on its
    // way.
    _isLobbyEntered = true;
    std::weak_ptr<CRMUserActionService> weak = weak_from_this();
    auto dto = std::make_shared<CRMDataCacheDTO>();
    dto->OnSuccess = [weak](std::shared_ptr<CRMContentList> list) {
        if (auto self = weak.lock()) {
            self->CheckCRMActionsForOnLobbyGainedFocus(std::move(list));
        }
    };
    dto->OnError = [weak](std::string message) {
        if (auto self = weak.lock()) {
            CustomLogger::LogError(self.get(), message);
        }
    };
    EventManager::Instance().CallbackRequest(CoreEvents::CRM::Request_GetCRMContentData, dto);
}

void CRMUserActionService::OnLobbyExited(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    _isLobbyEntered = false;
}

void CRMUserActionService::CheckCRMActionsForOnLobbyGainedFocus(std::shared_ptr<CRMContentList> list) {
    LobbyFocusAsync(weak_from_this(), std::move(list)).Forget();
}

// Static with by-value parameters: the coroutine frame keeps the list alive across the wait, while
// the weak pointer leaves the service free to be destroyed meanwhile.
Platform::Task<> CRMUserActionService::LobbyFocusAsync(std::weak_ptr<CRMUserActionService> weakSelf,
                                                       std::shared_ptr<CRMContentList> list) {
    try {
        auto self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        // Milliseconds become seconds: without settings, 600 / 1000.0 gives 0.6, where an integer
        // division would give 0.
        const double seconds = (self->_settings ? self->_settings->CRMDisplayDelayMS : 600) / 1000.0;
        // Dropped before the wait, or this reference would keep the service alive for the whole
        // delay.
        self.reset();
        auto wait = Platform::Delay(seconds, Platform::TimeBase::Realtime);
        co_await wait;
        // The service may have been destroyed or disposed during the wait, so both are tested
        // before it is used again.
        self = weakSelf.lock();
        if (!self || self->_isDisposed) {
            co_return;
        }
        // An inner try, so that a failed check is logged and the lobby announcement below still
        // goes out.
        try {
            self->CheckGenericCRMAction(list ? *list : CRMContentList{}, LobbyFocusGainKey,
                                        LobbyFocusGainKey);
        } catch (const std::exception& e) {
            CustomLogger::LogError(self.get(), Platform::DescribeException(e));
        }
        EventManager::Instance().Trigger(CoreEvents::CRM::Trigger_CRMsFinishedProcessingOnLobby);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        // Logged under the type, because self belongs to the try block and is out of scope here.
        CustomLogger::LogError(typeid(CRMUserActionService),
                               fmt::format("CheckCRMActionsForOnLobbyGainedFocus exception: {0}",
                                           Platform::DescribeException(e)));
    }
}

// The flag stops a lobby check whose delay is still running, which removing the listeners alone
// would not do.
void CRMUserActionService::Dispose() {
    _isDisposed = true;
    RemoveEventListeners();
}

} // namespace VIDazedize::Managers::CRM
