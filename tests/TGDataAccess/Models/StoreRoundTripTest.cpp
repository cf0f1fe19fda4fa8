#include "TGDataAccess/Support/RecordRoundTrip.h"

#include "TGDataAccess/DTOs/PayoutInfo.h"
#include "TGDataAccess/DTOs/WithdrawalLimit.h"
#include "TGDataAccess/Models/PaymentMethod.h"
#include "TGDataAccess/Models/PaypalDtos/PaypalPurchaseDto.h"
#include "TGDataAccess/Models/TopUpSetting.h"
#include "TGDataAccess/Models/Withdrawal.h"

namespace TGDataAccessTests {

namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

using StoreRecords =
    testing::Types<M::PaymentMethod, M::Purchase, M::PendingWithdrawalRequest, M::TopUpSetting, M::ChainOffer,
                   M::ChainOfferTracker, M::Withdrawal, M::UserWinningsToCollect, D::PayoutInfo,
                   D::PaypalWithdrawalInfo, D::PaypalPayoutResult, D::UserWithdrawalData,
                   D::GameRoomValidation, D::WithdrawalLimit, D::PaypalWithdrawalRequest, D::ExecutedPurchase,
                   D::PurchaseAnalyticsDto, M::PaypalDtos::PaypalPurchaseDto>;
INSTANTIATE_TYPED_TEST_SUITE_P(Store, RecordRoundTripTest, StoreRecords);

} // namespace TGDataAccessTests
