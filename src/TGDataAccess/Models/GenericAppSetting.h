/*
 * Describes a key/value setting together with the conditions attached to it: platform, region,
 * user role and version range. The record only carries these conditions and does not evaluate
 * them.
 */
#pragma once

#include "Platform/Runtime/Version.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/GenericAppSettingCategory.h"
#include "TGDataAccess/Models/Platform.h"
#include "TGDataAccess/Models/UserRole.h"

#include <optional>
#include <string>

namespace TGDataAccess::Models {

// One generic key/value setting as the backend describes it. An empty `Value` stands for no value.
struct GenericAppSetting : BaseModel {
    std::string Id;
    std::string Key;
    std::string Value;
    bool IsActive = true;
    // May be missing, unlike the priority of a GameSetting.
    std::optional<int> Priority;
    // The member hides the type's name, hence the Models:: prefix.
    Models::Platform Platform{};
    bool IsInternal = false;
    UserRole MinUserRole{};
    std::string Region;
    std::optional<GenericAppSettingCategory> Category;
    // The leading :: reaches the global Platform namespace instead of Models::Platform.
    std::optional<::Platform::Version> MinVersion;
    std::optional<::Platform::Version> MaxVersion;

    JSON_RECORD_DERIVED(GenericAppSetting, BaseModel, Id, Key, Value, IsActive, Priority, Platform,
                        IsInternal, MinUserRole, Region, Category, MinVersion, MaxVersion)
};

} // namespace TGDataAccess::Models
