/*
 * Checks three payment records through their public methods: the top-up option, the purchase
 * failure exception and the receipt text a store returns. The option tests build their records
 * with the two small helpers or from backend JSON, then ask for the bonus, the sort order, the
 * product type and the store product. Most cases sit in tables that a loop walks, with a label
 * printed on failure, so a new rule is usually one more row. No manager, bus or server is
 * involved, so the tests share no state and can run in any order.
 */
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/NativePurchaseReceipt.h"
#include "Core/Managers/Payments/TopUpService/PurchaseFailedException.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VIDazedize::Payments;
using Platform::Decimal;
using VIDazedize::Managers::Currencies::CurrencyType;
using Reason = PurchaseFailedException::PurchaseFailureReason;

namespace {

TopUpBonus B(int amount, CurrencyType type) {
    TopUpBonus bonus;
    bonus.BonusAmount = Decimal(amount);
    bonus.BonusCurrencyType = type;
    return bonus;
}

// An absent list (nullopt) and an empty list are different inputs here, and the main bonus test
// passes both. The last two parameters fill the single bonus that sits beside the list; left out,
// it is zero with no currency, which is what the "zero bonus" rows rely on.
TopUpOption Option(TopUpProvider provider, std::optional<std::vector<TopUpBonus>> bonuses, int bonus = 0,
                   CurrencyType bonusType = CurrencyType::None) {
    TopUpOption option;
    option.Id = "o";
    option.TopUpProvider = provider;
    option.Bonuses = std::move(bonuses);
    option.Bonus = Decimal(bonus);
    option.BonusCurrencyType = bonusType;
    return option;
}

} // namespace

// For the in-app store a non-empty list decides: its coins entry, else its diamonds entry, else
// zero coins; an empty or absent list gives the single bonus. For the other provider the single
// bonus wins when it is not zero, else the list's real money entry, else zero real money. So {1
// coin, 4 real money} with no single bonus yields 4 real money.
TEST(TopUpOptionTest, TheMainBonusFollowsProviderAndList) {
    struct Case {
        const char* what;
        TopUpOption option;
        // The expected amount and currency are compared separately, because a zero result still
        // has to name the right currency.
        int amount;
        CurrencyType type;
    };
    const auto store = TopUpProvider::InAppPurchase;
    const auto other = TopUpProvider::TalvirGames;
    const std::vector<Case> cases = {
        {"empty list: the single bonus",
         Option(store, std::vector<TopUpBonus>{}, 7, CurrencyType::TicketsMinor), 7,
         CurrencyType::TicketsMinor},
        {"absent list: the single bonus", Option(store, std::nullopt, 3, CurrencyType::TicketsMajor), 3,
         CurrencyType::TicketsMajor},
        {"tickets only: no coins", Option(store, std::vector{B(5, CurrencyType::TicketsMinor)}), 0,
         CurrencyType::PlayMoneyCoins},
        {"coins win over diamonds in any order",
         Option(store,
                std::vector{B(9, CurrencyType::PlayMoneyDiamonds), B(100, CurrencyType::PlayMoneyCoins)}),
         100, CurrencyType::PlayMoneyCoins},
        {"diamonds without coins", Option(store, std::vector{B(9, CurrencyType::PlayMoneyDiamonds)}), 9,
         CurrencyType::PlayMoneyDiamonds},
        {"other provider, zero bonus: real money",
         Option(other, std::vector{B(1, CurrencyType::PlayMoneyCoins), B(4, CurrencyType::RealMoney)}), 4,
         CurrencyType::RealMoney},
        {"other provider, zero bonus, no real money",
         Option(other, std::vector{B(1, CurrencyType::PlayMoneyCoins)}), 0, CurrencyType::RealMoney},
        {"other provider with a bonus: the single bonus",
         Option(other, std::vector{B(1, CurrencyType::RealMoney)}, 8, CurrencyType::PlayMoneyCoins), 8,
         CurrencyType::PlayMoneyCoins},
    };
    for (const auto& c : cases) {
        const auto bonus = c.option.GetMainCurrencyBonus();
        EXPECT_EQ(Decimal(c.amount), bonus.BonusAmount) << c.what;
        EXPECT_EQ(c.type, bonus.BonusCurrencyType) << c.what;
    }
}

// The list holds two entries of the same currency, 10 then 20, beside a single bonus of 5. The
// answer is 10: the entries are not summed, and the single bonus is not added.
TEST(TopUpOptionTest, GetBonusPrefersTheFirstListEntryOverTheSingleBonus) {
    auto option = Option(TopUpProvider::InAppPurchase,
                         std::vector{B(10, CurrencyType::TicketsMinor), B(20, CurrencyType::TicketsMinor)}, 5,
                         CurrencyType::TicketsMinor);
    EXPECT_EQ(Decimal(10), option.GetBonus(CurrencyType::TicketsMinor));
    // A currency that neither the list nor the single bonus holds gives zero, not an error.
    EXPECT_EQ(Decimal(0), option.GetBonus(CurrencyType::PlayMoneyCoins));
    // With the list absent, the same question falls through to the single bonus of 5.
    option.Bonuses.reset();
    EXPECT_EQ(Decimal(5), option.GetBonus(CurrencyType::TicketsMinor));
}

// An option without a visual layout sorts before one that has it, and two without are equal;
// otherwise the layout's index decides. Both directions of each unequal pair are checked, since a
// sort needs the comparison to be antisymmetric.
TEST(TopUpOptionTest, CompareToAndProductType) {
    TopUpOption none;
    TopUpOption first;
    first.VisualLayout = VisualLayout{};
    first.VisualLayout->Index = 1;
    // The copy must own its layout: if both options shared one, setting index 2 below would change
    // the first as well and the two would compare equal.
    TopUpOption second = first;
    second.VisualLayout->Index = 2;
    EXPECT_EQ(0, none.CompareTo(none));
    EXPECT_EQ(-1, none.CompareTo(first));
    EXPECT_EQ(1, first.CompareTo(none));
    EXPECT_EQ(-1, first.CompareTo(second));
    EXPECT_EQ(1, second.CompareTo(first));
    EXPECT_EQ(0, first.CompareTo(first));

    // Two subscription kinds fold into one store product type, so the mapping cannot be reversed.
    const std::vector<std::pair<IAPType, ProductType>> types = {
        {IAPType::Consumable, ProductType::Consumable},
        {IAPType::NonConsumable, ProductType::NonConsumable},
        {IAPType::AutoRenewableSubscription, ProductType::Subscription},
        {IAPType::NonRenewableSubscription, ProductType::Subscription}};
    for (const auto& [iap, product] : types) {
        none.IAPType = iap;
        EXPECT_EQ(product, none.GetProductType());
    }
    // The id is set because the expected error text quotes it together with the name of the
    // purchase type.
    none.Id = "swap";
    none.IAPType = IAPType::Exchange;
    try {
        (void)none.GetProductType();
        // Reached only when no exception was thrown, so a silent answer for an exchange fails the
        // test.
        ADD_FAILURE() << "an exchange has no store product type";
    } catch (const std::exception& e) {
        EXPECT_STREQ("Product type not found for ID swap. IAP type: Exchange", e.what());
    }
}

// The enums arrive as numbers: IAPType 1 reads as NonConsumable. Both store models are present,
// and the id must come from the Google one.
TEST(TopUpOptionTest, ReadsTheBackendsJsonAndTheStoreProductOfTheRunningPlatform) {
    const auto option = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<TopUpOption>(
        R"({"Id":"a","IAPType":1,"TopUpProvider":1,"Amount":4.99,"Bonuses":[{"BonusAmount":1000,"BonusCurrencyType":3}],)"
        R"("GoogleInAppPurchaseModel":{"ProductId":"zib.coins"},"AppleInAppPurchaseModel":{"ProductId":"ios.zib"},)"
        R"("FeatureUnlock":[null,{"Item1":"NoForcedAds","Item2":""}],"VisualLayout":{"Index":4}})");
    EXPECT_EQ(IAPType::NonConsumable, option.IAPType);
    // The expected amount is parsed from text, so the check demands exactly 4.99 and not a nearby
    // binary fraction.
    EXPECT_EQ(Decimal::Parse("4.99"), option.Amount);
    EXPECT_EQ(std::optional<std::string>("zib.coins"), option.InAppPurchaseId());
    ASSERT_TRUE(option.FeatureUnlock);
    // The null entry in the list is kept as an element, so code that walks FeatureUnlock has to
    // expect empty entries.
    EXPECT_EQ(2u, option.FeatureUnlock->size());
    EXPECT_EQ("InAppPurchase", option.InAppPurchaseSource());
    // A default option has no store product and names Paypal as its source.
    TopUpOption bare;
    EXPECT_FALSE(bare.InAppPurchaseId());
    EXPECT_EQ("Paypal", bare.InAppPurchaseSource());
}

// The reason is parsed from its name without regard to case. An empty or unknown name becomes
// Unknown, whose visible text is empty, so a caller showing that text must cope with having
// nothing to show.
TEST(PurchaseFailedExceptionTest, ReasonsParseIgnoringCaseAndHaveTheirTexts) {
    struct Case {
        const char* name;
        Reason reason;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"PurchasingUnavailable", Reason::PurchasingUnavailable,
         "Purchasing may be disabled in security settings."},
        {"existingpurchasepending", Reason::ExistingPurchasePending,
         "Another purchase is already in progress."},
        {"ProductUnavailable", Reason::ProductUnavailable, "The product was reported unavailable."},
        {"SIGNATUREINVALID", Reason::SignatureInvalid, "Product validation failed."},
        {"UserCancelled", Reason::UserCancelled, "Product purchase canceled."},
        {"PaymentDeclined", Reason::PaymentDeclined, "Payment declined."},
        {"DuplicateTransaction", Reason::DuplicateTransaction, "Duplicate transaction detected."},
        {"Unknown", Reason::Unknown, ""},
        {"", Reason::Unknown, ""},
        {"StoreExploded", Reason::Unknown, ""},
    };
    for (const auto& c : cases) {
        const PurchaseFailedException e(c.name, "m");
        EXPECT_EQ(c.reason, e.FailureReason()) << c.name;
        EXPECT_EQ(c.text, e.GetVisiblePurchaseFailureReason()) << c.name;
    }
    // The message prints the parsed reason's own spelling: "paymentdeclined" goes in and
    // "PaymentDeclined" comes out.
    EXPECT_STREQ("PurchaseFailedException. FailureReason: PaymentDeclined. Message: no funds",
                 PurchaseFailedException("paymentdeclined", "no funds").what());
}

// The payload is a JSON document carried as a string, so reading the outer text removes one level
// of escaping and leaves the inner document unparsed.
TEST(NativePurchaseReceiptTest, ReadsTheStoresReceiptTextAndRefusesOthersWithoutQuotingThem) {
    const auto receipt = NativePurchaseReceipt::FromReceiptText(
        R"({"Store":"GooglePlay","TransactionID":"GPA.1","Payload":"{\"x\":1}","ProductID":"ignored"})");
    EXPECT_EQ(AppStore::GooglePlay, receipt.Store);
    EXPECT_EQ("GPA.1", receipt.TransactionID);
    EXPECT_EQ(R"({"x":1})", receipt.Payload);
    EXPECT_TRUE(receipt.ProductID.empty()) << "the product comes from the store's definition, not the text";
    // In order: no text, text that is not JSON, JSON that is not an object, a transaction id of
    // the wrong type, and a missing payload. Each has to end in ArgumentException; another
    // exception type would escape the catch and fail the test.
    for (const char* bad :
         {"", "secret-token", "[]", R"({"Store":"GooglePlay","TransactionID":1,"Payload":"p"})",
          R"({"Store":"GooglePlay","TransactionID":"t"})"}) {
        try {
            (void)NativePurchaseReceipt::FromReceiptText(bad);
            ADD_FAILURE() << "read: " << bad;
        } catch (const Platform::ArgumentException& e) {
            // Receipt text must not leak into the error message; "secret-token" is the input that
            // would show it.
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos);
        }
    }
}
