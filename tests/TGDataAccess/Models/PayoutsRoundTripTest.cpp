/*
 * Runs the shared typed round-trip suite over the payout, withdrawal and purchase records, so
 * adding a type to the list is enough to cover it.
 */
#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/PayoutInfo.h"
#include "TGDataAccess/DTOs/WithdrawalLimit.h"
#include "TGDataAccess/Models/PaymentMethod.h"
#include "TGDataAccess/Models/Withdrawal.h"

namespace TGDataAccessTests {

namespace D = TGDataAccess::DTOs;

using PayoutRecords =
    testing::Types<D::PayoutInfo, D::PaypalWithdrawalInfo, D::PaypalPayoutResult, D::UserWithdrawalData,
                   D::GameRoomValidation, D::WithdrawalLimit, D::PaypalWithdrawalRequest, D::ExecutedPurchase,
                   D::PurchaseAnalyticsDto>;
// GoogleTest puts the first argument in front of the generated test names, so it must be unique
// among the instantiations of this suite.
INSTANTIATE_TYPED_TEST_SUITE_P(Payouts, RecordRoundTripTest, PayoutRecords);

} // namespace TGDataAccessTests
