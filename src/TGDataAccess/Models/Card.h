/*
 * Holds the data records of a card collecting feature: the catalogue (collections, cards, chests,
 * prizes, seasons) and what each user has gained from it. The records carry no logic and no live
 * links; they point at one another through ids or names held as text, so the code that loads them
 * must do the matching. Collections and chests are referred to by name, which means a renamed one
 * no longer matches records that hold the old name. Each record lists its own members in its JSON
 * macro, and a new member has to be added there as well.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Json/OrderedMap.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModelWithId.h"
#include "TGDataAccess/Models/CurrencyType.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models {

// Owned is zero, so the value-initialised Status{} of a new UserCard already reads as Owned.
enum class UserCardStatus : int {
    Owned = 0,
    DuplicatedRemoved = 1,
    OwnedDuplicated = 2,
};
JSON_ENUM(UserCardStatus, Owned, DuplicatedRemoved, OwnedDuplicated)

enum class UserChestStatus : int {
    // Zero again serves as the starting state: a UserChest built with no status is Available.
    Available = 0,
    Opened = 1,
};
JSON_ENUM(UserChestStatus, Available, Opened)

// A named collection of cards.
struct Talvir : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString Name;
    ::Platform::NullableString Theme;
    int Index = 0;

    JSON_RECORD_DERIVED(Talvir, ::TGDataAccess::Models::BaseModelWithId, Name, Theme, Index)
};

// Belongs to a collection through TalvirName, which holds the name and not the id.
struct Card : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString TalvirName;
    ::Platform::NullableString Name;
    int TreeIndex = 0;
    int Stars = 0;
    ::Platform::NullableString DisplayInfo;

    JSON_RECORD_DERIVED(Card, ::TGDataAccess::Models::BaseModelWithId, TalvirName, Name, TreeIndex, Stars,
                        DisplayInfo)
};

// The definition of a chest; a user's own chest is a UserChest, which refers to this one by
// ChestName.
struct Chest : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString Name;
    // Plain whole numbers; neither their count nor their sum is checked here. An unset list stays
    // distinct from an empty one.
    std::optional<std::vector<int>> StarsDropChance;
    int StarsCost = 0;

    JSON_RECORD_DERIVED(Chest, ::TGDataAccess::Models::BaseModelWithId, Name, StarsDropChance, StarsCost)
};

// Chest chances for one entry fee range in one currency. CurrencyType{} starts as None, so the
// currency must be set before the range means anything. Nothing here checks that EntryFeeMin is
// below EntryFeeMax.
struct ChestDrop : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::Decimal EntryFeeMin;
    ::Platform::Decimal EntryFeeMax;
    ::TGDataAccess::Models::CurrencyType CurrencyType{};
    ::Platform::Decimal TotalEntryFeeRequired;
    // In the order the backend sent it.
    std::optional<::Platform::OrderedMap<std::string, int>> ChestDropChance;

    JSON_RECORD_DERIVED(ChestDrop, ::TGDataAccess::Models::BaseModelWithId, EntryFeeMin, EntryFeeMax,
                        CurrencyType, TotalEntryFeeRequired, ChestDropChance)
};

// The money side of a prize. Amount has no meaning without its currency, which starts as None, and
// the direction is held in IsCredit and not in the type of the record.
struct PrizeAction {
    ::Platform::Decimal Amount;
    ::TGDataAccess::Models::CurrencyType CurrencyType{};
    // False until set, so a default action does not count as a credit.
    bool IsCredit = false;

    JSON_RECORD(PrizeAction, Amount, CurrencyType, IsCredit)
};

// Tied to a collection by TalvirName. Action is nullable, so a reader must test it before using
// the amount inside.
struct Prize : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString Name;
    int RequiredCards = 0;
    ::Platform::NullableString TalvirName;
    ::Platform::NullableRecord<::TGDataAccess::Models::PrizeAction> Action;
    ::Platform::NullableString DisplayInfo;

    JSON_RECORD_DERIVED(Prize, ::TGDataAccess::Models::BaseModelWithId, Name, RequiredCards, TalvirName,
                        Action, DisplayInfo)
};

struct Season : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString Name;
    // Both ends are optional, unlike the plain dates of the user records, so code that compares
    // them must first handle a missing start or end.
    std::optional<::Platform::DateTime> StartDate;
    std::optional<::Platform::DateTime> EndDate;

    JSON_RECORD_DERIVED(Season, ::TGDataAccess::Models::BaseModelWithId, Name, StartDate, EndDate)
};

// One card held by one user. CardId points at the card, while TalvirName repeats the collection
// name so that cards can be grouped without loading each Card.
struct UserCard : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    ::Platform::NullableString CardId;
    ::Platform::NullableString TalvirName;
    ::TGDataAccess::Models::UserCardStatus Status{};
    ::Platform::DateTime ObtainedDate;
    ::Platform::NullableString Source;
    bool New = false;

    JSON_RECORD_DERIVED(UserCard, ::TGDataAccess::Models::BaseModelWithId, UserId, CardId, TalvirName, Status,
                        ObtainedDate, Source, New)
};

// One chest held by one user, from the time it was obtained until after it is opened.
struct UserChest : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    ::Platform::NullableString ChestName;
    ::TGDataAccess::Models::UserChestStatus Status{};
    ::Platform::DateTime ObtainedDate;
    // Unset on a new record. Changing Status to Opened does not fill this in, so the code that
    // opens a chest has to set both.
    std::optional<::Platform::DateTime> OpenedDate;
    // Full copies of the cards, not ids, so later changes to a Card do not reach them. The
    // spelling is also used in the macro below; rename both together.
    std::optional<std::vector<::TGDataAccess::Models::Card>> DropedCards;

    JSON_RECORD_DERIVED(UserChest, ::TGDataAccess::Models::BaseModelWithId, UserId, ChestName, Status,
                        ObtainedDate, OpenedDate, DropedCards)
};

// Embedded in UserPrize and not a record with an id of its own, hence the plain JSON_RECORD
// without a base.
struct UserPrizeTransaction {
    ::Platform::NullableString TransactionId;
    bool IsCollected = false;

    JSON_RECORD(UserPrizeTransaction, TransactionId, IsCollected)
};

// A prize claimed by a user. Transaction may be null, so its IsCollected flag can only be read
// after a null test.
struct UserPrize : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    ::Platform::NullableString PrizeId;
    ::Platform::NullableString TalvirName;
    ::Platform::DateTime ClaimedDate;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserPrizeTransaction> Transaction;

    JSON_RECORD_DERIVED(UserPrize, ::TGDataAccess::Models::BaseModelWithId, UserId, PrizeId, TalvirName,
                        ClaimedDate, Transaction)
};

struct UserStars : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    int Stars = 0;

    JSON_RECORD_DERIVED(UserStars, ::TGDataAccess::Models::BaseModelWithId, UserId, Stars)
};

// Keeps a user's running amount for one fee range and currency, the same three members that
// ChestDrop uses to describe its range.
struct UserBuyinTotal : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;
    ::Platform::Decimal EntryFeeMin;
    ::Platform::Decimal EntryFeeMax;
    ::TGDataAccess::Models::CurrencyType CurrencyType{};
    ::Platform::Decimal Acumulator;

    JSON_RECORD_DERIVED(UserBuyinTotal, ::TGDataAccess::Models::BaseModelWithId, UserId, EntryFeeMin,
                        EntryFeeMax, CurrencyType, Acumulator)
};

// Holds only the user's id beyond what the base provides.
struct UserPrestige : ::TGDataAccess::Models::BaseModelWithId {
    ::Platform::NullableString UserId;

    JSON_RECORD_DERIVED(UserPrestige, ::TGDataAccess::Models::BaseModelWithId, UserId)
};

} // namespace TGDataAccess::Models
