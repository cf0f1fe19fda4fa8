#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VIDazedize::Managers::CRM {

// A content's displays this play session; never stored.
struct CRMSessionTrackingInfo {
    int DisplayCount = 0;
    int FrequencyCooldown = 0;
};

// Stored displays of one tracking key (the group id, else the content id).
struct CRMPersistentTrackingInfo {
    std::string ID;
    Platform::DateTime LastDisplayTime;
    double LastDisplaySession = 0;
    std::optional<Platform::DateTime> OverridenEndDate;
    std::optional<Platform::DateTime> OverridenStartDate;
    std::int64_t TotalPopupDisplayCount = 0;
    std::int64_t TotalBannerDisplayCount = 0;
    int PopupDisplayCountToday = 0;
    int BannerDisplayCountToday = 0;

    JSON_FIELDS(CRMPersistentTrackingInfo, ID, LastDisplayTime, LastDisplaySession, OverridenEndDate,
                OverridenStartDate, TotalPopupDisplayCount, TotalBannerDisplayCount, PopupDisplayCountToday,
                BannerDisplayCountToday)
};

// Stored displays of one content kind (its ContentID), banners excluded.
struct CRMTypePersistentTrackingInfo {
    std::string CRMType;
    std::int64_t TotalDisplayCount = 0;

    JSON_FIELDS(CRMTypePersistentTrackingInfo, CRMType, TotalDisplayCount)
};

// The root of "PersistentCRMInfo.json". The records are values, so a copy is a deep copy: the save
// serialises a copy taken on the main thread while displays go on changing the original.
class CRMPersistentTracking {
public:
    std::vector<CRMTypePersistentTrackingInfo> CRMTypePersistentInfo;
    std::vector<CRMPersistentTrackingInfo> CRMPersistentInfo;

    bool IsDirty() const noexcept { return _isDirty; }
    void MarkAsDirty() noexcept { _isDirty = true; }
    void ResetDirtyFlag() noexcept { _isDirty = false; }

    CRMPersistentTrackingInfo* Find(const std::string& groupId, const std::string& contentId) {
        const std::string& key = groupId.empty() ? contentId : groupId;
        for (auto& record : CRMPersistentInfo) {
            if (record.ID == key) {
                return &record;
            }
        }
        return nullptr;
    }
    CRMTypePersistentTrackingInfo* FindType(const std::string& kind) {
        for (auto& record : CRMTypePersistentInfo) {
            if (record.CRMType == kind) {
                return &record;
            }
        }
        return nullptr;
    }
    bool Contains(const std::string& groupId, const std::string& contentId) {
        return Find(groupId, contentId) != nullptr;
    }
    bool ContainsType(const std::string& kind) { return FindType(kind) != nullptr; }
    CRMPersistentTracking Clone() const {
        CRMPersistentTracking copy = *this;
        copy._writtenDirty = false;
        return copy;
    }

    static auto JsonFields() {
        return std::make_tuple(
            ::Platform::JsonField("CRMTypePersistentInfo", &CRMPersistentTracking::CRMTypePersistentInfo),
            ::Platform::JsonField("CRMPersistentInfo", &CRMPersistentTracking::CRMPersistentInfo),
            ::Platform::JsonField("IsDirty", &CRMPersistentTracking::_writtenDirty));
    }

private:
    bool _isDirty = false;
    // Always written false; what a file says is ignored.
    bool _writtenDirty = false;
};

} // namespace VIDazedize::Managers::CRM
