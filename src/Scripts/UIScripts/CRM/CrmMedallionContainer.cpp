/*
 * Turns lists of CRM content into lobby banners and keeps the banners in step with the lists and
 * the clock. Lists come from a request made on enabling and from two events, and they all end in
 * UpdateContent, which rebuilds _completeList, destroys banners that dropped out and starts the
 * missing ones. Creation is asynchronous, so a banner joins _bannerCache and _bannerInstances only
 * once its template has loaded. CheckTimes, repeated by a loop while the component is enabled,
 * walks the same list to end, remove or start banners by date. Adding or removing a banner sets
 * _reSort, and the ordering follows at the end of a pass.
 */
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Core/Managers/CRM/CRMUserFilterUtils.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"

#include <algorithm>
#include <fmt/format.h>

namespace ZiBPlatform::UI::CRM {

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::CRM::CRMContentDTO;
using VIDazedize::Managers::CRM::CRMContentList;
using VIDazedize::Managers::CRM::CRMDataCacheDTO;
using VIDazedize::Managers::CRM::CRMUserFilterUtils;
using VIDazedize::Managers::CRM::CRMUtils;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using VIDazedize::Utils::SceneObjectUtils;

namespace {

// A shared_ptr can outlive the scene object it belongs to, so a non-null pointer is not enough:
// both the component and its object must still exist.
bool IsLive(const std::shared_ptr<CRMBannerBase>& banner) {
    return banner && !banner->IsDestroyed() && !banner->gameObject().IsDestroyed();
}

const std::string& ContentIdOf(const CRMContentDTO& content) {
    // The function returns a reference, so the fallback needs static storage; a local string would
    // dangle.
    static const std::string none;
    return content.Content ? content.Content->ContentID : none;
}

} // namespace

CrmMedallionContainer::CrmMedallionContainer() = default;

CrmMedallionContainer::~CrmMedallionContainer() {
    // Stops the time loop if the container goes away while _timerRoutine is still set, that is,
    // without OnDisable having reset it.
    if (_timerRoutine) {
        _timerRoutine->Cancel();
    }
}

std::weak_ptr<CrmMedallionContainer> CrmMedallionContainer::Weak() {
    // Callbacks and coroutines get this weak handle and lock it when they run, so a pending
    // request or load does not keep the container alive.
    return std::static_pointer_cast<CrmMedallionContainer>(SharedFromThis());
}

void CrmMedallionContainer::RegisterEventDTOs() {
    EventComponent::RegisterEventDTOs();
    // The two events are treated differently: only the first "received" list is applied, while
    // every "renewed" list is.
    _eventHandlers.emplace_back(std::string(CoreEvents::CRM::Trigger_CRMDataRecieved.Text()),
                                EventListener::Bind(this, &CrmMedallionContainer::OnCRMDataReceived));
    _eventHandlers.emplace_back(std::string(CoreEvents::CRM::Trigger_CRMContentDataRenewed.Text()),
                                EventListener::Bind(this, &CrmMedallionContainer::OnCRMDataRenewed));
}

void CrmMedallionContainer::OnEnable() {
    EventComponent::OnEnable();
    _userFilters = std::make_unique<CRMUserFilterUtils>();
    RequestContent();
    // The old source is cancelled before it is replaced, so that two time loops never run side by
    // side. A fresh source is needed because a cancelled token stays cancelled.
    if (_timerRoutine) {
        _timerRoutine->Cancel();
    }
    _timerRoutine.emplace();
    TimeCheckRoutine(Weak(), _timerRoutine->Token()).Forget();
}

// Only the time loop is stopped here. The banners, the lists and _dataInitialised stay as they
// are, and a banner creation already under way carries on, since it takes no token.
void CrmMedallionContainer::OnDisable() {
    EventComponent::OnDisable();
    if (_timerRoutine) {
        _timerRoutine->Cancel();
        _timerRoutine.reset();
    }
}

void CrmMedallionContainer::RequestContent() {
    auto dto = std::make_shared<CRMDataCacheDTO>();
    auto weak = Weak();
    dto->OnSuccess = [weak](std::shared_ptr<CRMContentList> list) {
        if (auto self = weak.lock(); self && !self->IsDestroyed()) {
            self->UpdateContent(list);
        }
    };
    dto->OnError = [weak](std::string message) {
        if (auto self = weak.lock()) {
            CustomLogger::LogError(self.get(), message);
        }
    };
    // Queued: a request made before the CRM manager answers waits for it.
    EventManager::Instance().CallbackRequest(CoreEvents::CRM::Request_GetCRMContentData, dto);
}

void CrmMedallionContainer::OnCRMDataReceived(const Platform::ArgsPtr& args) {
    auto list = Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentList>>(args);
    // The flag is set only in this handler, so a list that came through RequestContent or a
    // renewal does not stop the first event from being applied.
    if (_dataInitialised) {
        return;
    }
    _dataInitialised = true;
    UpdateContent(list);
}

void CrmMedallionContainer::OnCRMDataRenewed(const Platform::ArgsPtr& args) {
    auto list = Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentList>>(args);
    CustomLogger::Log(this, "[CRM] Banners On Crm Data Refreshed ");
    UpdateContent(list);
}

// Works in passes whose order matters: narrow to banner types, apply the user filters, apply
// alternate states, rebuild _completeList, destroy banners no longer listed, then create those
// that are missing.
void CrmMedallionContainer::UpdateContent(const std::shared_ptr<CRMContentList>& list) {
    if (!list) {
        CustomLogger::Log(this, "[CRM] options are null");
        return;
    }
    CRMContentList banners;
    for (const auto& item : *list) {
        // Null items are dropped here; the loops below dereference their items without a check.
        if (item && CRMUtils::IsCrmOfBannerType(item->Type)) {
            banners.push_back(item);
        }
    }
    // This method is public and can run before OnEnable has made the filters.
    if (!_userFilters) {
        _userFilters = std::make_unique<CRMUserFilterUtils>();
    }
    auto kept = _userFilters->ValidateCRMList(banners);
    for (const auto& item : kept) {
        if (!item->CRMAlternateStates || !item->Content) {
            continue;
        }
        // The null call comes before any state is tried, then at most one state is applied. With
        // three states where the first is disabled and the other two match, the second is applied
        // and the third is never looked at.
        item->Content->OverrideWithStateData(nullptr);
        for (const auto& state : *item->CRMAlternateStates) {
            if (state.Enabled && _userFilters->CheckUserFiltersFor(state.Filters, *item)) {
                CustomLogger::Log(this, "Filters Math, overriding CRM State Data");
                item->Content->OverrideWithStateData(&state);
                break;
            }
        }
    }
    // Built after the state pass, so that PrefabAddress is read as the override left it. Contents
    // without an address have no template to load and stay out.
    _completeList.clear();
    for (const auto& item : kept) {
        if (item->Active && CRMUtils::IsCrmOfBannerType(item->Type) && item->Content &&
            !item->Content->PrefabAddress.empty()) {
            _completeList.push_back(item);
        }
    }
    if (!_bannerInstances.empty()) {
        // DestroyBanner erases from _bannerInstances, so the loop walks a copy.
        auto live = _bannerInstances;
        for (const auto& banner : live) {
            const auto id = banner ? banner->ContentID() : std::string();
            // Compared by ContentID and not by record, so a new list made of new record objects
            // leaves a banner standing as long as its id is still listed.
            const bool listed = std::any_of(_completeList.begin(), _completeList.end(),
                                            [&](const auto& item) { return ContentIdOf(*item) == id; });
            if (!listed) {
                DestroyBanner(banner);
                _reSort = true;
            }
        }
    }
    // Must run before the lookup below, which tests only whether the id is present; an entry for a
    // destroyed banner would otherwise block its replacement.
    DropDeadCacheEntries();
    // A failed creation erases its record from _completeList, so this loop also walks a copy.
    const auto complete = _completeList;
    for (const auto& item : complete) {
        if (_bannerCache.contains(ContentIdOf(*item)) || item->Content->PrefabAddress.empty()) {
            continue;
        }
        CustomLogger::Log(
            this, fmt::format("[CRM] Instantiate new Banner {0}, {1}", item->Content->Title, item->Priority));
        _reSort = true;
        StartBannerCreation(item);
    }
    SortBothIfMarked();
}

void CrmMedallionContainer::StartBannerCreation(const std::shared_ptr<CRMContentDTO>& content) {
    // Compares pointers, so a new record object counts as new even when its ContentID is known.
    // The record is noted before the coroutine starts; otherwise the time check, which finds no
    // cache entry while the load is pending, would start a second creation.
    if (std::find(_instantiatingList.begin(), _instantiatingList.end(), content) !=
        _instantiatingList.end()) {
        return;
    }
    _instantiatingList.push_back(content);
    CreateBanner(Weak(), content).Forget();
}

// Static, with its parameters taken by value, because they must outlive the caller across the
// co_await. A failure goes through fail, which logs it and drops the record from _completeList; a
// cancelled load ends silently and leaves the record listed.
Platform::Task<> CrmMedallionContainer::CreateBanner(std::weak_ptr<CrmMedallionContainer> weakSelf,
                                                     std::shared_ptr<CRMContentDTO> content) {
    auto& bus = EventManager::Instance();
    std::shared_ptr<CRMBannerBase> banner;
    const std::string address = content && content->Content ? content->Content->PrefabAddress : std::string();
    const auto fail = [&weakSelf, &content](const std::string& error) {
        // Locks the container anew on each call, since fail is used both before and after the
        // load.
        auto self = weakSelf.lock();
        if (!self || self->IsDestroyed()) {
            return;
        }
        if (!error.empty()) {
            CustomLogger::LogError(self.get(), error);
        }
        CustomLogger::LogError(self.get(), "CRM banner is null " + (content ? content->Id : std::string()));
        auto& list = self->_completeList;
        list.erase(std::remove(list.begin(), list.end(), content), list.end());
    };
    if (!content || !content->Content ||
        !bus.Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable, address)) {
        fail("Banner Content is null");
        co_return;
    }
    std::string key;
    try {
        auto load =
            bus.AsyncRequest(CoreEvents::Assets::Request_LoadAssetByKeyAsync, Platform::Args::Of(address));
        const Platform::Value loaded = co_await load;
        loaded.TryGet(key);
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& error) {
        // The log names the type and not an instance, as the container may be gone by now. The key
        // stays empty, so control reaches the "No banner template" failure below.
        CustomLogger::LogError(typeid(CrmMedallionContainer), Platform::DescribeException(error));
    }
    // The container may have been destroyed during the load. From here on nothing suspends, so
    // this strong reference holds to the end.
    auto self = weakSelf.lock();
    if (!self || self->IsDestroyed()) {
        co_return;
    }
    if (key.empty()) {
        fail("No banner template under " + address);
        co_return;
    }
    auto object = Platform::Templates::Instantiate(key);
    banner = object ? object->GetComponent<CRMBannerBase>() : nullptr;
    if (!banner) {
        if (object) {
            // Without this the instantiated object would stay behind with nothing keeping track of
            // it.
            Platform::Destroy(object);
        }
        fail("The template " + address + " holds no CRM banner");
        co_return;
    }
    std::shared_ptr<Platform::SceneObject> parent;
    switch (banner->BannerType()) {
    case CRMBannerType::SMALL:
        parent = self->_smallContainer;
        break;
    case CRMBannerType::BIG:
        parent = self->_largeContainer;
        break;
    // For another type the parent stays null and the object is left where Instantiate put it; the
    // same happens if the chosen container is missing or destroyed.
    default:
        break;
    }
    if (parent && !parent->IsDestroyed()) {
        object->transform().SetParent(&parent->transform(), false);
    }
    object->transform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    SceneObjectUtils::RefreshParentLayout(*object);
    // Init comes before the banner is listed, so the passes over the cache and the instances never
    // meet a banner that has not received its content. The cache holds it weakly for lookup by id,
    // while _bannerInstances shares ownership.
    banner->Init(content);
    self->_bannerCache[ContentIdOf(*content)] = banner;
    self->_bannerInstances.push_back(banner);
    // The UpdateContent pass that asked for this banner may be long over, so the mark is left for
    // the next pass to act on.
    self->_reSort = true;
}

void CrmMedallionContainer::DropDeadCacheEntries() {
    for (auto it = _bannerCache.begin(); it != _bannerCache.end();) {
        if (!IsLive(it->second.lock())) {
            it = _bannerCache.erase(it);
        } else {
            ++it;
        }
    }
}

void CrmMedallionContainer::DestroyBanner(const std::shared_ptr<CRMBannerBase>& banner) {
    // Pass a copy, never a reference to an element of _bannerInstances: remove shifts the
    // elements, and the reference would then name another banner. Both callers hold their own
    // pointer. A null argument just clears null entries.
    _bannerInstances.erase(std::remove(_bannerInstances.begin(), _bannerInstances.end(), banner),
                           _bannerInstances.end());
    if (!banner) {
        return;
    }
    _bannerCache.erase(banner->ContentID());
    if (!banner->gameObject().IsDestroyed()) {
        Platform::Destroy(banner->gameObjectPtr());
    }
}

// Returns null for an unknown id as well as for a banner that is already destroyed, so callers
// need no further liveness test.
std::shared_ptr<CRMBannerBase> CrmMedallionContainer::BannerFor(const std::string& contentID) const {
    auto found = _bannerCache.find(contentID);
    if (found == _bannerCache.end()) {
        return nullptr;
    }
    auto banner = found->second.lock();
    return IsLive(banner) ? banner : nullptr;
}

void CrmMedallionContainer::SortContainer(const std::shared_ptr<Platform::SceneObject>& container) {
    if (!container || container->IsDestroyed()) {
        return;
    }
    auto& transform = container->transform();
    std::vector<std::pair<Platform::Transform*, std::shared_ptr<CRMBannerBase>>> banners;
    for (std::size_t i = transform.childCount(); i-- > 0;) {
        auto* child = transform.GetChild(i);
        auto banner = child ? child->gameObject().GetComponent<CRMBannerBase>() : nullptr;
        if (banner) {
            banners.emplace_back(child, banner);
        }
    }
    std::stable_sort(banners.begin(), banners.end(), [](const auto& a, const auto& b) {
        return a.second->Priority() > b.second->Priority();
    });
    // Moving each banner to the end in turn leaves them in sorted order. Children X, 1, 5, 3,
    // where X is no banner and the numbers are priorities, become X, 5, 3, 1.
    for (const auto& entry : banners) {
        entry.first->SetAsLastSibling();
    }
}

void CrmMedallionContainer::SortBothIfMarked() {
    if (!_reSort) {
        return;
    }
    _reSort = false;
    SortContainer(_largeContainer);
    SortContainer(_smallContainer);
}

void CrmMedallionContainer::CheckTimes() {
    if (_completeList.empty()) {
        return;
    }
    // Read once, so that all items in a pass are judged by the same instant.
    const auto now = Platform::DateTime::UtcNow();
    DropDeadCacheEntries();
    const auto complete = _completeList;
    for (auto it = complete.rbegin(); it != complete.rend(); ++it) {
        const auto& item = *it;
        const auto end = item->DisplayEndDate();
        const auto removeAt = end + item->RemoveDuration;
        if (auto banner = BannerFor(ContentIdOf(*item))) {
            // Removal is tested first, so a banner past both times is removed without being
            // marked. With an end at 12:00 and a RemoveDuration of one hour, it is marked at 12:00
            // and destroyed at 13:00. The next pass finds no banner, but now is past the end, so
            // none is started.
            if (now >= removeAt) {
                _reSort = true;
                DestroyBanner(banner);
            } else if (now >= end && !banner->IsDealEndedSet()) {
                banner->SetDealEnded();
            }
        } else if (item->StartDate <= now && now <= end) {
            StartBannerCreation(item);
        }
    }
    SortBothIfMarked();
}

Platform::Task<> CrmMedallionContainer::TimeCheckRoutine(std::weak_ptr<CrmMedallionContainer> weakSelf,
                                                         Platform::CancellationToken token) {
    while (!token.IsCancellationRequested()) {
        {
            // The inner scope releases the strong reference before the delay; held across it, the
            // loop itself would keep the container alive.
            auto self = weakSelf.lock();
            if (!self || self->IsDestroyed()) {
                co_return;
            }
            self->CheckTimes();
        }
        try {
            co_await Platform::Delay(CheckIntervalSeconds, Platform::TimeBase::Game, token);
        } catch (const Platform::OperationCanceledException&) {
            co_return;
        }
    }
}

} // namespace ZiBPlatform::UI::CRM
