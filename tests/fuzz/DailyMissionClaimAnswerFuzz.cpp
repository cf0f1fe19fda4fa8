// The daily-mission claim answer: whatever the body, the read gives the record or a standard exception.
#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using VIDazedize::DailyMission::DailyMissionClaimPrizeResponseDto;
    const std::string body(reinterpret_cast<const char*>(data), size);
    try {
        const auto answer =
            Platform::JsonSerializer::Deserialize<std::shared_ptr<DailyMissionClaimPrizeResponseDto>>(body);
        if (answer) {
            (void)answer->NewBalance.PlayMoneyCoins.Balance().ToString();
        }
    } catch (const std::exception&) {
        // The claim fails: nothing is granted.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the daily-mission claim answer");
    }
    return 0;
}
