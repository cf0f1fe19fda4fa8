/*
 * Overrides the pachinko defaults with typed reads, each key on its own, so a bad value is logged
 * and does not affect the others.
 */
#include "Core/Settings/PachinkoSettingsBase.h"

namespace VIDazedize::Settings {

PachinkoSettingsBase::PachinkoSettingsBase(const ServerAppSettings& serverAppSettings) {
    const auto* settings = serverAppSettings.GetCategoryDictionary(_categoryName());
    if (CheckNullDictionary(settings)) {
        return;
    }
    CheckValidSetting(settings, "FtueEnabled", FtueEnabled);
    // Empty text gives 0 here, whereas a missing key or unreadable text keeps 4.
    CheckValidSetting(settings, "FtueStartingBallsMultiplier", FtueStartingBallsMultiplier);
    CheckValidSetting(settings, "GameplayDelayReleaseButtonsDisabledSeconds",
                      GameplayDelayReleaseButtonsDisabledSeconds);
    CheckValidSetting(settings, "GameplayReleaseBallsBatchSize", GameplayReleaseBallsBatchSize);
    CheckValidSetting(settings, "GameplayDelayBetweenBatchesSeconds", GameplayDelayBetweenBatchesSeconds);
}

} // namespace VIDazedize::Settings
