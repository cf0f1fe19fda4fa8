/*
 * Plays out the consent flow from scripted values. Each call works out its outcome at once on the
 * calling thread, records it, then posts a worker job that stores the status and runs the
 * callback. The form step depends on the stored status, so the update's answer must have arrived
 * before the form is requested.
 */
#include "Platform/Sdk/ConsentSdk.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

namespace {

constexpr const char* SdkName = "ConsentSdk";

// Answers on a worker; a loop that shuts down first drops the answer.
void AnswerOnWorker(std::function<void()> answer) {
    Application::Current().PostToThreadPool(std::move(answer));
}

JsonValue Outcome(const std::optional<ConsentError>& error, ConsentStatus status) {
    JsonValue data = JsonValue::MakeObject();
    data.Append("status", ConsentStatusName(status));
    if (error) {
        data.Append("errorCode", error->ErrorCode);
        data.Append("error", error->Message);
    }
    return data;
}

} // namespace

const char* ConsentStatusName(ConsentStatus status) noexcept {
    switch (status) {
    case ConsentStatus::Unknown:
        return "Unknown";
    case ConsentStatus::NotRequired:
        return "NotRequired";
    case ConsentStatus::Required:
        return "Required";
    case ConsentStatus::Obtained:
        return "Obtained";
    }
    return "?";
}

std::shared_ptr<ConsentSdk> ConsentSdk::Current() {
    return SdkSlot<ConsentSdk, LocalConsentSdk>::Get();
}

void ConsentSdk::SetCurrent(std::shared_ptr<ConsentSdk> sdk) {
    SdkSlot<ConsentSdk, LocalConsentSdk>::Set(std::move(sdk));
}

void ConsentSdk::ResetForTests() {
    SetCurrent(nullptr);
}

void LocalConsentSdk::RequestConsentInfoUpdate(ConsentCallback onUpdated) {
    _calls.emplace_back("RequestConsentInfoUpdate");
    const auto error = _updateError;
    // A failed update leaves the status as it was.
    const auto status = error ? Status() : _regionStatus;
    SdkEventSink::Write(SdkName, "RequestConsentInfoUpdate", Outcome(error, status));
    // The job captures the shared state instead of this, so it can still run after the object is
    // destroyed.
    AnswerOnWorker([state = _state, status, error, onUpdated = std::move(onUpdated)] {
        // Stored before the callback, so a callback that reads Status() sees the new value.
        state->status.store(status);
        if (onUpdated) {
            onUpdated(error);
        }
    });
}

void LocalConsentSdk::LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) {
    _calls.emplace_back("LoadAndShowConsentFormIfRequired");
    const bool required = Status() == ConsentStatus::Required;
    // Stays true once a form has been shown; a scripted form error doesn't count as showing it.
    _formShown = _formShown || (required && !_formError);
    const auto error = required ? _formError : std::nullopt;
    // Only a form shown without error moves the status on. Required becomes _afterForm, Required
    // with a form error stays Required, and NotRequired passes through with no error even if one
    // is scripted.
    const auto status = required && !error ? _afterForm : Status();
    SdkEventSink::Write(SdkName, "LoadAndShowConsentFormIfRequired", Outcome(error, status));
    AnswerOnWorker([state = _state, status, error, onDismissed = std::move(onDismissed)] {
        state->status.store(status);
        if (onDismissed) {
            onDismissed(error);
        }
    });
}

} // namespace Platform
