#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

#include <string>
#include <vector>

namespace ZiBPlatform::Core::Settings {

// Tuning of the puzzle board engine ("ZiBGameplaySettings"): auto-touch, combos, the LightningZap targets,
// environment effects and their cadence, tutorials, the out-of-moves check, the skip-level ad and retry.
class GameplaySettingsBase : public VIDazedize::Settings::ManagerSettingsBase {
public:
    bool AllowAutoTouch = true;
    float MaxAutoTouchDistance = 1.0f;
    int ComboResetTimeMS = 750;
    int PowerupLightingTargetLayers = 3;
    std::vector<int> PowerupLightingTargetLayerRandomWeights = {3, 2, 1};
    bool DifficultyPopupEnabled = true;
    bool InvertGravityOnReplayMode = false;
    bool EnviromentModifiersLimitedToReplayMode = false;
    // The level cycle of the environment effects; 0 compares the level index itself, -1 always compares 0.
    int ShowEnviromentEveryLevel = 10;
    int EarthquakeShowEveryXLevel = 8;
    int WindShowEveryXLevel = 4;
    int EarthquakeStartAfterLevel = 0;
    int WindStartAfterLevel = 0;
    bool EarthquakeEnabled = true;
    std::string _earthquakeBoulderListString =
        "Boulder0,Boulder1,Boulder2,Boulder3,Boulder4,Boulder_Plank,Boulder_Sparkle,Boulder_Triangle";
    std::vector<std::string> EarthquakeBoulderList;
    int BouldersAtLevel0 = 1;
    int BouldersAtLevel20 = 2;
    int BouldersAtLevel50 = 3;
    int BouldersAtLevel100 = 4;
    // Milliseconds before each successive boulder of an earthquake.
    std::string _earthquakeBoulderTriggers = "500,400,800,400,400";
    std::vector<int> EarthquakeBoulderTriggers;
    int EarthquakeCooldownDefault = 10;
    int EarthquakeCooldownIncrement = 5;
    int EarthquakeCooldownMax = 25;
    bool WindEnabled = true;
    int WindCooldownDefault = 5;
    int WindCooldownMin = 4;
    int WindCooldownMax = 8;
    float WindStrengthMin = 2.5f;
    float WindStrengthMax = 3.5f;
    int TutorialUnlockHole = 4;
    int TutorialRemoveScrew = 6;
    bool CheckPlayerOutOfMovesEnabled = true;
    float IntervalToCheckOutOfMoves = 1.2f;
    int ShowSkipLevelAdStartPuzzleIndex = 1;
    float ShowSkipLevelAdDelaySeconds = 30.0f;
    bool RetryLimitedToPuzzle = true;
    bool ComboEnabled = true;
    bool ComboShakeEnabled = true;
    bool ComboHapticsEnabled = true;
    std::string _comboTargets = "2,3,4,5";
    std::vector<int> ComboTargets = {2, 3, 4, 5};

    // Built-in defaults: the same object as an absent category.
    GameplaySettingsBase();
    explicit GameplaySettingsBase(const VIDazedize::Settings::ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "ZiBGameplaySettings"; }

private:
    void ParseDefaultLists();
    void ReadCommaLists(const Dictionary* settings);
};

} // namespace ZiBPlatform::Core::Settings
