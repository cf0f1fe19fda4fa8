// A timed claim's answer as the reward service reads it: either a claim, whose unlock time lands on the
// claimed type's entry alone (a list sent shorter grows to hold it), or a JSON or argument error, which the
// service reports as a failed claim.
#include "Core/Managers/Rewards/RewardsService/RewardService.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;
using VIDazedize::Managers::Rewards::ClaimedRewardResponse;
using VIDazedize::Managers::Rewards::RewardService;

bool Same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}

void Apply(const ClaimedRewardResponse& claimed, const char* configuration) {
    auto service =
        std::make_shared<RewardService>(std::make_shared<VIDazedize::Settings::RewardsSettingsBase>());
    service->RewardsApiSuccess(configuration);
    const auto before = service->Rewards()->secondsToUnlock.value_or(std::vector<double>{});
    service->ApplyUnlockTime(claimed);
    const auto& after = service->Rewards()->secondsToUnlock;
    Check(after.has_value() && !after->empty(), "the claimed type has no unlock entry");
    Check(after->size() == std::max<size_t>(before.size(), 1), "the unlock list changed length wrongly");
    // The service's stored type is ShortTerm (0) until a claim names another.
    Check(Same((*after)[0], claimed.secondsToUnlock), "the claimed type's unlock time is not the answer's");
    for (size_t i = 1; i < after->size(); ++i) {
        Check(Same((*after)[i], before[i]), "another type's unlock time changed");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<ClaimedRewardResponse> claimed;
    try {
        claimed =
            VIDazedize::Utils::JsonConvertCustom::DeserializeObject<std::shared_ptr<ClaimedRewardResponse>>(
                text);
    } catch (const Platform::JsonException&) {
        return 0;
    } catch (const Platform::ArgumentException&) {
        return 0;
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the claim answer");
    }
    if (!claimed) {
        return 0;
    }
    Apply(*claimed, R"({"rewardSettings":[]})");
    Apply(*claimed, R"({"secondsToUnlock":[1,2,3,4,5,6,7],"rewardSettings":[]})");
    return 0;
}
