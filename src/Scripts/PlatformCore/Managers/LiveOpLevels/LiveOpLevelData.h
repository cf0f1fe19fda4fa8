#pragma once

#include <string>

namespace ZiBPlatform::Managers {

// One live-op level as a league or a journey names it: the live-op it belongs to and the backend level's id.
struct LiveOpLevelData {
    std::string LiveopID;
    std::string LevelID;

    // The key of the level's cache file.
    std::string FileName() const { return LiveopID + "-" + LevelID; }

    bool operator==(const LiveOpLevelData&) const = default;
};

} // namespace ZiBPlatform::Managers
