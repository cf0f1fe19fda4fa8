#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/Models/PaymentMethod.h"
#include "TGDataAccess/Models/PaypalDtos/PaypalPurchaseDto.h"
#include "TGDataAccess/Models/TopUpSetting.h"
#include "TGDataAccess/Models/Withdrawal.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;

// The payouts' records are in a file of their own: one file of all of them takes over 1 GB to compile
// in the instrumented build (the filler is instantiated for every nested record).
using StoreRecords = testing::Types<M::PaymentMethod, M::Purchase, M::PendingWithdrawalRequest,
                                    M::TopUpSetting, M::ChainOffer, M::ChainOfferTracker, M::Withdrawal,
                                    M::UserWinningsToCollect, M::PaypalDtos::PaypalPurchaseDto>;
INSTANTIATE_TYPED_TEST_SUITE_P(Store, RecordRoundTripTest, StoreRecords);

} // namespace TGDataAccessTests
