#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// The SDK's consent status values.
enum class ConsentStatus { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3 };
const char* ConsentStatusName(ConsentStatus status) noexcept;

struct ConsentError {
    int ErrorCode = 0;
    std::string Message;
};

using ConsentCallback = std::function<void(const std::optional<ConsentError>&)>;

// The privacy-consent SDK: update the consent information, the current status, and the consent form.
//
// Threads: called on the main thread. Both callbacks come on a worker thread, as the SDK's may, once the
// call has returned; a caller moves them to the main thread before they touch its state. Status() may be
// read from any thread.
class ConsentSdk {
public:
    virtual ~ConsentSdk() = default;

    // With the SDK's default request parameters.
    virtual void RequestConsentInfoUpdate(ConsentCallback onUpdated) = 0;
    virtual ConsentStatus Status() const = 0;
    // Shows the form when consent is required; the callback comes when it is dismissed or was not needed.
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) = 0;

    // The SDK the game uses: the one set, else (made on first use) a LocalConsentSdk.
    static std::shared_ptr<ConsentSdk> Current();
    static void SetCurrent(std::shared_ptr<ConsentSdk> sdk);
    static void ResetForTests();
};

// The stand-in in the SDK's test mode: the player is outside the consent region (NotRequired) unless a
// test scripts Required, with the status the form leaves (Obtained by default) or a form error, or an
// update error. It records its calls and writes each to the SDK event sink.
class LocalConsentSdk : public ConsentSdk {
public:
    void RequestConsentInfoUpdate(ConsentCallback onUpdated) override;
    ConsentStatus Status() const override { return _state->status.load(); }
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;

    // --- test hooks
    void ScriptRequired(ConsentStatus afterForm = ConsentStatus::Obtained) {
        _regionStatus = ConsentStatus::Required;
        _afterForm = afterForm;
    }
    void ScriptUpdateError(ConsentError error) { _updateError = std::move(error); }
    void ScriptFormError(ConsentError error) { _formError = std::move(error); }
    // Calls by name, in order ("RequestConsentInfoUpdate", "LoadAndShowConsentFormIfRequired").
    const std::vector<std::string>& Calls() const noexcept { return _calls; }
    bool FormShown() const noexcept { return _formShown; }

private:
    // Shared with the worker that answers, which may outlive this object.
    struct State {
        std::atomic<ConsentStatus> status{ConsentStatus::Unknown};
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
    ConsentStatus _regionStatus = ConsentStatus::NotRequired;
    ConsentStatus _afterForm = ConsentStatus::Obtained;
    std::optional<ConsentError> _updateError;
    std::optional<ConsentError> _formError;
    std::vector<std::string> _calls;
    bool _formShown = false;
};

} // namespace Platform
