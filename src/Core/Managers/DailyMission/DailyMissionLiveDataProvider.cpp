/*
 * Sends the daily-mission requests to the backend over HTTP and turns the answers into calls on
 * the dto the caller passed in. The state load is a GET whose body is parsed inside the success
 * callback; both claims share one POST path, and a coroutine parses their answer on the thread
 * pool. Callbacks hold the provider weakly and the dto strongly, so a pending request does not
 * keep the provider alive. The provider has to be owned by a shared_ptr, because weak_from_this
 * otherwise yields an empty pointer.
 */
#include "Core/Managers/DailyMission/DailyMissionLiveDataProvider.h"

#include "Core/Networking/APICallDto.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/DailyMissionSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/Awaitables.h"

#include <fmt/format.h>

namespace VIDazedize::DailyMission {

// noBody is logged as it stands, while exception is an fmt pattern whose {0} takes the description
// of the caught exception.
struct DailyMissionLiveDataProvider::ClaimTexts {
    const char* noBody;
    const char* exception;
};

namespace {

std::string OnBackend(std::string url) {
    return Network::OnHost(Settings::BuildConfiguration::Current().BackendBaseAddress, std::move(url));
}

// The HTTP layer hands over the body it received, so the two "ApiSuccessResult is null." cases of a
// missing result object cannot arise here; an empty body can.

const DailyMissionLiveDataProvider::ClaimTexts* SetClaimTexts() {
    // Static storage matters here: the claim callback and the coroutine keep only a raw pointer to
    // these texts and read them after SendClaim has returned.
    static const DailyMissionLiveDataProvider::ClaimTexts texts{
        "An error occurred while claiming the mission reward. ApiSuccessResult Message is null.",
        "Collect OnSuccess exception: {0}"};
    return &texts;
}

const DailyMissionLiveDataProvider::ClaimTexts* MissionsClaimTexts() {
    static const DailyMissionLiveDataProvider::ClaimTexts texts{
        "An error occurred while claiming the all single missions reward. ApiSuccessResult Message is null.",
        "CollectAllSingleMissions OnSuccess exception: {0}"};
    return &texts;
}

} // namespace

DailyMissionLiveDataProvider::DailyMissionLiveDataProvider(
    std::shared_ptr<Settings::DailyMissionSettingsBase> settings, Platform::CancellationToken ownerToken)
    : _dailyMissionSettings(std::move(settings)), _ownerToken(std::move(ownerToken)) {}

// Both claim kinds send this same body, so only the endpoint tells them apart.
std::string DailyMissionLiveDataProvider::CollectBody(const std::string& dailyMissionSetId) {
    PostDailyMissionCollectDto body;
    body.dailyMissionSetId = dailyMissionSetId;
    return Platform::JsonSerializer::Serialize(body);
}

void DailyMissionLiveDataProvider::LoadState(std::shared_ptr<DailyMissionLoadStateDto> dto) {
    auto call = std::make_shared<Network::APICallDto>();
    call->Type = Network::WebRequestType::GET;
    call->Url = OnBackend(_dailyMissionSettings->DailyMissionGetStateEndpoint);
    // A second load while one runs is refused, not the first one aborted.
    call->ForceRequest = false;
    // A failed load shows the player no retry popup; the caller hears of it through OnError.
    call->ShowRetryPopupOnFailure = false;
    call->MaxParallelCallsAllowed = 1;
    call->RetryAmount = 1;
    call->OwnerToken = _ownerToken;
    std::weak_ptr<DailyMissionLiveDataProvider> weak = weak_from_this();
    call->OnSuccess = [weak, dto](const Network::ApiSuccessResult& result) {
        auto self = weak.lock();
        if (!self) {
            return;
        }
        std::shared_ptr<DailyMissionState> state;
        // A body that cannot be parsed ends the load with neither OnSuccess nor OnError called, so
        // a caller must not rely on getting one of them.
        try {
            state = Utils::JsonConvertCustom::DeserializeObject<std::shared_ptr<DailyMissionState>>(
                result.Message);
        } catch (const std::exception&) {
            // The reader has logged it; the manager keeps what it had.
            return;
        }
        // A null state is passed on as it is; the manager tests for it in OnStateLoaded.
        if (dto->OnSuccess) {
            dto->OnSuccess(std::move(state));
        }
    };
    call->OnError = [weak, dto](const Network::APIErrorResult&) {
        // The lock serves only as a test that the provider still exists; nothing of it is used
        // afterwards.
        if (weak.lock() && dto->OnError) {
            dto->OnError();
        }
    };
    Network::Networking::Instance().SendWebRequest(std::move(call));
}

void DailyMissionLiveDataProvider::Collect(std::shared_ptr<DailyMissionCollectDto> dto) {
    SendClaim(_dailyMissionSettings->DailyMissionCollectEndpoint, std::move(dto), *SetClaimTexts());
}

void DailyMissionLiveDataProvider::CollectAllSingleMissions(std::shared_ptr<DailyMissionCollectDto> dto) {
    SendClaim(_dailyMissionSettings->DailyMissionCollectMissionsEndpoint, std::move(dto),
              *MissionsClaimTexts());
}

void DailyMissionLiveDataProvider::SendClaim(std::string url, std::shared_ptr<DailyMissionCollectDto> dto,
                                             const ClaimTexts& texts) {
    auto call = std::make_shared<Network::APICallDto>();
    call->Type = Network::WebRequestType::POST;
    call->Url = OnBackend(std::move(url));
    // DailyMissionId carries the id of the whole set, not of a single mission: the manager fills
    // it from set->Id.
    call->UploadHandler = CollectBody(dto->DailyMissionId);
    // A claim has no automatic retry, unlike the load with its one; a failure may bring up the
    // retry popup instead.
    call->RetryAmount = 0;
    call->ShowRetryPopupOnFailure = true;
    call->OwnerToken = _ownerToken;
    std::weak_ptr<DailyMissionLiveDataProvider> weak = weak_from_this();
    const ClaimTexts* claimTexts = &texts;
    call->OnSuccess = [weak, dto, claimTexts](const Network::ApiSuccessResult& result) {
        // Forget detaches the coroutine, which outlives this callback. That is why the message is
        // copied into a by-value parameter instead of being passed on as a reference.
        OnClaimAnswered(weak, result.Message, dto, claimTexts).Forget();
    };
    call->OnError = [weak, dto](const Network::APIErrorResult&) {
        if (weak.lock() && dto->OnError) {
            dto->OnError();
        }
    };
    Network::Networking::Instance().SendWebRequest(std::move(call));
}

// Being static, it touches the provider only through the weak pointer, and its parameters live in
// the coroutine frame across the await.
Platform::Task<>
DailyMissionLiveDataProvider::OnClaimAnswered(std::weak_ptr<DailyMissionLiveDataProvider> weak,
                                              std::string body, std::shared_ptr<DailyMissionCollectDto> dto,
                                              const ClaimTexts* texts) {
    // Capturing dto by reference works because the parameter stays in the coroutine frame for as
    // long as this lambda does.
    const auto fail = [&dto] {
        if (dto->OnError) {
            dto->OnError();
        }
    };
    try {
        if (body.empty()) {
            Utils::CustomLogger::LogError(weak.lock().get(), texts->noBody);
            fail();
            co_return;
        }
        std::shared_ptr<DailyMissionClaimPrizeResponseDto> response;
        std::string readError;
        {
            auto work = Platform::RunOnThreadPool([text = std::move(body)]() {
                std::pair<std::shared_ptr<DailyMissionClaimPrizeResponseDto>, std::string> outcome;
                // A parse failure is caught on the worker and returned as text, so it gets its own
                // log message instead of the general one below. An empty second string means the
                // parse succeeded.
                try {
                    outcome.first = Platform::JsonSerializer::Deserialize<
                        std::shared_ptr<DailyMissionClaimPrizeResponseDto>>(text);
                } catch (const std::exception& e) {
                    outcome.second = Platform::DescribeException(e);
                }
                return outcome;
            });
            auto outcome = co_await work;
            response = std::move(outcome.first);
            readError = std::move(outcome.second);
        }
        // The provider may have gone during the await, and then neither callback runs. Otherwise
        // this lock keeps it alive until the callbacks below have returned.
        auto self = weak.lock();
        if (!self) {
            co_return;
        }
        if (!readError.empty()) {
            Utils::CustomLogger::LogError(self.get(),
                                          fmt::format("An exception occurred while deserializing "
                                                      "DailyMissionClaimPrizeResponseDto. Exception: {0}",
                                                      readError));
            fail();
            co_return;
        }
        if (dto->OnSuccess) {
            dto->OnSuccess(std::move(response));
        }
    } catch (const Platform::OperationCanceledException&) {
        // The loop is shutting down: nobody waits for the answer any more.
    } catch (const std::exception& e) {
        // A throw from the dto's own OnSuccess also lands here, so OnError can follow a success
        // call. The temporary from lock() lives until the log call has finished.
        Utils::CustomLogger::LogError(
            weak.lock().get(), fmt::format(fmt::runtime(texts->exception), Platform::DescribeException(e)));
        fail();
    }
}

} // namespace VIDazedize::DailyMission
