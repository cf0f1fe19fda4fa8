/*
 * Runs the shared round-trip suite from the support header on the activity, device and tournament
 * records.
 */
#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/TournamentPointsComputeDto.h"
#include "TGDataAccess/Models/Tournament.h"
#include "TGDataAccess/Models/UserAnalytics.h"
#include "TGDataAccess/Models/UserData/UserHistoricIP.h"
#include "TGDataAccess/Models/UserDevice.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

using ActivityRecords =
    testing::Types<M::UserAnalytics, M::UserDepositsTracking, M::UserGamesEventReport,
                   M::UserGamesEventTracking, M::UserMmq, M::UserSkillUpgrade, M::UserFeedback,
                   M::UserSetting, M::UserFriendship, M::UserDevice, M::UserGameSuspicion,
                   M::UserData::UserHistoricIP, M::UserData::UserSharedIP, M::UserData::UserSuspiciousCountry,
                   M::Tournament, M::TournamentPoints, M::UserTournamentsPositionsHistory,
                   D::TournamentPointsComputeDto>;
// Each type in the list gets its own run of the suite's tests, so a record added to the list is
// covered without further test code here. The prefix keeps these test names apart from those of
// other instantiations.
INSTANTIATE_TYPED_TEST_SUITE_P(Activity, RecordRoundTripTest, ActivityRecords);

} // namespace TGDataAccessTests
