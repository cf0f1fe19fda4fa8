#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <map>

namespace VIDazedize::Managers::LocalSession {

// A pachinko machine's saved progress.
class PachinkoSaveData {
public:
    std::map<int, int> PP; // landing-zone progress by zone

    JSON_FIELDS(PachinkoSaveData, PP)
};

} // namespace VIDazedize::Managers::LocalSession
