/*
 * Runs the shared typed round-trip suite over the reward, experience-level and CRM records, so a
 * type is covered once it stands in the list.
 */
#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/UpdatedUserXPLevelDto.h"
#include "TGDataAccess/Models/Crm.h"
#include "TGDataAccess/Models/RewardSettings.h"
#include "TGDataAccess/Models/UserRewards.h"
#include "TGDataAccess/Models/XPLevelRewards.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

using RewardsRecords = testing::Types<M::RewardSettings, M::UserRewards, M::XPLevelRewards,
                                      D::UpdatedUserXPLevelDto, D::UpdateUserXPDto, M::Crm, M::CrmTemplate>;
// The prefix keeps these generated test names apart from those of other instantiations of the same
// suite, which GoogleTest requires.
INSTANTIATE_TYPED_TEST_SUITE_P(Rewards, RecordRoundTripTest, RewardsRecords);

} // namespace TGDataAccessTests
