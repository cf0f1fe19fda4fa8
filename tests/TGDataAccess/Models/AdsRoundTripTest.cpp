/*
 * Runs the shared round-trip suite on the ad, exposure, target and card records.
 */
#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/Models/AdUnit.h"
#include "TGDataAccess/Models/BeatTheHouseDailyConfig.h"
#include "TGDataAccess/Models/Card.h"
#include "TGDataAccess/Models/ExposureGlobalInOut.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;

using AdsRecords =
    testing::Types<M::AdUnit, M::AdUnitUserEntry, M::LimitReward, M::ClaimedReward,
                   M::AnalyticsGamesEventConfig, M::AnalyticsUpdateStatus, M::ExposureGlobalInOut,
                   M::ExposureUserGame, M::BeatTheHouseDailyConfig, M::BthProgression, M::BthTargetHistory,
                   M::UserBeatTheHouseConfig, M::Talvir, M::Chest, M::ChestDrop, M::Prize, M::Season,
                   M::UserCard, M::UserChest, M::UserPrize, M::UserBuyinTotal>;
// The suite and its tests must be registered before this point, which the support header has to
// do. The prefix tells these tests from those of other record groups that run the same suite.
INSTANTIATE_TYPED_TEST_SUITE_P(Ads, RecordRoundTripTest, AdsRecords);

} // namespace TGDataAccessTests
