#pragma once

#include <memory>
#include <string>

namespace Platform {

// The install-attribution SDK: what the game reads of it is the id it gives this installation.
class AttributionSdk {
public:
    virtual ~AttributionSdk() = default;

    // The installation's id: the same on every start of this installation (its data folder).
    virtual std::string InstallationId() = 0;

    // The service the game uses: the one set, else (made on first use) a LocalAttributionSdk.
    static std::shared_ptr<AttributionSdk> Current();
    static void SetCurrent(std::shared_ptr<AttributionSdk> sdk);
    static void ResetForTests();
};

// The SDK in test mode: a random id made at the installation's first ask and kept in the device
// preferences, so it stays with the data folder as the SDK's own id stays with an install. Main thread.
class LocalAttributionSdk : public AttributionSdk {
public:
    static constexpr const char* InstallationIdPrefsKey = "AttributionInstallationId";

    std::string InstallationId() override;
};

} // namespace Platform
