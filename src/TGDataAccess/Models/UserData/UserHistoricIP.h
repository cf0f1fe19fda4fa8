/*
 * Records where users connect from, seen from three sides: the IPs of one user, the IPs shared by
 * several users, and the places and dates behind a suspicious-country record. The shared and
 * suspicious records each hold an optional list of smaller entries, which must be tested before
 * use. Dates default to the current UTC time at construction.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/NullableString.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/UserDevice.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TGDataAccess::Models::UserData {

// An IP a user came from. Built only from the user, IP and place.
struct UserHistoricIP : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserId;
    ::Platform::NullableString IP;
    ::Platform::NullableString Country;
    ::Platform::NullableString City;

    UserHistoricIP(std::string userId, std::string ip, std::string country, std::string city);

private:
    // Gives JsonAccess the private default constructor below; other code has to name the user, IP
    // and place.
    friend struct ::Platform::JsonAccess;
    UserHistoricIP() = default;

public:
    JSON_RECORD_DERIVED(UserHistoricIP, ::TGDataAccess::Models::BaseModel, Id, UserId, IP, Country, City)
};

struct UserSharedIPDto {
    ::Platform::NullableString IP;
    // Stored apart from UserIds and not computed from its size, so the two have to be set
    // together.
    int Count = 0;
    std::optional<std::vector<std::string>> UserIds;

    JSON_RECORD(UserSharedIPDto, IP, Count, UserIds)
};

// The IPs several users came from, on one date.
struct UserSharedIP : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::DateTime Date = ::Platform::DateTime::UtcNow();
    // An absent list differs from an empty one. Date above is taken when the object is built, so a
    // record made for an earlier day needs it overwritten.
    std::optional<std::vector<::TGDataAccess::Models::UserData::UserSharedIPDto>> SharedIps;

    JSON_RECORD_DERIVED(UserSharedIP, ::TGDataAccess::Models::BaseModel, Id, Date, SharedIps)
};

// One sighting of a place. Date starts as the time of construction, not the time of the visit, so
// set it when recording a past one.
struct LocationDate {
    ::Platform::NullableRecord<::TGDataAccess::Models::GeoData> GeoData;
    ::Platform::DateTime Date = ::Platform::DateTime::UtcNow();

    JSON_RECORD(LocationDate, GeoData, Date)
};

struct UserSuspiciousCountry : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    // Pairs each place with its date, which keeps several places at different times apart.
    std::optional<std::vector<::TGDataAccess::Models::UserData::LocationDate>> LocationDates;

    JSON_RECORD_DERIVED(UserSuspiciousCountry, ::TGDataAccess::Models::BaseModel, Id, LocationDates)
};

} // namespace TGDataAccess::Models::UserData
