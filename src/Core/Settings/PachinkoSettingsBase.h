/*
 * Holds the pachinko defaults, which apply in full when the server sends no such category and
 * singly for each key it leaves out.
 */
#pragma once

#include "Core/Settings/ManagerSettingsBase.h"

namespace VIDazedize::Settings {

// The pachinko mini-game ("Pachinko").
class PachinkoSettingsBase : public ManagerSettingsBase {
public:
    bool FtueEnabled = true;
    float FtueStartingBallsMultiplier = 4.0f;
    float GameplayDelayReleaseButtonsDisabledSeconds = 0.5f;
    // A number with a fraction or outside the int range does not replace this default.
    int GameplayReleaseBallsBatchSize = 5;
    float GameplayDelayBetweenBatchesSeconds = 0.5f;

    PachinkoSettingsBase() = default;
    explicit PachinkoSettingsBase(const ServerAppSettings& serverAppSettings);

    std::string_view _categoryName() const override { return "Pachinko"; }
};

} // namespace VIDazedize::Settings
