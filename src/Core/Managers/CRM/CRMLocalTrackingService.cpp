/*
 * Keeps two tallies of CRM displays: one per play session in a map, one across sessions in a
 * record that is saved to a file. Popup and banner events both lead to HandleCRMShown, which
 * raises the counts, copies the new totals into an item that has Content and starts a save.
 * ProcessCrmData copies stored totals without counting, and two bus requests answer when an item
 * was last shown. Loading and saving both suspend, so they check _disposed again after each wait,
 * while _saveInProgress and the record's dirty flag keep saves from overlapping.
 */
#include "Core/Managers/CRM/CRMLocalTrackingService.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/File/FileManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"

#include <fmt/format.h>

namespace VIDazedize::Managers::CRM {

using Events::CoreEvents;
using Utils::CustomLogger;
using Utils::Extensions;

namespace {

// Compares calendar days in local time, not elapsed hours: a display at 23:50 is no longer today
// at 00:10, twenty minutes later.
bool IsToday(const Platform::DateTime& utc) {
    return utc.ToLocalTime().Date() == Platform::DateTime::Now().Date();
}

double SavedSessionCount() {
    const auto record =
        EventManager::Instance().Request<std::shared_ptr<LocalSession::PersistentUserDataDTO>>(
            CoreEvents::PersistentUserData::Request_GetPUDObject);
    return record ? static_cast<double>(record->SessionCount) : 0.0;
}

} // namespace

void CRMLocalTrackingService::RegisterEvents() {
    RegisterEventDTOs({ListenerEventDTO(std::string(CoreEvents::CRM::Trigger_CRMPopupShown.Text()),
                                        EventListener::Bind(this, &CRMLocalTrackingService::OnPopupShown)),
                       ListenerEventDTO(std::string(CoreEvents::CRM::Trigger_CRMBannerShown.Text()),
                                        EventListener::Bind(this, &CRMLocalTrackingService::OnBannerShown))},
                      {EventDTO(std::string(CoreEvents::CRM::Request_LastShownDateForCRM.Text()),
                                RequestHandler::Bind(this, &CRMLocalTrackingService::LastShownDate)),
                       EventDTO(std::string(CoreEvents::CRM::Request_LastShownSessionForCRM.Text()),
                                RequestHandler::Bind(this, &CRMLocalTrackingService::LastShownSession))});
}

Platform::Task<> CRMLocalTrackingService::LoadPersistentData() {
    // The weak pointer is taken before the first wait, and members are reached only through a
    // fresh lock after it, so a service destroyed during the read is never touched.
    std::weak_ptr<CRMLocalTrackingService> weak = weak_from_this();
    auto read = FileManager::TryLoadFromFile(FileName, false);
    std::optional<std::string> text = co_await read;
    auto self = weak.lock();
    if (!self || self->_disposed) {
        co_return;
    }
    if (text && !text->empty()) {
        auto parse = Utils::JsonConvertCustom::DeserializeObjectAsync<std::shared_ptr<CRMPersistentTracking>>(
            std::move(*text));
        std::shared_ptr<CRMPersistentTracking> parsed = co_await parse;
        if (self->_disposed) {
            co_return;
        }
        // A parsed record replaces whatever _tracking held, including one that HandleCRMShown
        // created while the file was being read. The dirty flag is reset because the data has just
        // come from the file.
        if (parsed) {
            self->_tracking = std::move(*parsed);
            self->_tracking->ResetDirtyFlag();
            self->Clean();
        }
    }
    // Reached with no record when the file gave no text or the text gave no object. A record that
    // displays created during the load is kept.
    if (!self->_tracking) {
        self->_tracking.emplace();
    }
}

// Drops per-item records whose last display is more than 7 days old; exactly 7 is kept. Totals per
// type are not trimmed. It doesn't mark the record dirty itself, so the shorter list reaches the
// file with the next save.
void CRMLocalTrackingService::Clean() {
    try {
        const auto now = Platform::DateTime::UtcNow();
        auto& records = _tracking->CRMPersistentInfo;
        // Walking from the end means an erase moves only records that were already checked.
        for (size_t i = records.size(); i-- > 0;) {
            if ((now - records[i].LastDisplayTime).Days() > 7) {
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, Platform::DescribeException(e));
    }
}

void CRMLocalTrackingService::OnPopupShown(const Platform::ArgsPtr& args) {
    try {
        HandleCRMShown(Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args), true);
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, Platform::DescribeException(e));
    }
}

void CRMLocalTrackingService::OnBannerShown(const Platform::ArgsPtr& args) {
    try {
        HandleCRMShown(Extensions::GetNextArgAndDispose<std::shared_ptr<CRMContentDTO>>(args), false);
    } catch (const std::exception& e) {
        CustomLogger::LogError(this, Platform::DescribeException(e));
    }
}

void CRMLocalTrackingService::HandleCRMShown(const std::shared_ptr<CRMContentDTO>& content, bool isPopup) {
    if (!content || content->Id.empty()) {
        CustomLogger::LogError(this, "[CRM] cannot track crm as item or id is null");
        return;
    }
    if (!_tracking) {
        // Displays before the load are counted for the session only.
        _tracking.emplace();
    }
    // The reference stays good to the end of the method, since std::map does not move its entries.
    auto& session = GetLocalTrackingInfo(content->Id);
    session.DisplayCount += 1;
    // The cooldown is the number of later checks that must be refused. A DisplayFrequency of 3
    // gives 2, so CRMManager::CheckGeneralFiltersFor refuses twice and looks at the display limit
    // on the third check; a frequency of 1 leaves no gap.
    session.FrequencyCooldown = content->DisplayFrequency - 1;
    CountKind(*content, isPopup);
    CountKey(*content, isPopup);
    // Must come before the save, because SavePersistentData returns at once for a record that is
    // not dirty.
    _tracking->MarkAsDirty();
    SavePersistentData();
    try {
        FireCounter("CRM_fCooldown_" + content->Id, session.FrequencyCooldown);
        FireCounter("CRM_Cnt_" + content->Id, session.DisplayCount);
    } catch (...) {
        // Health counters are best effort.
    }
}

// Totals are kept per ContentID, across all items that share it. Banner types, judged by the
// item's Type and not by the event, add nothing but still receive the total if a record exists.
void CRMLocalTrackingService::CountKind(CRMContentDTO& content, bool) {
    if (!content.Content) {
        return;
    }
    const std::string& kind = content.Content->ContentID;
    CRMTypePersistentTrackingInfo* record = _tracking->FindType(kind);
    if (!CRMUtils::IsCrmOfBannerType(content.Type)) {
        if (!record) {
            _tracking->CRMTypePersistentInfo.push_back(CRMTypePersistentTrackingInfo{kind, 0});
            record = &_tracking->CRMTypePersistentInfo.back();
        }
        record->TotalDisplayCount += 1;
    }
    if (record) {
        content.FETotalDisplayCountForType = record->TotalDisplayCount;
    }
}

void CRMLocalTrackingService::CountKey(CRMContentDTO& content, bool isPopup) {
    const std::string groupId = content.Content ? content.Content->GroupID : std::string();
    CRMPersistentTrackingInfo* record = _tracking->Find(groupId, content.Id);
    bool isNew = false;
    if (!record) {
        CRMPersistentTrackingInfo created;
        // Items of one group share a record under the group's ID; an item without a group gets one
        // under its own.
        created.ID = groupId.empty() ? content.Id : groupId;
        _tracking->CRMPersistentInfo.push_back(std::move(created));
        record = &_tracking->CRMPersistentInfo.back();
        isNew = true;
    }
    const double sessionCount = SavedSessionCount();
    // Worked out before LastDisplayTime is overwritten below, or each display would look like a
    // repeat on the same day. A new record has no earlier display to compare with.
    const bool sameDay = !isNew && IsToday(record->LastDisplayTime);
    int& today = isPopup ? record->PopupDisplayCountToday : record->BannerDisplayCountToday;
    today = sameDay ? today + 1 : 1;
    const auto now = Platform::DateTime::UtcNow();
    record->LastDisplayTime = now;
    record->LastDisplaySession = sessionCount;
    (isPopup ? record->TotalPopupDisplayCount : record->TotalBannerDisplayCount) += 1;
    const auto& relative = content.UserRelativeDateConfiguration;
    if (relative && relative->RelativeStartDateElement == RelativeStartDateElement::ForFEUse) {
        // A group's end date holds until it has passed. With a Duration of two days, a first
        // display on Monday noon sets Wednesday noon, one on Tuesday leaves it, and one on
        // Thursday noon starts again with Saturday noon. Without a group, each display sets a new
        // end date.
        const bool keep = !groupId.empty() && record->OverridenEndDate && !(now > *record->OverridenEndDate);
        if (!keep) {
            CustomLogger::Log(this, "[CRM] Set OverridenEndDate");
            record->OverridenEndDate = now + relative->Duration;
        }
    }
    if (content.Content) {
        CopyKeyPart(content, *record);
    }
}

void CRMLocalTrackingService::CopyKeyPart(CRMContentDTO& content, const CRMPersistentTrackingInfo& record) {
    if (record.OverridenEndDate) {
        content.FEOverridenEndDate = record.OverridenEndDate;
    }
    content.FELastSessionCountShown = record.LastDisplaySession;
    // This total counts popups only; banner displays stay in the record.
    content.FETotalDisplayCount = record.TotalPopupDisplayCount;
    // The stored day count is only reset by a later display, so a record last shown on an earlier
    // day is reported as 0.
    content.FEPopupsShownTodayAmount = IsToday(record.LastDisplayTime) ? record.PopupDisplayCountToday : 0;
}

// Only looks records up and never adds one, so an item that was not shown before keeps its FE
// fields as they are.
void CRMLocalTrackingService::ProcessCrmData(const std::shared_ptr<CRMContentDTO>& content) {
    if (!content || !_tracking || !content->Content) {
        return;
    }
    if (const auto* record = _tracking->Find(content->Content->GroupID, content->Id)) {
        CopyKeyPart(*content, *record);
    }
    if (const auto* kind = _tracking->FindType(content->Content->ContentID)) {
        content->FETotalDisplayCountForType = kind->TotalDisplayCount;
    }
}

CRMSessionTrackingInfo& CRMLocalTrackingService::GetLocalTrackingInfo(const std::string& contentId) {
    // Creates a default entry for an unknown id, so callers can read counts without checking
    // first.
    return _sessionTracking[contentId];
}

void CRMLocalTrackingService::ReduceFrequencyCountForItem(const std::string& contentId) {
    auto found = _sessionTracking.find(contentId);
    if (found == _sessionTracking.end()) {
        return;
    }
    // There is no lower bound here; CheckGeneralFiltersFor calls this only while the cooldown is
    // above 0.
    found->second.FrequencyCooldown -= 1;
    FireCounter("CRM_fCooldown_" + contentId, found->second.FrequencyCooldown);
}

Platform::Value CRMLocalTrackingService::LastShownDate(const Platform::ArgsPtr& args) {
    const auto groupId = Extensions::GetNextArg<std::string>(args);
    // The arguments are read in order, group id first, and the last read also releases them.
    const auto contentId = Extensions::GetNextArgAndDispose<std::string>(args);
    if (_tracking) {
        if (const auto* record = _tracking->Find(groupId, contentId)) {
            return Platform::Value(record->LastDisplayTime);
        }
    }
    return Platform::Value(Platform::DateTime::MinValue);
}

Platform::Value CRMLocalTrackingService::LastShownSession(const Platform::ArgsPtr& args) {
    const auto groupId = Extensions::GetNextArg<std::string>(args);
    const auto contentId = Extensions::GetNextArgAndDispose<std::string>(args);
    if (_tracking) {
        if (const auto* record = _tracking->Find(groupId, contentId)) {
            return Platform::Value(record->LastDisplaySession);
        }
    }
    return Platform::Value(0.0);
}

void CRMLocalTrackingService::FireCounter(const std::string& name, int value) {
    EventManager::Instance().Trigger(CoreEvents::HealthMonitor::Trigger_HealthMonitorCountEvent, name, value);
}

void CRMLocalTrackingService::SavePersistentData() {
    // A display that arrives during a save stops here with the dirty flag still set; SaveAsync
    // sees the flag when it ends and saves again.
    if (!_tracking || !_tracking->IsDirty() || _saveInProgress || _disposed) {
        return;
    }
    SaveAsync(weak_from_this()).Forget();
}

Platform::Task<> CRMLocalTrackingService::SaveAsync(std::weak_ptr<CRMLocalTrackingService> weakSelf) {
    auto self = weakSelf.lock();
    if (!self) {
        co_return;
    }
    self->_saveInProgress = true;
    // Reset before the copy is taken, so a change made while this save runs sets the flag again
    // and is not lost.
    self->_tracking->ResetDirtyFlag();
    self->_writesStarted += 1;
    try {
        // The copy is taken here, on the main thread: the worker never sees the live records.
        auto serialise = Utils::JsonConvertCustom::SerializeObjectAsync(self->_tracking->Clone());
        // No strong reference is held during a wait, so a slow save does not keep the service
        // alive.
        self.reset();
        std::optional<std::string> text = co_await serialise;
        self = weakSelf.lock();
        if (!self || self->_disposed) {
            co_return;
        }
        if (text) {
            auto write = FileManager::WriteToFile(FileName, std::move(*text));
            self.reset();
            co_await write;
            self = weakSelf.lock();
            if (!self || self->_disposed) {
                co_return;
            }
        }
    } catch (const Platform::OperationCanceledException&) {
        co_return;
    } catch (const std::exception& e) {
        // The exception may have come while self was released, so it is locked again before
        // logging. The method then goes on to clear _saveInProgress, and the next display can
        // save.
        self = weakSelf.lock();
        if (!self) {
            co_return;
        }
        CustomLogger::LogError(
            self.get(), fmt::format("SavePersistentData exception: {0}", Platform::DescribeException(e)));
    }
    // Cleared first, since SavePersistentData refuses while it is set. Three displays during one
    // save thus lead to one further write, not three.
    self->_saveInProgress = false;
    if (self->_tracking && self->_tracking->IsDirty()) {
        self->SavePersistentData();
    }
}

void CRMLocalTrackingService::Dispose() {
    // Loads and saves still waiting read this flag when they resume and stop there.
    _disposed = true;
    RemoveEventListeners();
    RemoveEventRequests();
}

} // namespace VIDazedize::Managers::CRM
