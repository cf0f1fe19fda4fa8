// The "PendingTopUpOption" preference as the purchase service reads it back at its construction: any
// stored text gives an option or none, never a crash, and an option read back is the one a purchase then
// validates, so it must write again to the same id and store product.
#include "Core/Managers/LocalSession/PersistentDataCache.h"
#include "Core/Managers/Payments/InAppPurchaseDTOs/TopUpOption.h"
#include "Core/Managers/Payments/TopUpService/InAppPurchaseTopUpService.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Storage/Prefs.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

using VIDazedize::Payments::TopUpOption;
using Cache = VIDazedize::Managers::LocalSession::PersistentDataCache<std::shared_ptr<TopUpOption>>;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)FuzzSupport::Loop();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const char* tag = VIDazedize::Payments::InAppPurchaseTopUpService::PendingTopUpOptionTag;
    Platform::Prefs::SetString(tag, text);
    try {
        Cache pending(tag);
        if (const auto& option = pending.Value()) {
            (void)option->GetMainCurrencyBonus();
            (void)option->InAppPurchaseId();
            // Written back and read again by a second mirror of the tag, as the next start does.
            pending.SetValue(option);
            Cache again(tag);
            FuzzSupport::Check(again.Value() && again.Value()->Id == option->Id &&
                                   again.Value()->InAppPurchaseId() == option->InAppPurchaseId(),
                               "a pending option read back is another");
        }
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the pending top-up option");
    }
    Platform::Prefs::DeleteKey(tag);
    return 0;
}
