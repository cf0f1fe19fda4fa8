/*
 * Describes a level as the backend sends it: its texts, state and version bounds, plus the puzzles
 * and bonus modes it owns through shared pointers. The JSON macro at the end repeats the member
 * names and must be kept in step with them.
 */
#pragma once

#include "Core/BE/Models/BaseModel.h"
#include "Platform/Runtime/Version.h"
#include "Scripts/PlatformCore/Managers/Models/PostGameBonusMode.h"
#include "Scripts/PlatformCore/Managers/Models/ZIBApprovalStatus.h"
#include "Scripts/PlatformCore/Managers/Models/ZIBPuzzleSettings.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZiBPlatform::Managers::Models {

// One level of the level settings endpoint with its puzzles. Missing arrays stay absent, so "no list" and
// "an empty list" remain apart.
struct ZIBLevelSettings : VIDazedize::BE::Models::BaseModelWithId {
    std::string Title;
    std::string Description;
    int LevelNumber = 0;
    bool IsActive = true;
    std::string LevelShareCode;
    ZIBApprovalStatus ZIBLevelStatus = ZIBApprovalStatus::InDesign;
    // Two checks come before use: whether the list is present, and whether an element is null,
    // since a shared pointer can be.
    std::optional<std::vector<std::shared_ptr<ZIBPuzzleSettings>>> ZIBPuzzlesSettings;
    std::optional<Platform::Version> MinVersion;
    std::optional<Platform::Version> MaxVersion;
    int MinUserLevel = 1;
    std::shared_ptr<Models::UnlockInfo> UnlockInfo;
    // Elements are typed as the base, so fields of a derived mode can be reached only through a
    // cast.
    std::optional<std::vector<std::shared_ptr<PostGameBonusMode>>> PostGameBonusModes;

    JSON_FIELDS_DERIVED(ZIBLevelSettings, VIDazedize::BE::Models::BaseModelWithId, Title, Description,
                        LevelNumber, IsActive, LevelShareCode, ZIBLevelStatus, ZIBPuzzlesSettings, MinVersion,
                        MaxVersion, MinUserLevel, UnlockInfo, PostGameBonusModes)
};

} // namespace ZiBPlatform::Managers::Models
