// The top-up list as the in-app purchase manager reads, filters and sorts it, and each option as the
// purchase service and the analytics use it: any body gives a list or a standard exception, never a crash;
// no kept option has a negative amount, and a read option writes back to JSON that reads to an option with
// the same id and product.
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "FuzzCheck.h"
#include "Platform/Console/Console.h"
#include "Platform/Json/JsonSerializer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Payments::TopUpOption;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    Platform::Console::SetSink([](const Platform::LogRecord&) {});
    std::vector<std::shared_ptr<TopUpOption>> options;
    try {
        options = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<
            std::vector<std::shared_ptr<TopUpOption>>>(body);
    } catch (const std::exception&) {
        Platform::Console::Reset();
        return 0;
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the top-up list");
    }
    TopUpOption::DropRefusedOptions(options);
    std::stable_sort(options.begin(), options.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
    for (const auto& option : options) {
        FuzzSupport::Check(option && !option->RefusedAmountKey(), "an absent or refused option was kept");
        (void)option->GetMainCurrencyBonus();
        (void)option->GetBonus(VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins);
        (void)option->InAppPurchaseId();
        try {
            (void)option->GetProductType();
        } catch (const std::exception&) {
        }
        const std::string written = Platform::JsonSerializer::Serialize(*option);
        const auto again = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<TopUpOption>(written);
        FuzzSupport::Check(again.Id == option->Id && again.InAppPurchaseId() == option->InAppPurchaseId(),
                           "a written option reads back to another");
    }
    Platform::Console::Reset();
    return 0;
}
