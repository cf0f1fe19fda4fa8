/*
 * Runs the shared round-trip tests on the user record and its DTOs by instantiating the typed
 * suite from the support header with this list of types.
 */
#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/UserInfoDTO.h"
#include "TGDataAccess/Models/User.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

using UsersRecords = testing::Types<M::User, D::UserBasicInfoDTO, D::UserIdentificationAnalyticsDTO,
                                    D::UserInfoDTO, D::UserMatchmakingUpdateDto>;
INSTANTIATE_TYPED_TEST_SUITE_P(Users, RecordRoundTripTest, UsersRecords);

} // namespace TGDataAccessTests
