/*
 * Builds the version request from the settings' endpoint, the platform name and the application
 * version, sends it and turns the answer into a VersionCheck. ValidateVersion starts the request;
 * success goes through ReadAnswer and failure becomes Error, and both reach the callback through
 * the base class's Report. The request's callbacks hold the service weakly, so an answer that
 * comes after the service is gone is not reported.
 */
#include "Core/Managers/VersionControl/InternalVersionControlService.h"

#include "Core/Core/PlatformUtils.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Loop/Application.h"

#include <fmt/format.h>
#include <utility>

namespace VIDazedize::Managers::VersionControl {

namespace {

// The returned views point at string literals, so they stay valid after the call. None leaves the
// switch by break and shares the final return with a value outside the listed cases.
std::string_view PlatformName() {
    switch (Core::PlatformUtils::CurrentPlatform()) {
    case Core::PlatformEnums::Platform::Android:
        return "Android";
    case Core::PlatformEnums::Platform::iOS:
        return "iOS";
    case Core::PlatformEnums::Platform::Both:
        return "Both";
    case Core::PlatformEnums::Platform::None:
        break;
    }
    return "None";
}

} // namespace

InternalVersionControlService::InternalVersionControlService(
    std::shared_ptr<Settings::VersionControlSettingsBase> settings, Platform::CancellationToken owner)
    : VersionControlService(std::move(settings)), _owner(std::move(owner)) {}

// Without settings both switches read as off, so neither popup is asked for.
bool InternalVersionControlService::IsCouldUpdateEnabled() const {
    return _settings && _settings->IsCouldUpdateEnabled;
}

bool InternalVersionControlService::IsMustUpdateEnabled() const {
    return _settings && _settings->IsMustUpdateEnabled;
}

std::string InternalVersionControlService::GetCurrentVersion() const {
    return Platform::Application::Current().version();
}

// The values go in the order platform, version, so an endpoint's placeholders must follow that
// order. Without settings the endpoint is an empty text.
std::string InternalVersionControlService::VersionUrl() const {
    const std::string endpoint = _settings ? _settings->VersionEndpoint : std::string();
    return Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress,
                           Network::FormatEndpoint(endpoint, {PlatformName(), GetCurrentVersion()}));
}

VersionCheck InternalVersionControlService::ReadAnswer(std::string_view body) {
    std::shared_ptr<VersionResponse> answer;
    try {
        answer = Platform::JsonSerializer::Deserialize<std::shared_ptr<VersionResponse>>(body);
    } catch (const std::exception&) {
        // Not the answer's JSON: as good as no answer.
        return VersionCheck::Error;
    }
    if (!answer) {
        return VersionCheck::Error;
    }
    // MustUpdate is tested first, so an answer with both flags set is MustUpdate; only CouldUpdate
    // set gives CouldUpdate, and neither gives UpToDate.
    if (answer->MustUpdate) {
        return VersionCheck::MustUpdate;
    }
    return answer->CouldUpdate ? VersionCheck::CouldUpdate : VersionCheck::UpToDate;
}

// The service must be owned by a shared_ptr, because shared_from_this throws otherwise. Register
// the callback before this call, or Report finds none and drops the result.
void InternalVersionControlService::ValidateVersion() {
    auto call = std::make_shared<Network::APICallDto>();
    call->Url = VersionUrl();
    call->RetryAmount = 3;
    call->ShowRetryPopupOnFailure = true;
    call->OwnerToken = _owner;
    std::weak_ptr<InternalVersionControlService> weak = shared_from_this();
    call->OnSuccess = [weak](const Network::ApiSuccessResult& result) {
        if (auto self = weak.lock()) {
            self->Report(ReadAnswer(result.Message));
        }
    };
    call->OnError = [weak](const Network::APIErrorResult& error) {
        // Logged before the lock, so the failure is recorded even when the service no longer
        // exists.
        Platform::Console::LogWarning(fmt::format("The version check failed ({0}): {1}",
                                                  Platform::WebRequestResultName(error.RequestResult),
                                                  Network::DescribeFailure(error)));
        if (auto self = weak.lock()) {
            self->Report(VersionCheck::Error);
        }
    };
    Network::Networking::Instance().GetWithURLAsync(std::move(call));
}

} // namespace VIDazedize::Managers::VersionControl
