#pragma once

#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/UnlockInfo.h"
#include "TGDataAccess/Models/ZIB/ZIBApprovalStatus.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::ZIB {

using Models::UnlockInfo;

// One level as the backend describes it, with its puzzles. Missing arrays stay absent, so "no list" and
// "an empty list" remain apart.
struct ZIBLevelSettings : BaseModelWithId {
    std::string Title;
    std::string Description;
    int LevelNumber = 0; // counted from 1
    bool IsActive = true;
    std::string LevelShareCode;
    ZIBApprovalStatus ZIBLevelStatus = ZIBApprovalStatus::InDesign;
    std::optional<std::vector<std::shared_ptr<ZIBPuzzleSettings>>> ZIBPuzzlesSettings;
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;
    int MinUserLevel = 1;
    std::shared_ptr<ZIB::UnlockInfo> UnlockInfo;
    // The bonus-mode objects are the game's; the library only carries them, in their JSON form.
    std::optional<std::vector<::Platform::JsonValue>> PostGameBonusModes;

    virtual ~ZIBLevelSettings() = default;

    JSON_RECORD_DERIVED(ZIBLevelSettings, BaseModelWithId, Title, Description, LevelNumber, IsActive,
                        LevelShareCode, ZIBLevelStatus, ZIBPuzzlesSettings, MinVersion, MaxVersion,
                        MinUserLevel, UnlockInfo, PostGameBonusModes)
};

} // namespace TGDataAccess::Models::ZIB
