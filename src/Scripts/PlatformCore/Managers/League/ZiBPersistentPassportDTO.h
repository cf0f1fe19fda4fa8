#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Object.h"
#include "Scripts/PlatformCore/Managers/League/PassportPositionalData.h"

#include <vector>

namespace ZiBPlatform {

// The saved passport ("PassportData.json"): one entry per stamp slot that has been shown.
class ZiBPersistentPassportDTO : public Platform::Object {
public:
    std::vector<PassportPositionalData> PPST;

    JSON_FIELDS(ZiBPersistentPassportDTO, PPST)
};

} // namespace ZiBPlatform
