#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <string>
#include <vector>

namespace VIDazedize::Managers::LocalSession {

// A journey's saved progress; the journey manager creates and validates the entries.
class JourneySaveData {
public:
    std::string JID;             // journey id
    int JL = 0;                  // index of the next journey level
    bool C = false;              // grand prize claimed
    bool PP = false;             // a level prize waits to be claimed
    std::vector<std::string> PK; // pachinko machines the journey added; dropped from PMD when it ends

    JSON_FIELDS(JourneySaveData, JID, JL, C, PP, PK)
};

} // namespace VIDazedize::Managers::LocalSession
