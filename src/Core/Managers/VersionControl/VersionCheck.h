/*
 * Holds the outcome of a version check and the record from which it is read.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"

namespace VIDazedize::Managers::VersionControl {

enum class VersionCheck : int { NotChecked = 0, MustUpdate = 1, CouldUpdate = 2, UpToDate = 3, Error = 4 };
JSON_ENUM(VersionCheck, NotChecked, MustUpdate, CouldUpdate, UpToDate, Error)

// The version endpoint's answer.
class VersionResponse : public Platform::Object {
public:
    // Both flags may be set at once; the reader then lets MustUpdate win.
    bool MustUpdate = false;
    bool CouldUpdate = false;

    JSON_FIELDS(VersionResponse, MustUpdate, CouldUpdate)
};

} // namespace VIDazedize::Managers::VersionControl
