/*
 * Carries several views of a user as JSON records: basic details, identification for analytics, a
 * short summary and a matchmaking update. They share no base, so fields such as UserName and
 * Avatar are repeated, and a change to one record does not reach the others. GameResult is
 * declared first, with its JSON names, because the matchmaking update holds one.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/Transaction.h"
#include "TGDataAccess/Models/User.h"

#include <memory>
#include <optional>
#include <string>

namespace TGDataAccess::DTOs {

// The numbers are written out so that reordering the names does not change them.
enum class GameResult : int {
    Loss = 0,
    Win = 1,
    InMoney = 2,
};
// Repeats the enumerators for JSON, so a new one has to be added here too.
JSON_ENUM(GameResult, Loss, Win, InMoney)

struct UserBasicInfoDTO {
    ::Platform::NullableString UserName;
    int Avatar = 0;
    int AvatarFrame = 0;
    ::Platform::NullableString FirstName;
    ::Platform::NullableString LastName;
    ::Platform::NullableString Email;
    ::Platform::NullableString Phone;
    int Age = 0;

    JSON_RECORD(UserBasicInfoDTO, UserName, Avatar, AvatarFrame, FirstName, LastName, Email, Phone, Age)
};

struct UserIdentificationAnalyticsDTO {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserName;
    ::Platform::NullableString PublicId;
    ::Platform::NullableString FirstName;
    ::Platform::NullableString LastName;
    ::Platform::NullableString Email;
    ::Platform::NullableRecord<::TGDataAccess::Models::Balance> Balance;
    // None stands for no known time, where a plain DateTime would hold a default date that looks
    // real.
    std::optional<::Platform::DateTime> LastActive;

    JSON_RECORD(UserIdentificationAnalyticsDTO, Id, UserName, PublicId, FirstName, LastName, Email, Balance,
                LastActive)
};

// A short summary of any user; not the framework's profile of the same name.
struct UserInfoDTO {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserName;
    int Avatar = 0;
    int AvatarFrame = 0;
    std::optional<::Platform::DateTime> LastActive;

    JSON_RECORD(UserInfoDTO, Id, UserName, Avatar, AvatarFrame, LastActive)
};

// The optional members tell "no value" apart from zero: MatchmakingPoints of 0 is a value, none is
// not.
struct UserMatchmakingUpdateDto {
    ::Platform::NullableString UserId;
    std::optional<int> MatchmakingPoints;
    std::optional<::Platform::DateTime> LastGameEndDate;
    // The member takes the enum's own name, hence the full namespace.
    std::optional<::TGDataAccess::DTOs::GameResult> GameResult;
    ::Platform::NullableRecord<::TGDataAccess::Models::GameRoomHistoryDto> GameRoomHistoryDto;
    std::optional<::Platform::Decimal> DepositSum;
    std::optional<::Platform::Decimal> WithdrawalSum;

    JSON_RECORD(UserMatchmakingUpdateDto, UserId, MatchmakingPoints, LastGameEndDate, GameResult,
                GameRoomHistoryDto, DepositSum, WithdrawalSum)
};

} // namespace TGDataAccess::DTOs
