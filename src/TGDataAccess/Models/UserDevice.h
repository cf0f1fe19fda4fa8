#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/TimeSpan.h"
#include "TGDataAccess/Models/BaseModel.h"
#include "TGDataAccess/Models/GameRoom.h"

#include <memory>
#include <optional>
#include <string>

namespace TGDataAccess::Models {

struct PlayFabEnvironment {
    std::string Vertical;
    std::string Cloud;
    std::string Application;
    std::string Commit;

    JSON_RECORD(PlayFabEnvironment, Vertical, Cloud, Application, Commit)
};

struct PlayerLocation {
    std::string IP;
    int ContinentCode = 0;
    std::string Continent;
    int CountryCode = 0;
    std::string Country;
    std::string City;
    double Latitude = 0;
    double Longitude = 0;

    JSON_RECORD(PlayerLocation, IP, ContinentCode, Continent, CountryCode, Country, City, Latitude, Longitude)
};

// The device and app properties reported with a device-information event.
struct DeviceInfo {
    std::string ProductName;
    std::string ProductBundle;
    std::string Version;
    std::string Company;
    std::string Platform;
    bool GraphicsMultiThreaded = false;
    std::string GraphicsType;
    std::string DataPath;
    std::string PersistentDataPath;
    std::string StreamingAssetsPath;
    int TargetFrameRate = 0;
    std::string EngineVersion;
    bool RunInBackground = false;
    std::string DeviceModel;
    std::string DeviceType;
    std::string DeviceUniqueId;
    std::string OperatingSystem;
    int GraphicsDeviceId = 0;
    std::string GraphicsDeviceName;
    int GraphicsMemorySize = 0;
    int GraphicsShaderLevel = 0;
    int SystemMemorySize = 0;
    int ProcessorCount = 0;
    int ProcessorFrequency = 0;
    std::string ProcessorType;
    bool SupportsAccelerometer = false;
    bool SupportsGyroscope = false;
    bool SupportsLocationService = false;
    std::string PlayerIP;
    std::shared_ptr<::TGDataAccess::Models::PlayerLocation> PlayerLocation;
    std::string UserAgent;

    JSON_RECORD(DeviceInfo, ProductName, ProductBundle, Version, Company, Platform, GraphicsMultiThreaded,
                GraphicsType, DataPath, PersistentDataPath, StreamingAssetsPath, TargetFrameRate,
                EngineVersion, RunInBackground, DeviceModel, DeviceType, DeviceUniqueId, OperatingSystem,
                GraphicsDeviceId, GraphicsDeviceName, GraphicsMemorySize, GraphicsShaderLevel,
                SystemMemorySize, ProcessorCount, ProcessorFrequency, ProcessorType, SupportsAccelerometer,
                SupportsGyroscope, SupportsLocationService, PlayerIP, PlayerLocation, UserAgent)
};

// A device-information event as the hosted game-backend service records it.
struct PlayFabDeviceInfo {
    std::string EventName;
    std::shared_ptr<::TGDataAccess::Models::DeviceInfo> DeviceInfo;
    std::string EventNamespace;
    std::string EntityType;
    std::string Source;
    std::string TitleId;
    std::string EntityId;
    std::string EventId;
    std::string SourceType;
    ::Platform::DateTime Timestamp;
    std::shared_ptr<::TGDataAccess::Models::PlayFabEnvironment> PlayFabEnvironment;

    JSON_RECORD(PlayFabDeviceInfo, EventName, DeviceInfo, EventNamespace, EntityType, Source, TitleId,
                EntityId, EventId, SourceType, Timestamp, PlayFabEnvironment)
};

// A user profile per device; each new one gets a fresh random token.
struct UserProfile {
    std::string Id;
    std::string ProfileName;
    std::string InternalToken = NewInternalToken();
    std::string Salt;
    std::string Country;
    std::string Region;
    std::string City;
    std::string Ip;

    static std::string NewInternalToken();

    JSON_RECORD(UserProfile, Id, ProfileName, InternalToken, Salt, Country, Region, City, Ip)
};

// One device of one user.
struct UserDevice : ::TGDataAccess::Models::BaseModel {
    std::string Id;
    std::string UserId;
    std::string DeviceId;
    std::shared_ptr<::TGDataAccess::Models::PlayFabDeviceInfo> PlayFabDeviceInfo;
    std::shared_ptr<::TGDataAccess::Models::UserProfile> UserProfile;
    std::string DeviceOS;

    JSON_RECORD_DERIVED(UserDevice, ::TGDataAccess::Models::BaseModel, Id, UserId, DeviceId,
                        PlayFabDeviceInfo, UserProfile, DeviceOS)
};

struct UserGameSuspicion {
    std::string Id;
    std::string UserId;
    std::string GameRoomId;
    int SuspicionScore = 0;
    std::shared_ptr<::TGDataAccess::Models::GameValidation> GameValidation;
    ::Platform::DateTime SuspicionComputeDate;
    std::string GameValidationtDto;

    JSON_RECORD(UserGameSuspicion, Id, UserId, GameRoomId, SuspicionScore, GameValidation,
                SuspicionComputeDate, GameValidationtDto)
};

// A place as the backend resolves it from an IP address.
struct GeoData {
    std::string IP;
    std::string CountryCode;
    std::string CountryName;
    std::string CountryRegionCode;
    std::string CountryRegionName;
    std::string PostalCode;
    std::string CityCode;
    std::string TimeZone;
    std::optional<::Platform::TimeSpan> BaseUtcOffset;

    JSON_RECORD(GeoData, IP, CountryCode, CountryName, CountryRegionCode, CountryRegionName, PostalCode,
                CityCode, TimeZone, BaseUtcOffset)
};

} // namespace TGDataAccess::Models
