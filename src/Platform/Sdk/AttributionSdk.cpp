#include "Platform/Sdk/AttributionSdk.h"

#include "Platform/Runtime/Crypto.h"
#include "Platform/Sdk/SdkSlot.h"
#include "Platform/Storage/Prefs.h"

#include <utility>

namespace Platform {

std::shared_ptr<AttributionSdk> AttributionSdk::Current() {
    return SdkSlot<AttributionSdk, LocalAttributionSdk>::Get();
}

void AttributionSdk::SetCurrent(std::shared_ptr<AttributionSdk> sdk) {
    SdkSlot<AttributionSdk, LocalAttributionSdk>::Set(std::move(sdk));
}

void AttributionSdk::ResetForTests() {
    SetCurrent(nullptr);
}

std::string LocalAttributionSdk::InstallationId() {
    std::string id = Prefs::GetString(InstallationIdPrefsKey);
    if (id.empty()) {
        // The SDK's ids are a time stamp and a random part; a random part alone serves here.
        id = Crypto::RandomHex(16);
        Prefs::SetString(InstallationIdPrefsKey, id);
        Prefs::TrySave("The attribution id");
    }
    return id;
}

} // namespace Platform
