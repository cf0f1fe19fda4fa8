// A new player's balances as the currencies manager reads the backend's answer: whatever the body, the
// read gives the record or a standard exception, and the log carries nothing of the body but its length.
#include "Core/Managers/Currency/BalancesDTO.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    std::string logged;
    Platform::Console::SetSink(
        [&logged](const Platform::LogRecord& record) { logged += record.message + "\n"; });
    try {
        const auto balances = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<
            VIDazedize::Managers::Currencies::BalancesDTO>(body);
        (void)balances.PlayMoneyCoins.Balance();
    } catch (const std::exception&) {
        // The manager's failure path: no balances this run.
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the balances");
    }
    Platform::Console::Reset();
    FuzzSupport::Check(!FuzzSupport::LogShowsInput(logged, body), "the body reached the log");
    return 0;
}
