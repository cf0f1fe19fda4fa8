/*
 * Keeps the process's one review prompt in an SdkSlot and implements the local one. Both steps of
 * the flow take the same path: record the call, settle the outcome from the scripted errors, write
 * it to the event sink, then post the answer to the main thread. The info answered by the first
 * step is what the second step needs to succeed.
 */
#include "Platform/Sdk/ReviewPrompt.h"

#include "Platform/Json/JsonValue.h"
#include "Platform/Loop/Application.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

namespace {

// Success gives an empty object; "errorCode" is present only on failure.
JsonValue Outcome(const std::optional<int>& error) {
    JsonValue data = JsonValue::MakeObject();
    if (error) {
        data.Append("errorCode", *error);
    }
    return data;
}

} // namespace

std::shared_ptr<ReviewPrompt> ReviewPrompt::Current() {
    return SdkSlot<ReviewPrompt, LocalReviewPrompt>::Get();
}

void ReviewPrompt::SetCurrent(std::shared_ptr<ReviewPrompt> prompt) {
    SdkSlot<ReviewPrompt, LocalReviewPrompt>::Set(std::move(prompt));
}

void ReviewPrompt::ResetForTests() {
    SetCurrent(nullptr);
}

void LocalReviewPrompt::RequestReviewFlow(std::function<void(std::optional<int>, ReviewInfo)> answer) {
    _calls.emplace_back("RequestReviewFlow");
    // Copied now, so a later ScriptRequestError cannot change an answer already queued, and the
    // lambda needs no `this`.
    const auto error = _requestError;
    SdkEventSink::Write(SinkName, "RequestReviewFlow", Outcome(error));
    Application::Current().PostToMainThread([answer = std::move(answer), error] {
        if (answer) {
            answer(error, error ? ReviewInfo{} : ReviewInfo{"review-info"});
        }
    });
}

void LocalReviewPrompt::LaunchReviewFlow(const ReviewInfo& info,
                                         std::function<void(std::optional<int>)> answer) {
    _calls.emplace_back("LaunchReviewFlow");
    // An empty token, as a failed request answers, gives -1 whatever error was scripted.
    const auto error = info.Token.empty() ? std::optional<int>(-1) : _launchError;
    _launched += error ? 0 : 1;
    SdkEventSink::Write(SinkName, "LaunchReviewFlow", Outcome(error));
    Application::Current().PostToMainThread([answer = std::move(answer), error] {
        if (answer) {
            answer(error);
        }
    });
}

} // namespace Platform
