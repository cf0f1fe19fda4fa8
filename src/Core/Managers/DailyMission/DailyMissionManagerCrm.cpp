// The daily-mission manager's answers to the CRM manager about contents that belong to a mission set.
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/CRM/CRMManager.h"
#include "Core/Managers/DailyMission/DailyMissionManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Text.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace VIDazedize::Managers::DailyMission {

using Utils::CustomLogger;
using Utils::Extensions;
using Behaviour = CRM::CRMManager::CrmDisplayBehaviour;

namespace {

// Split at '.', empty parts dropped, each part trimmed.
std::vector<std::string> GroupParts(const std::string& groupId) {
    // A run of dots leaves no part. "a..b" gives "a" at 0, nothing at 2 because the dot is at the
    // start position, then "b" at 3. Emptiness is tested before trimming, so a part made only of
    // spaces still takes an index.
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= groupId.size()) {
        // Past the last dot find returns npos; min turns it into the text's size, so the last part
        // ends there and start then steps beyond the size, ending the loop.
        const size_t dot = std::min(groupId.find('.', start), groupId.size());
        if (dot > start) {
            parts.emplace_back(Platform::Text::Trim(std::string_view(groupId).substr(start, dot - start)));
        }
        start = dot + 1;
    }
    return parts;
}

} // namespace

// Shared by both handlers below. Null means some check failed and has been logged; a non-null
// result also guarantees that content and content->Content are non-null and that type was parsed,
// which the callers rely on.
std::shared_ptr<DailyMissionSetData>
DailyMissionManager::SetOfContent(const std::shared_ptr<CRM::CRMContentDTO>& content, bool validity,
                                  DailyMissionSetType& type) {
    if (!_state) {
        CustomLogger::LogError(
            this, validity ? "[DailyMission] Error validating CRMContent. Current state is null."
                           : "[DailyMission] Error filtering CRMContent. Current state is null.");
        // The query that finds no state still answers null; only a later one can profit from the
        // load requested here.
        LoadState();
        return nullptr;
    }
    if (!content || !content->Content) {
        CustomLogger::LogError(this, "[DailyMission] Error validating CRMContent. CRMContentDTO is null.");
        return nullptr;
    }
    if (content->Content->PrefabAddress.empty()) {
        CustomLogger::LogError(this, "[DailyMission] Error validating CRMContent. PrefabAddress is null.");
        return nullptr;
    }
    const auto parts = GroupParts(content->Content->GroupID);
    // The set type is the second part, so "x.Normal.y" yields "Normal"; fewer than two parts would
    // make parts[1] out of range.
    if (parts.size() < 2) {
        CustomLogger::LogError(this, "[DailyMission] Error validating CRMContent. Invalid parameter.");
        return nullptr;
    }
    if (!VIDazedize::DailyMission::TryParseDailyMissionSetType(parts[1], false, type)) {
        CustomLogger::LogError(this,
                               "[DailyMission] Error validating CRMContent. Invalid dailyMissionSetType " +
                                   parts[1] + ".");
        return nullptr;
    }
    auto set = _state->GetDailyMissionSetData(type);
    if (!set) {
        CustomLogger::LogError(
            this, "[DailyMission] Error validating CRMContent. DailyMissionSetData is null for type " +
                      VIDazedize::DailyMission::DailyMissionSetTypeName(type) + ".");
        LoadState();
    }
    return set;
}

// Answers from the collected status recorded at the last first-time load, not from the live one. A
// set recorded as uncollected and collected afterwards therefore stays valid until the next
// first-time load.
Platform::Value DailyMissionManager::OnGetIsDailyMissionCRMContentValid(const Platform::ArgsPtr& args) {
    const auto content = Extensions::GetNextArg<std::shared_ptr<CRM::CRMContentDTO>>(args);
    const bool firstTimeLoad = Extensions::GetNextArgAndDispose<bool>(args);
    DailyMissionSetType type = DailyMissionSetType::All;
    const auto set = SetOfContent(content, true, type);
    if (!set) {
        return Platform::Value(false);
    }
    if (firstTimeLoad) {
        // The popup name is kept for announcements alone, while the collected status below is
        // recorded for every content type.
        if (content->Type == CRM::CrmType::Announcement) {
            _dailyMissionPopupNames[type] = content->Content->PrefabAddress;
        }
        _firstLoadCollectedStatusCached[type] = set->Collected;
    }
    // find, unlike operator[], adds no entry for a type that was never recorded; such a type
    // answers false.
    const auto cached = _firstLoadCollectedStatusCached.find(type);
    return Platform::Value(cached != _firstLoadCollectedStatusCached.end() && !cached->second);
}

Platform::Value DailyMissionManager::OnGetFilterStateMissionCRMContent(const Platform::ArgsPtr& args) {
    const auto content = Extensions::GetNextArgAndDispose<std::shared_ptr<CRM::CRMContentDTO>>(args);
    DailyMissionSetType type = DailyMissionSetType::All;
    const auto set = SetOfContent(content, false, type);
    // The null test must come first: content may be null when set is.
    if (!set || content->Type != CRM::CrmType::Announcement) {
        return Platform::Value(Behaviour::Default);
    }
    if (set->Collected) {
        return Platform::Value(Behaviour::Hide);
    }
    // At this point the set is uncollected, so a complete one has winnings left to claim and is
    // forced into view.
    return Platform::Value(set->IsComplete() ? Behaviour::ForceShow : Behaviour::Default);
}

} // namespace VIDazedize::Managers::DailyMission
