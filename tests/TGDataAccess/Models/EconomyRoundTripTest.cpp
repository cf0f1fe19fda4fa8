#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/GameRoomAnalyticsDto.h"
#include "TGDataAccess/DTOs/UserBalanceDto.h"
#include "TGDataAccess/DTOs/Viz/VizUserConfig.h"
#include "TGDataAccess/Models/Transaction.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

// The rewards' and CRM records are in a file of their own: one file of all of them takes over 1 GB to
// compile in the instrumented build (the filler is instantiated for every nested record).
using EconomyRecords = testing::Types<D::GameRoomAnalyticsDto, D::GameRoomCreateDto,
                                      D::GameRoomGameSettingCountDTO, D::PayGameEntryFeeResponse,
                                      D::Viz::VizUserConfig, M::Balance, M::Transaction, D::UserBalanceDto>;
INSTANTIATE_TYPED_TEST_SUITE_P(Economy, RecordRoundTripTest, EconomyRecords);

} // namespace TGDataAccessTests
