/*
 * Fetches the power-up records from the backend during start-up, filters them and answers lookups
 * by type from the stored list. Initialize starts a coroutine that builds the address from the URL
 * settings on the event bus, awaits the call, drops refused records, stores the rest and then
 * completes initialization. The bus handler reads a type from its arguments and passes it to
 * GetPowerupData, which finds nothing until that store is filled. ReadConfigs puts raw text
 * through the same filter without touching the store.
 */
#include "Scripts/PlatformCore/Managers/Powerups/PowerupManager.h"

#include "Core/Core/PlatformUtils.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/Powerups/PowerupConfigDTO.h"

#include <fmt/format.h>

namespace ZiBPlatform::Managers {

using Events::ZiBPlatformEvents;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;

namespace {
using List = std::vector<std::shared_ptr<PowerupConfigDTO>>;
} // namespace

int PowerupManager::ErrorCode() const {
    return ManagerErrorCodes::PowerupManager;
}

void PowerupManager::RegisterEvents() {
    RegisterEventDTOs({}, {{std::string(ZiBPlatformEvents::Powerups::Request_PowerupData.Text()),
                            RequestHandler::Bind(this, &PowerupManager::OnPowerupDataRequested)}});
}

void PowerupManager::Initialize() {
    // The coroutine receives a shared pointer to this manager, so the object stays alive across
    // the await. Its result is not awaited, which is why the coroutine body catches exceptions
    // itself.
    InternalInitialize(std::static_pointer_cast<PowerupManager>(shared_from_this())).Forget();
}

// An engaged result may still be an empty list; none means that parsing or filtering threw.
PowerupManager::ConfigList PowerupManager::ReadConfigs(std::string_view json) {
    try {
        auto configs = VIDazedize::Utils::JsonConvertCustom::DeserializeObject<List>(std::string(json));
        DropRefusedConfigs(configs);
        return configs;
    } catch (const std::exception&) {
        // Already logged by the reader, without the body.
        return std::nullopt;
    }
}

void PowerupManager::DropRefusedConfigs(List& configs) {
    std::erase_if(configs, [](const std::shared_ptr<PowerupConfigDTO>& config) {
        // Absent entries must go first, because the check below dereferences the pointer.
        if (!config) {
            return true;
        }
        const auto key = config->RefusedKey();
        if (key) {
            const auto name = Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<PowerupType>(),
                                                             static_cast<long long>(config->PowerupType));
            CustomLogger::LogError(typeid(PowerupManager),
                                   fmt::format("Powerup config {0} refused: {1} is negative", name, *key));
        }
        return key.has_value();
    });
}

std::string PowerupManager::PowerupsUrl() const {
    auto urlSettings =
        EventManager::Instance().Request<std::shared_ptr<VIDazedize::Settings::URLSettingsBase>>(
            CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings);
    // Thrown inside InternalInitialize's try block, so missing settings end as an initialization
    // failure.
    if (!urlSettings) {
        throw Platform::InvalidOperationException("Failed to get URLSettings");
    }
    using Device = VIDazedize::Core::PlatformEnums::Platform;
    // Every platform other than iOS asks for the Android configuration.
    const char* platform =
        VIDazedize::Core::PlatformUtils::CurrentPlatform() == Device::iOS ? "iOS" : "Android";
    return VIDazedize::Network::OnHost(
        VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress,
        VIDazedize::Network::FormatEndpoint(urlSettings->PowerupsEndpoint, {platform}));
}

Platform::Task<> PowerupManager::InternalInitialize(std::shared_ptr<PowerupManager> self) {
    try {
        auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
        dto->Url = self->PowerupsUrl();
        dto->RetryAmount = RetryAmount;
        auto request = VIDazedize::Network::Networking::Instance().GetWithURLAsyncTaskModel<List>(
            dto, self->ManagerCancellationToken());
        std::pair<bool, List> answer = co_await request;
        // The manager may have been disposed while the call was pending; in that case nothing is
        // stored and completion is not reported.
        if (self->IsDisposed()) {
            co_return;
        }
        // A failed call leaves none: every lookup then says so.
        if (answer.first) {
            DropRefusedConfigs(answer.second);
            // An empty answer still engages the optional, so a later lookup logs "not found" and
            // not "not initialized".
            self->_powerupConfigs.emplace(std::move(answer.second));
        } else {
            self->_powerupConfigs.reset();
        }
        // Reported after the store is set, so code that runs on completion already sees the final
        // list.
        self->OnInitializeComplete();
    } catch (const Platform::OperationCanceledException&) {
        // Disposed meanwhile.
    } catch (...) {
        self->OnInitializeException("PowerupManager", std::current_exception());
    }
}

// Scans the list in order. The returned pointer shares the stored record, so a change made through
// it shows up in later lookups.
std::shared_ptr<PowerupConfigDTO> PowerupManager::GetPowerupData(int type) const {
    if (!_powerupConfigs) {
        CustomLogger::LogError(this, "Powerup configs not initialized");
        return nullptr;
    }
    for (const auto& config : *_powerupConfigs) {
        if (config && static_cast<int>(config->PowerupType) == type) {
            return config;
        }
    }
    const auto name = Platform::JsonDetail::EnumName(Platform::JsonDetail::EnumTable<PowerupType>(),
                                                     static_cast<long long>(type));
    CustomLogger::LogError(this, fmt::format("Powerup config not found {0}", name));
    return nullptr;
}

Platform::Value PowerupManager::OnPowerupDataRequested(const Platform::ArgsPtr& args) {
    if (!args || args->Length() == 0) {
        // This branch returns before GetNextArgAndDispose, so it has to release the arguments
        // itself.
        if (args) {
            args->ReleaseCursor();
        }
        CustomLogger::LogError(this, "PowerupManager GetPowerupData args is null or empty");
        return Platform::Value();
    }
    const auto type = Extensions::GetNextArgAndDispose<PowerupType>(args);
    auto config = GetPowerupData(static_cast<int>(type));
    // A missing record becomes an empty value, the same answer as for missing arguments.
    return config ? Platform::Value(config) : Platform::Value();
}

} // namespace ZiBPlatform::Managers
