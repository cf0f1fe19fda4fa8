#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The operating system's app-tracking authorisation vocabulary.
enum class TrackingAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

// App-tracking transparency. On this platform (an Android device) no prompt exists: the status reads as
// NotDetermined and a request answers Authorized at once, on the calling thread. Main thread only.
class TrackingTransparency {
public:
    virtual ~TrackingTransparency() = default;

    virtual TrackingAuthorizationStatus Status() const = 0;
    virtual void RequestAuthorization(std::function<void(TrackingAuthorizationStatus)> onAnswer) = 0;

    // The service the game uses: the one set, else (made on first use) a LocalTrackingTransparency.
    static std::shared_ptr<TrackingTransparency> Current();
    static void SetCurrent(std::shared_ptr<TrackingTransparency> service);
    static void ResetForTests();
};

// The device's behaviour, with its calls recorded and written to the SDK event sink.
class LocalTrackingTransparency : public TrackingTransparency {
public:
    TrackingAuthorizationStatus Status() const override;
    void RequestAuthorization(std::function<void(TrackingAuthorizationStatus)> onAnswer) override;

    // Calls by name, in order ("Status", "RequestAuthorization").
    const std::vector<std::string>& Calls() const noexcept { return _calls; }

private:
    mutable std::vector<std::string> _calls;
};

} // namespace Platform
