/*
 * Covers the store and payment records where plain member-by-member reading is not enough. Some
 * types have no default constructor, one list holds entries of different derived types, and one
 * record takes its creation time from the clock. The tests for chain offers also check the time
 * window in which an offer runs. Tests that depend on the current time install a fixed clock
 * through shared global state and must reset it before they end.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/DTOs/PayoutInfo.h"
#include "TGDataAccess/DTOs/WithdrawalLimit.h"
#include "TGDataAccess/Models/PaymentMethod.h"
#include "TGDataAccess/Models/PaypalDtos/PaypalPurchaseDto.h"
#include "TGDataAccess/Models/TopUpSetting.h"
#include "TGDataAccess/Models/Withdrawal.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using Platform::DateTime;
using Platform::Decimal;
using Platform::JsonSerializer;
namespace M = TGDataAccess::Models;
namespace D = TGDataAccess::DTOs;

TEST(TopUpSettingTest, ANewProductIsAShopProductInDollarsForBothPlatforms) {
    M::TopUpSetting product;
    EXPECT_EQ(M::TopUpType::Shop, product.TopUpType);
    EXPECT_TRUE(product.IsActive);
    EXPECT_EQ("USD", product.CurrecnyISO);
    EXPECT_EQ(M::Platform::Both, product.Platform);
    EXPECT_EQ(M::TopUpProvider::TalvirGames, product.TopUpProvider);
    EXPECT_FALSE(product.AmountCurrency.has_value());
    // The null currency and the feature pair, whose parts are named Item1 and Item2, are the
    // unusual points of this input.
    const auto read = JsonSerializer::Deserialize<M::TopUpSetting>(
        R"({"CurrecnyISO":null,"FeatureUnlock":[{"Item1":"NoAds","Item2":"true"}],"Bonuses":[{"BonusAmount":5,"BonusCurrencyType":3}]})");
    // A null for this member leaves the default in place, so a product is not left without a
    // currency.
    EXPECT_EQ("USD", read.CurrecnyISO);
    ASSERT_TRUE(read.FeatureUnlock.has_value());
    EXPECT_EQ("NoAds", read.FeatureUnlock->at(0).Item1);
    EXPECT_EQ("true", read.FeatureUnlock->at(0).Item2);
    // The pair must be written under the same Item1 and Item2 names that it is read from.
    EXPECT_NE(std::string::npos,
              JsonSerializer::Serialize(read).find(R"("FeatureUnlock":[{"Item1":"NoAds","Item2":"true"}])"));
    EXPECT_EQ(M::CurrencyType::PlayMoneyCoins, read.Bonuses->at(0).BonusCurrencyType);
    const M::TopUpBonus chest(Decimal(2), M::CurrencyType::PlayMoneyDiamonds);
    // A bonus built from just an amount and a currency has an empty chest name.
    EXPECT_EQ("", chest.BonusChestName);
}

TEST(ChainOfferTest, RunsFromItsStartUpToButNotIncludingItsEnd) {
    const DateTime start(2025, 3, 1, 0, 0, 0, Platform::DateTimeKind::Utc);
    const DateTime end(2025, 3, 8, 0, 0, 0, Platform::DateTimeKind::Utc);
    M::ChainOffer offer;
    EXPECT_TRUE(offer.TopUpSettingsIds.empty());
    offer.StartDate = start;
    offer.EndDate = end;
    struct Case {
        DateTime at;
        bool active, ended;
    };
    // One tick on either side of each limit. Just before the start the offer is neither active nor
    // ended, so "not active" must not be taken to mean "ended". At the end itself it switches from
    // active to ended with no gap.
    const Case cases[] = {{start.AddTicks(-1), false, false},
                          {start, true, false},
                          {end.AddTicks(-1), true, false},
                          {end, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.active, offer.IsActive(c.at)) << c.at.ToString("o");
        EXPECT_EQ(c.ended, offer.HasEnded(c.at)) << c.at.ToString("o");
    }
    // Without a time, the current UTC time.
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(start.AddDays(1)));
    // The fixed clock stands one day after the start, inside the seven-day window, so the calls
    // without an argument give a result that does not depend on the real date.
    EXPECT_TRUE(offer.IsActive());
    EXPECT_FALSE(offer.HasEnded());
    // The clock is shared by the whole process, so leaving the fixed one installed would affect
    // later tests.
    Platform::ClockSource::Reset();
    // An end not after the start is never active.
    offer.EndDate = start;
    // With the end equal to the start, no time is both at or after the start and before the end.
    EXPECT_FALSE(offer.IsActive(start));
}

TEST(ChainOfferTest, ATrackerIsBuiltFromItsFourValuesAlsoWhenRead) {
    // With no default constructor, the reader cannot create an empty tracker and fill it in; it
    // needs the four values to build one. The assertion keeps that case from vanishing unnoticed.
    static_assert(!std::is_default_constructible_v<M::ChainOfferTracker>);
    const M::ChainOfferTracker made("u", "c", std::vector<std::string>{"t1"}, "s");
    EXPECT_EQ("u", made.UserId);
    EXPECT_EQ((std::vector<std::string>{"t1"}), made.TransactionIds);
    // Read inside a list, so the elements too must be built without a default constructor. The
    // lower-case userId must still reach the first argument.
    const auto read = JsonSerializer::Deserialize<std::vector<M::ChainOfferTracker>>(
        R"([{"userId":"u2","ChainOfferId":"c2","TransactionIds":["a","b"],"TopUpSettingId":"s2"}])");
    ASSERT_EQ(1u, read.size());
    EXPECT_EQ("u2", read[0].UserId);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), read[0].TransactionIds);
}

TEST(PaymentRecordsTest, PurchasesAndWithdrawalsStartWithoutPlatformAsCreated) {
    EXPECT_EQ(M::PaymentPlatform::None, M::Purchase{}.Platform);
    EXPECT_EQ(M::ExternalTransactionStatus::Created, M::Purchase{}.Status);
    EXPECT_EQ(M::PaymentPlatform::None, M::PendingWithdrawalRequest{}.Platform);
    EXPECT_EQ(M::ExternalTransactionStatus::Created, M::PendingWithdrawalRequest{}.Status);
    const auto method = JsonSerializer::Deserialize<M::PaymentMethod>(R"({"Token":"  tok+/=\u00e9 "})");
    EXPECT_EQ("  tok+/=\xc3\xa9 ", method.Token);
}

TEST(WithdrawalRecordsTest, ArgumentOnlyRecordsKeepTheirConstructorsValues) {
    static_assert(!std::is_default_constructible_v<D::WithdrawalLimit>);
    static_assert(!std::is_default_constructible_v<D::ValidationResult>);
    static_assert(!std::is_default_constructible_v<D::WithdrawalInfo>);
    const D::WithdrawalLimit limit(Decimal(25));
    EXPECT_EQ(Decimal(25), limit.MaxAmount());
    // A limit without a reason gives an empty string, whereas the validation result below has an
    // empty optional.
    EXPECT_EQ("", limit.Reason());
    const D::ValidationResult valid(true);
    EXPECT_EQ(std::nullopt, valid.Reason);
    const D::WithdrawalValidation refused(false, "limit");
    EXPECT_EQ(std::optional<std::string>("limit"), refused.Reason);
    // The PayPal types set the platform themselves, so callers pass just the email, or nothing.
    EXPECT_EQ(M::PaymentPlatform::Paypal, D::PaypalWithdrawalInfo("a@b.c").Platform);
    EXPECT_EQ(M::PaymentPlatform::Paypal, D::PaypalWithdrawalRequest{}.Platform);
    // The platform is missing from the input, so the value set by the constructor must survive,
    // also for an element of a list.
    EXPECT_EQ(
        M::PaymentPlatform::Paypal,
        JsonSerializer::Deserialize<std::vector<D::PaypalWithdrawalRequest>>(R"([{"PaypalEmail":"x"}])")[0]
            .Platform);
    EXPECT_EQ(M::PaymentPlatform::Stripe, D::WithdrawalRequest(M::PaymentPlatform::Stripe).Platform);
}

TEST(WithdrawalRecordsTest, APayPalEntryOfAPayoutKeepsItsEmailBothWays) {
    D::PayoutInfo payout;
    payout.WithdrawalInfo.emplace();
    // The list holds pointers to the base type, so the writer must look at the actual type of each
    // entry or the email would be lost.
    payout.WithdrawalInfo->push_back(std::make_shared<D::PaypalWithdrawalInfo>("ada@example.com"));
    payout.WithdrawalInfo->push_back(std::make_shared<D::WithdrawalInfo>(M::PaymentPlatform::Stripe));
    const std::string written = JsonSerializer::Serialize(payout);
    // The searched text runs on into the second entry, which shows that the PayPal entry holds
    // exactly a platform and an email, in that order.
    EXPECT_NE(std::string::npos,
              written.find(R"("WithdrawalInfo":[{"Platform":1,"Email":"ada@example.com"},{"Platform":)"))
        << written;

    // The platform decides which type is created, and it must be recognised both as a number and
    // as a name.
    for (const char* platform : {"1", R"("Paypal")"}) {
        SCOPED_TRACE(platform);
        // The email comes before the platform here, so the reader cannot rely on the deciding
        // member being first. Its lower-case spelling must be accepted as well.
        const auto read = JsonSerializer::Deserialize<D::PayoutInfo>(
            std::string(R"({"WithdrawalInfo":[{"Email":"b@c.d","platform":)") + platform +
            R"(},{"Platform":2},null]})");
        ASSERT_TRUE(read.WithdrawalInfo.has_value());
        ASSERT_EQ(3u, read.WithdrawalInfo->size());
        // The cast succeeds only if the reader created the derived type, not merely a base record
        // with the right platform.
        const auto* paypal = dynamic_cast<const D::PaypalWithdrawalInfo*>((*read.WithdrawalInfo)[0].get());
        ASSERT_NE(nullptr, paypal);
        EXPECT_EQ("b@c.d", paypal->Email);
        EXPECT_EQ(nullptr, dynamic_cast<const D::PaypalWithdrawalInfo*>((*read.WithdrawalInfo)[1].get()));
        // A null entry stays in the list as a null pointer, so code that walks the list must check
        // for it.
        EXPECT_EQ(nullptr, (*read.WithdrawalInfo)[2]);
    }
}

TEST(WithdrawalRecordsTest, WinningsToCollectKeepTheirConstructionTimeWithoutACreatedMember) {
    const DateTime now(2025, 4, 4, 4, 4, 4, Platform::DateTimeKind::Utc);
    // The record takes its creation time from the clock while it is being read, so the fixed clock
    // must be in place before the call.
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    const auto read =
        JsonSerializer::Deserialize<M::UserWinningsToCollect>(R"({"Collectables":[{"TournamentId":"t"}]})");
    // Reset ahead of the assertions, because a failing ASSERT leaves the test at once and would
    // skip it.
    Platform::ClockSource::Reset();
    ASSERT_TRUE(read.Collectables.has_value());
    EXPECT_EQ(now, read.Collectables->at(0).Created);
    EXPECT_EQ("t", read.Collectables->at(0).TournamentId);
}

TEST(PaypalOrderTest, AShippingAmountAndShippingDetailsReadIntoSeparateRecords) {
    // The name "shipping" occurs twice: under the amount's breakdown it is a sum of money, and
    // directly under the unit it is a recipient with an address.
    const auto order = JsonSerializer::Deserialize<M::PaypalDtos::PaypalPurchaseDto>(R"({
        "id": "O-1", "intent": "CAPTURE", "unknown_member": {"x": 1},
        "purchase_units": [{
            "amount": {"currency_code": "USD", "value": "10.00",
                       "breakdown": {"shipping": {"currency_code": "USD", "value": "2.50"}}},
            "shipping": {"name": {"full_name": "Ann Lee"}, "address": {"country_code": "US"}},
            "payments": {"captures": [{"id": "C1", "final_capture": true,
                                       "seller_receivable_breakdown": {"paypal_fee": {"value": "0.30"}}}]}
        }]})");
    ASSERT_TRUE(order.purchase_units.has_value());
    const auto& unit = order.purchase_units->at(0);
    // Amounts are kept as text, so 10.00 retains both decimals.
    EXPECT_EQ("10.00", unit.amount->value);
    const auto& amountShipping = unit.amount->breakdown->shipping;
    EXPECT_EQ("2.50", amountShipping->value);
    // The same members exist on both shipping records, so these checks show that neither one
    // picked up the other's data.
    EXPECT_EQ(nullptr, amountShipping->name);
    EXPECT_EQ(nullptr, amountShipping->address);
    EXPECT_TRUE(unit.shipping->value.IsNull());
    EXPECT_EQ("Ann Lee", unit.shipping->name->full_name);
    EXPECT_EQ("US", unit.shipping->address->country_code);
    EXPECT_EQ("0.30", unit.payments->captures->at(0).seller_receivable_breakdown->paypal_fee->value);
    EXPECT_TRUE(unit.payments->captures->at(0).final_capture);
    const std::string written = JsonSerializer::Serialize(order);
    EXPECT_NE(std::string::npos, written.find(R"("value":"10.00")"));
    // Members that the record does not know are skipped on reading and are not carried into the
    // written text.
    EXPECT_EQ(std::string::npos, written.find("unknown_member"));
}

} // namespace
