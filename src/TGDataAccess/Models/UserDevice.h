/*
 * Describes a user's device and what was reported about it. The records nest: a UserDevice can
 * hold a PlayFabDeviceInfo event, which can hold a DeviceInfo, which in turn can hold a
 * PlayerLocation. Each of these links is nullable, so code that walks down the chain has to test
 * every step. GeoData is a second, separate form of place, which the user and IP records use.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/NullableString.h"
#include "Platform/Runtime/TimeSpan.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/GameRoom.h"

#include <memory>
#include <optional>
#include <string>

namespace TGDataAccess::Models {

// Belongs to a PlayFabDeviceInfo event and holds four independent, nullable strings.
struct PlayFabEnvironment {
    ::Platform::NullableString Vertical;
    ::Platform::NullableString Cloud;
    ::Platform::NullableString Application;
    ::Platform::NullableString Commit;

    JSON_RECORD(PlayFabEnvironment, Vertical, Cloud, Application, Commit)
};

// The place reported inside a DeviceInfo. It differs from GeoData, which has a time zone and
// postal code but no coordinates.
struct PlayerLocation {
    ::Platform::NullableString IP;
    // Continent and country codes are numbers here, next to the names as text;
    // GeoData::CountryCode is a string, so the two cannot be compared directly.
    int ContinentCode = 0;
    ::Platform::NullableString Continent;
    int CountryCode = 0;
    ::Platform::NullableString Country;
    ::Platform::NullableString City;
    // Both coordinates start at 0, which is also a real position, so a missing location cannot be
    // told from the numbers alone.
    double Latitude = 0;
    double Longitude = 0;

    JSON_RECORD(PlayerLocation, IP, ContinentCode, Continent, CountryCode, Country, City, Latitude, Longitude)
};

// The device and app properties reported with a device-information event.
struct DeviceInfo {
    ::Platform::NullableString ProductName;
    ::Platform::NullableString ProductBundle;
    ::Platform::NullableString Version;
    ::Platform::NullableString Company;
    ::Platform::NullableString Platform;
    // The flags and numbers in this record are plain values that start as false or 0. Unlike the
    // nullable strings, they cannot show whether the device reported them.
    bool GraphicsMultiThreaded = false;
    ::Platform::NullableString GraphicsType;
    ::Platform::NullableString DataPath;
    ::Platform::NullableString PersistentDataPath;
    ::Platform::NullableString StreamingAssetsPath;
    int TargetFrameRate = 0;
    ::Platform::NullableString EngineVersion;
    bool RunInBackground = false;
    ::Platform::NullableString DeviceModel;
    ::Platform::NullableString DeviceType;
    ::Platform::NullableString DeviceUniqueId;
    ::Platform::NullableString OperatingSystem;
    int GraphicsDeviceId = 0;
    ::Platform::NullableString GraphicsDeviceName;
    // The sizes are bare integers with no unit in the type, so code that sets or compares them has
    // to agree on one.
    int GraphicsMemorySize = 0;
    int GraphicsShaderLevel = 0;
    int SystemMemorySize = 0;
    int ProcessorCount = 0;
    int ProcessorFrequency = 0;
    ::Platform::NullableString ProcessorType;
    bool SupportsAccelerometer = false;
    bool SupportsGyroscope = false;
    bool SupportsLocationService = false;
    ::Platform::NullableString PlayerIP;
    ::Platform::NullableRecord<::TGDataAccess::Models::PlayerLocation> PlayerLocation;
    ::Platform::NullableString UserAgent;

    // The list gives both PlayerIP and PlayerLocation, which has an IP of its own; the two are
    // stored separately and may differ.
    JSON_RECORD(DeviceInfo, ProductName, ProductBundle, Version, Company, Platform, GraphicsMultiThreaded,
                GraphicsType, DataPath, PersistentDataPath, StreamingAssetsPath, TargetFrameRate,
                EngineVersion, RunInBackground, DeviceModel, DeviceType, DeviceUniqueId, OperatingSystem,
                GraphicsDeviceId, GraphicsDeviceName, GraphicsMemorySize, GraphicsShaderLevel,
                SystemMemorySize, ProcessorCount, ProcessorFrequency, ProcessorType, SupportsAccelerometer,
                SupportsGyroscope, SupportsLocationService, PlayerIP, PlayerLocation, UserAgent)
};

// A device-information event as the hosted game-backend service records it.
struct PlayFabDeviceInfo {
    ::Platform::NullableString EventName;
    ::Platform::NullableRecord<::TGDataAccess::Models::DeviceInfo> DeviceInfo;
    ::Platform::NullableString EventNamespace;
    ::Platform::NullableString EntityType;
    ::Platform::NullableString Source;
    ::Platform::NullableString TitleId;
    ::Platform::NullableString EntityId;
    ::Platform::NullableString EventId;
    ::Platform::NullableString SourceType;
    ::Platform::DateTime Timestamp;
    ::Platform::NullableRecord<::TGDataAccess::Models::PlayFabEnvironment> PlayFabEnvironment;

    // Timestamp is a plain DateTime, whereas DeviceInfo and PlayFabEnvironment may be null, so an
    // event can have a time without any device details.
    JSON_RECORD(PlayFabDeviceInfo, EventName, DeviceInfo, EventNamespace, EntityType, Source, TitleId,
                EntityId, EventId, SourceType, Timestamp, PlayFabEnvironment)
};

// A user profile per device; each new one gets a fresh random token.
struct UserProfile {
    ::Platform::NullableString Id;
    ::Platform::NullableString ProfileName;
    ::Platform::NullableString InternalToken = NewInternalToken();
    ::Platform::NullableString Salt;
    ::Platform::NullableString Country;
    ::Platform::NullableString Region;
    ::Platform::NullableString City;
    ::Platform::NullableString Ip;

    // Static, so the initialiser of InternalToken can call it while the object is still being
    // built. That initialiser runs for a newly built profile and not for a plain copy, which keeps
    // the token of its source.
    static std::string NewInternalToken();

    JSON_RECORD(UserProfile, Id, ProfileName, InternalToken, Salt, Country, Region, City, Ip)
};

// One device of one user.
struct UserDevice : ::TGDataAccess::Models::BaseModel {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserId;
    ::Platform::NullableString DeviceId;
    ::Platform::NullableRecord<::TGDataAccess::Models::PlayFabDeviceInfo> PlayFabDeviceInfo;
    ::Platform::NullableRecord<::TGDataAccess::Models::UserProfile> UserProfile;
    ::Platform::NullableString DeviceOS;

    // Goes with JSON_DEFINE_COPIES(UserDevice) in UserDevice.cpp; of the records in this header,
    // it is the one that has this pair.
    JSON_COPIES(UserDevice)

    JSON_RECORD_DERIVED(UserDevice, ::TGDataAccess::Models::BaseModel, Id, UserId, DeviceId,
                        PlayFabDeviceInfo, UserProfile, DeviceOS)
};

// Links a suspicion score to one user and one game room, with the validation behind it.
struct UserGameSuspicion {
    ::Platform::NullableString Id;
    ::Platform::NullableString UserId;
    ::Platform::NullableString GameRoomId;
    // Starts at 0, so a score of 0 does not show by itself whether it was computed.
    int SuspicionScore = 0;
    ::Platform::NullableRecord<::TGDataAccess::Models::GameValidation> GameValidation;
    ::Platform::DateTime SuspicionComputeDate;
    ::Platform::NullableString GameValidationtDto;

    // GameValidation is a structured record and GameValidationtDto a string; they are filled
    // separately, and either can be null while the other is set.
    JSON_RECORD(UserGameSuspicion, Id, UserId, GameRoomId, SuspicionScore, GameValidation,
                SuspicionComputeDate, GameValidationtDto)
};

// A place as the backend resolves it from an IP address.
struct GeoData {
    ::Platform::NullableString IP;
    ::Platform::NullableString CountryCode;
    ::Platform::NullableString CountryName;
    ::Platform::NullableString CountryRegionCode;
    ::Platform::NullableString CountryRegionName;
    ::Platform::NullableString PostalCode;
    ::Platform::NullableString CityCode;
    ::Platform::NullableString TimeZone;
    // Optional because zero is a valid offset, that of UTC itself; an unknown offset must not look
    // like one. A place west of UTC has a negative value.
    std::optional<::Platform::TimeSpan> BaseUtcOffset;

    JSON_RECORD(GeoData, IP, CountryCode, CountryName, CountryRegionCode, CountryRegionName, PostalCode,
                CityCode, TimeZone, BaseUtcOffset)
};

} // namespace TGDataAccess::Models
