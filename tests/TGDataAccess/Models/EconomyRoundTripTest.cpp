#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/GameRoomAnalyticsDto.h"
#include "TGDataAccess/DTOs/UpdatedUserXPLevelDto.h"
#include "TGDataAccess/DTOs/UserBalanceDto.h"
#include "TGDataAccess/DTOs/Viz/VizUserConfig.h"
#include "TGDataAccess/Models/Crm.h"
#include "TGDataAccess/Models/RewardSettings.h"
#include "TGDataAccess/Models/Transaction.h"
#include "TGDataAccess/Models/UserRewards.h"
#include "TGDataAccess/Models/XPLevelRewards.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

using EconomyRecords =
    testing::Types<D::GameRoomAnalyticsDto, D::GameRoomCreateDto, D::GameRoomGameSettingCountDTO,
                   D::PayGameEntryFeeResponse, D::Viz::VizUserConfig, M::Balance, M::Transaction,
                   D::UserBalanceDto, M::RewardSettings, M::UserRewards, M::XPLevelRewards,
                   D::UpdatedUserXPLevelDto, D::UpdateUserXPDto, M::Crm, M::CrmTemplate>;
INSTANTIATE_TYPED_TEST_SUITE_P(Economy, RecordRoundTripTest, EconomyRecords);

} // namespace TGDataAccessTests
