// The ad claim's answer: whatever the body, the read gives the record or a standard exception.
#include "Core/Managers/Advertisements/AdUnitDTO.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::Managers::Advertisements::AdClaimResult;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto answer = Platform::JsonSerializer::Deserialize<AdClaimResult>(body);
        if (answer.ShopAdReward && answer.ShopAdReward->StepReward &&
            answer.ShopAdReward->StepReward->CurrencyRewards) {
            for (const auto& reward : *answer.ShopAdReward->StepReward->CurrencyRewards) {
                (void)reward.Amount.ToString();
            }
        }
    } catch (const std::exception&) {
        // The claim's task ends; nothing on the device changes.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the claim answer");
    }
    return 0;
}
