#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

enum class LocationServiceStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

struct LocationReading {
    double Latitude = 0;
    double Longitude = 0;
};

// The engine's location service: start, stop, its status and the last reading. Main thread only.
class LocationService {
public:
    virtual ~LocationService() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    virtual LocationServiceStatus Status() = 0;
    virtual LocationReading LastReading() = 0;

    // The service the game uses: the one set, else (made on first use) a LocalLocationService.
    static std::shared_ptr<LocationService> Current();
    static void SetCurrent(std::shared_ptr<LocationService> service);
    static void ResetForTests();
};

// The stand-in: after Start it stays initialising for the scripted number of frames (of the application's
// frame count), then runs (or fails, as scripted); Stop stops it. Records its calls.
class LocalLocationService : public LocationService {
public:
    void Start() override;
    void Stop() override;
    LocationServiceStatus Status() override;
    LocationReading LastReading() override { return _reading; }

    // --- test hooks
    void ScriptInitialisingFrames(long long frames) { _initialisingFrames = frames; }
    void ScriptFails(bool fails) { _fails = fails; }
    void ScriptReading(LocationReading reading) { _reading = reading; }
    const std::vector<std::string>& Calls() const noexcept { return _calls; }

private:
    std::vector<std::string> _calls;
    long long _initialisingFrames = 1;
    long long _startFrame = 0;
    bool _started = false;
    bool _fails = false;
    LocationReading _reading{51.5074, -0.1278};
};

// The native permission plug-in as it is on this platform: it knows no permission (status 255 for every
// type), a request fails at once (the failure callback, with the type's number as text, before the call
// returns), and opening the settings does nothing.
class PermissionPlugin {
public:
    static constexpr int UnknownPermissionStatus = 255;

    static int GetPermissionStatus(int permissionType);
    static void RequestPermission(int permissionType,
                                  const std::function<void(const std::string&)>& onAuthorized,
                                  const std::function<void(const std::string&)>& onFailed);
    static void OpenSettings();
};

} // namespace Platform
