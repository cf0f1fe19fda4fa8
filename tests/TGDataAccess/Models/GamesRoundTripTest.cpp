/*
 * Runs the typed round-trip suite from RecordRoundTrip.h over the game record types listed here,
 * so a record added to that list gets the suite's checks without a test body of its own.
 */
#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/Models/BlocksGameSettings.h"
#include "TGDataAccess/Models/GameRoom.h"
#include "TGDataAccess/Models/GameSetting.h"
#include "TGDataAccess/Models/PowerUp.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;

using GamesRecords = testing::Types<M::GameSetting, M::GameCategory, M::PowerUp, M::ScoringSetting,
                                    M::BlocksGameSettings, M::PrefillData, M::GameRoom, M::GeneratedRoulettes,
                                    M::GameRoomToBeClosed, M::MMQ, M::CustomGameDataViz>;
INSTANTIATE_TYPED_TEST_SUITE_P(Games, RecordRoundTripTest, GamesRecords);

} // namespace TGDataAccessTests
