/*
 * Describes a user's money: what is held in each currency, and the ledger entries that record
 * changes. A Balance has one nullable Currency record per supported currency, and a Transaction
 * can carry the Currency from before and after it as well as an AmountBreakdown. The cause of a
 * Transaction is spread over Reason, GameReason and BankReason, which start as NotSet. Records
 * that may be missing sit in NullableRecord, so a reader has to test them before use.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/CurrencyType.h"
#include "TGDataAccess/Models/PaymentPlatform.h"

#include <memory>
#include <string>

namespace TGDataAccess::Models {

// Covers more than currencies: XPPercentage and XPPoints have no member in Balance. The numbers
// jump from 4 to 31, so they can't serve as array indexes or be checked as one range.
enum class RewardPayoutType : int {
    PlayMoneyDiamonds = 0,
    RealMoney = 1,
    XPPercentage = 2,
    XPPoints = 3,
    PlayMoneyCoins = 4,
    TicketsMajor = 31,
    TicketsMinor = 32,
};
// Repeats the enumerators by name, apart from the enum itself; a value added above has to be added
// here as well. The same goes for the other enums in this header.
JSON_ENUM(RewardPayoutType, PlayMoneyDiamonds, RealMoney, XPPercentage, XPPoints, PlayMoneyCoins,
          TicketsMajor, TicketsMinor)

enum class TransactionType : int {
    // The starting value of Transaction::Type, so an entry that was never filled in counts as
    // neither a debit nor a credit.
    NotSet = 0,
    Debit = 1,
    Credit = 2,
};
JSON_ENUM(TransactionType, NotSet, Debit, Credit)

enum class TransactionReason : int {
    // Game and Bank each have a finer enum below. Transaction stores the three reasons as separate
    // fields and nothing in it ties them together, so code that sets Reason must also set the
    // matching detail.
    NotSet = 0,
    Game = 1,
    Bank = 2,
};
JSON_ENUM(TransactionReason, NotSet, Game, Bank)

enum class TransactionGameReason : int {
    NotSet = 0,
    PayHouse = 1,
    PayPlayer = 2,
    EntryFee = 3,
    XpLvlReward = 4,
    Reward = 5,
    TournamentWinnings = 6,
    CCPrize = 7,
    DailyMission = 8,
    FriendReferral = 9,
    WatchAd = 10,
    AdEntryFee = 11,
    JourneyWinnings = 12,
    Puzzle = 13,
    RewardAdWatched = 14,
    League = 15,
};
JSON_ENUM(TransactionGameReason, NotSet, PayHouse, PayPlayer, EntryFee, XpLvlReward, Reward,
          TournamentWinnings, CCPrize, DailyMission, FriendReferral, WatchAd, AdEntryFee, JourneyWinnings,
          Puzzle, RewardAdWatched, League)

enum class TransactionBankReason : int {
    NotSet = 0,
    CashForfeit = 1,
    Withdrawal = 2,
    Purchase = 3,
    PurchaseBonus = 4,
    FreeChainOffer = 5,
    InAppPurchase = 6,
};
JSON_ENUM(TransactionBankReason, NotSet, CashForfeit, Withdrawal, Purchase, PurchaseBonus, FreeChainOffer,
          InAppPurchase)

enum class TransactionStatus : int {
    // The one negative status. The numbers don't follow progress: RolledBack (5) and AdminRejected
    // (8) are both above Finalized (3), so a test such as "at least Finalized" would also accept
    // them. Compare with named values instead.
    Locked = -1,
    NotSet = 0,
    Pending = 1,
    Confirmed = 2,
    Finalized = 3,
    ProcessedForBalance = 4,
    RolledBack = 5,
    PendingAdminApproval = 6,
    AdminApproved = 7,
    AdminRejected = 8,
    RolledBackFinalized = 9,
    PendingPlayerCollection = 10,
};
JSON_ENUM(TransactionStatus, Locked, NotSet, Pending, Confirmed, Finalized, ProcessedForBalance, RolledBack,
          PendingAdminApproval, AdminApproved, AdminRejected, RolledBackFinalized, PendingPlayerCollection)

// One balance of one currency.
struct Currency {
    ::Platform::Decimal Balance;
    ::Platform::Decimal Credits;
    ::TGDataAccess::Models::CurrencyType CurrencyType = ::TGDataAccess::Models::CurrencyType::RealMoney;
    ::Platform::Decimal CreditsBorrowed;

    // The member CurrencyType bears the name of its own type, so the type is written with its full
    // namespace; with the short name, that name would change its meaning inside the struct, which
    // C++ does not allow. The same pattern recurs in later records.
    JSON_RECORD(Currency, Balance, Credits, CurrencyType, CreditsBorrowed)
};

// A user's balances, one per currency.
struct Balance {
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> RealMoney;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> PlayMoneyDiamonds;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> PlayMoneyCoins;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> TicketsMajor;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> TicketsMinor;

    // The balance of that currency; nothing for a currency without a member here, or one that is null.
    const Currency* GetByType(CurrencyType type) const;
    // Replaces that currency's balance; a currency without a member here changes nothing.
    void UpdateByType(CurrencyType type, ::Platform::NullableRecord<Currency> currency);

    // A further currency needs a member, a place in this list and a case in Slot in
    // Transaction.cpp. Without the case, GetByType returns null for it and UpdateByType drops the
    // new value with no sign to the caller.
    JSON_RECORD(Balance, RealMoney, PlayMoneyDiamonds, PlayMoneyCoins, TicketsMajor, TicketsMinor)
};

// How an amount splits over the balances. Built only from its five values.
struct AmountBreakdown {
    ::Platform::Decimal RealMoneyAmount;
    ::Platform::Decimal RealMoneyCreditAmount;
    ::Platform::Decimal PlayMoneyDiamondsAmount;
    ::Platform::Decimal PlayMoneyCoinsAmount;
    ::Platform::Decimal CreditsBorrowed;

    AmountBreakdown(::Platform::Decimal realMoneyAmount, ::Platform::Decimal realMoneyCreditAmount,
                    ::Platform::Decimal playMoneyDiamondsAmount, ::Platform::Decimal playMoneyCoinsAmount,
                    ::Platform::Decimal creditsBorrowed);

private:
    // Lets JsonAccess reach the private default constructor, while other code has to supply all
    // five amounts.
    friend struct ::Platform::JsonAccess;
    // Has to be declared, because the constructor above stops the compiler from supplying one. As
    // it is private, a struct with a plain AmountBreakdown member would lose its own default
    // constructor; Transaction wraps the member in NullableRecord.
    AmountBreakdown() = default;

public:
    JSON_RECORD(AmountBreakdown, RealMoneyAmount, RealMoneyCreditAmount, PlayMoneyDiamondsAmount,
                PlayMoneyCoinsAmount, CreditsBorrowed)
};

// One entry of the money ledger.
struct Transaction : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserId;
    ::Platform::NullableString Descriptions;
    ::Platform::Decimal Amount;
    ::Platform::NullableRecord<::TGDataAccess::Models::AmountBreakdown> AmountBreakdown;
    ::TGDataAccess::Models::CurrencyType CurrencyType = ::TGDataAccess::Models::CurrencyType::RealMoney;
    // Separate from Type, whose enum also has a Credit value; setting one does not set the other.
    bool IsCredit = false;
    bool ForceCredit = false;
    bool AvoidBorrowedCredits = false;
    ::TGDataAccess::Models::TransactionType Type = ::TGDataAccess::Models::TransactionType::NotSet;
    ::TGDataAccess::Models::TransactionReason Reason = ::TGDataAccess::Models::TransactionReason::NotSet;
    ::TGDataAccess::Models::TransactionGameReason GameReason =
        ::TGDataAccess::Models::TransactionGameReason::NotSet;
    ::TGDataAccess::Models::TransactionBankReason BankReason =
        ::TGDataAccess::Models::TransactionBankReason::NotSet;
    ::TGDataAccess::Models::TransactionStatus Status = ::TGDataAccess::Models::TransactionStatus::NotSet;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> BalanceBeforeTransaction;
    ::Platform::NullableRecord<::TGDataAccess::Models::Currency> BalanceAfterTransaction;
    ::Platform::NullableString GameRoomId;
    ::Platform::NullableString TournamentId;
    ::Platform::NullableString WithdrawalId;
    ::Platform::NullableString ExternalPlatformTransactionId;
    ::TGDataAccess::Models::PaymentPlatform ExternalPaymentPlatform =
        ::TGDataAccess::Models::PaymentPlatform::None;
    ::Platform::NullableString TopUpSettingId;
    ::Platform::NullableString ETag;

    // Goes with JSON_DEFINE_COPIES(Transaction) in Transaction.cpp; the two are added or removed
    // together.
    JSON_COPIES(Transaction)

    JSON_RECORD_DERIVED(Transaction, ::TGDataAccess::Models::BaseModel, Id, UserId, Descriptions, Amount,
                        AmountBreakdown, CurrencyType, IsCredit, ForceCredit, AvoidBorrowedCredits, Type,
                        Reason, GameReason, BankReason, Status, BalanceBeforeTransaction,
                        BalanceAfterTransaction, GameRoomId, TournamentId, WithdrawalId,
                        ExternalPlatformTransactionId, ExternalPaymentPlatform, TopUpSettingId, ETag)
};

} // namespace TGDataAccess::Models
