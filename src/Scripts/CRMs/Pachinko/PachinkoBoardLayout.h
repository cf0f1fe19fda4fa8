#pragma once

#include "Platform/Json/JsonSerializer.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
}

namespace ZiBPlatform::CRM::Pachinko {

// An authored pachinko board as tools/PachinkoBoardTool writes it (assets/TextAssets/Pachinko): nails with
// their radii and their two top lists (indices into Nails), landing zones from left to right with their
// extent, spawn range and top nails, the ball's radius and the tuning the board template sets.
struct PachinkoBoardLayout {
    struct Nail {
        float X = 0;
        float Y = 0;
        float Radius = 0.05f;
        std::vector<int> LeftTopNails;
        std::vector<int> RightTopNails;

        JSON_FIELDS(Nail, X, Y, Radius, LeftTopNails, RightTopNails)
    };
    struct Zone {
        float MinX = 0;
        float MaxX = 0;
        float SpawnMinX = 0;
        float SpawnMaxX = 0;
        std::vector<int> LeftTopNails;
        std::vector<int> RightTopNails;

        JSON_FIELDS(Zone, MinX, MaxX, SpawnMinX, SpawnMaxX, LeftTopNails, RightTopNails)
    };

    std::string Name;
    float BallRadius = 0.12f;
    float BallsStartYPosition = 2.47f;
    float HorizontalDragCoefficient = 0.0001f;
    float HorizontalVelocityFactor = 1.0f;
    float HorizontalVelocityMaxValue = 3.0f;
    float BallVerticalLimit = 2.0f;
    std::vector<Nail> Nails;
    std::vector<Zone> Zones;

    JSON_FIELDS(PachinkoBoardLayout, Name, BallRadius, BallsStartYPosition, HorizontalDragCoefficient,
                HorizontalVelocityFactor, HorizontalVelocityMaxValue, BallVerticalLimit, Nails, Zones)

    // The packaged boards and the templates built from them.
    static constexpr const char* SilverBoardPath = "TextAssets/Pachinko/PachinkoSilverBoard.json";
    static constexpr const char* GoldBoardPath = "TextAssets/Pachinko/PachinkoGoldBoard.json";
    static constexpr const char* SilverBoardTemplate = "PachinkoSilverBoard";
    static constexpr const char* GoldBoardTemplate = "PachinkoGoldBoard";

    // Reads a packaged board; throws when it is missing, does not read, or an index points outside it.
    static PachinkoBoardLayout Load(const std::string& packagedPath);
    // Throws ArgumentException when an index of a top list is outside Nails.
    void Validate() const;
    // Builds the board under root: the container, one object per nail and zone, the balls' parent and an
    // inactive ball template.
    void Build(const std::shared_ptr<Platform::SceneObject>& root) const;
    // Registers the two board templates (each reads its file when it is built).
    static void RegisterTemplates();
};

} // namespace ZiBPlatform::CRM::Pachinko
