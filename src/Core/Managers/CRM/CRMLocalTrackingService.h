#pragma once

#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/CRM/CRMPersistentTracking.h"
#include "Core/Managers/EventManager/EventObject.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace VIDazedize::Managers::CRM {

// Counts CRM displays: per play session in memory, and across sessions in "PersistentCRMInfo.json" in the
// cache folder, whose counters it copies into the items' FE fields. Main thread only; the file's JSON is
// read and written on the thread pool.
class CRMLocalTrackingService : public EventObject,
                                public std::enable_shared_from_this<CRMLocalTrackingService> {
public:
    static constexpr const char* FileName = "PersistentCRMInfo.json";

    CRMLocalTrackingService() = default;

    // Completes when the stored record is ready (an empty one when the file is missing or unreadable).
    Platform::Task<> LoadPersistentData();
    void RegisterEvents() override;
    void ProcessCrmData(const std::shared_ptr<CRMContentDTO>& content);
    CRMSessionTrackingInfo& GetLocalTrackingInfo(const std::string& contentId);
    void ReduceFrequencyCountForItem(const std::string& contentId);
    void Dispose();

    // One display; the bus listeners call it.
    void HandleCRMShown(const std::shared_ptr<CRMContentDTO>& content, bool isPopup);

    const std::optional<CRMPersistentTracking>& StoredRecord() const noexcept { return _tracking; }
    bool IsSaving() const noexcept { return _saveInProgress; }
    int WritesStarted() const noexcept { return _writesStarted; }

private:
    void OnPopupShown(const Platform::ArgsPtr& args);
    void OnBannerShown(const Platform::ArgsPtr& args);
    Platform::Value LastShownDate(const Platform::ArgsPtr& args);
    Platform::Value LastShownSession(const Platform::ArgsPtr& args);

    void CountKind(CRMContentDTO& content, bool isPopup);
    void CountKey(CRMContentDTO& content, bool isPopup);
    static void CopyKeyPart(CRMContentDTO& content, const CRMPersistentTrackingInfo& record);
    void Clean();
    void SavePersistentData();
    static Platform::Task<> SaveAsync(std::weak_ptr<CRMLocalTrackingService> weakSelf);
    static void FireCounter(const std::string& name, int value);

    std::map<std::string, CRMSessionTrackingInfo> _sessionTracking;
    std::optional<CRMPersistentTracking> _tracking;
    bool _disposed = false;
    bool _saveInProgress = false;
    int _writesStarted = 0;
};

} // namespace VIDazedize::Managers::CRM
