#include "App/RunnerBackend.h"

#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Console/Console.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/Crypto.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/BackendLogin.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Files.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

namespace ZiBRunner {

std::string HostOf(const std::string& address) {
    auto start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = address.find_first_of(":/", start);
    return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

RunnerBackend StartRunnerBackend(const char* configuredAddress,
                                 Platform::Backend::BackendServerOptions options) {
    RunnerBackend result;
    VIDazedize::Settings::BuildConfiguration configuration;
    if (configuredAddress && *configuredAddress) {
        configuration.BackendBaseAddress = configuredAddress;
    } else {
        auto standIn = std::make_unique<Platform::Backend::BackendServer>(std::move(options));
        try {
            standIn->Start();
            configuration.BackendBaseAddress = standIn->BaseUrl();
            // The stand-in also takes the analytics calls.
            configuration.AnalyticsServiceAddress = standIn->BaseUrl();
            // And the top-up list and the purchase validation.
            configuration.TopUpServiceAddress = standIn->BaseUrl();
            // And the profile, checklist and identifier calls.
            configuration.UserDataServiceAddress = standIn->BaseUrl();
            // And the local-notification texts, the support look-up and the ticket route.
            configuration.NotificationServiceAddress = standIn->BaseUrl();
            configuration.HelpDeskAddress = standIn->BaseUrl();
            // And the push channel, at its gateway.
            configuration.PushChannelAddress = standIn->PushGatewayAddress();
            Platform::HttpClient::SetCaBundle(standIn->CaBundlePath());
            std::printf("zib-runner: backend stand-in at %s\n", standIn->BaseUrl().c_str());
            result.standIn = std::move(standIn);
        } catch (const std::exception& e) {
            // A full disk or a busy machine must not keep the game from starting. An error line: the
            // shipping console filter keeps those.
            Platform::Console::LogError(
                "zib-runner: the backend stand-in could not start, so the game starts offline: " +
                Platform::DescribeException(e));
            result.offline = true;
        }
    }
    VIDazedize::Settings::BuildConfiguration::SetCurrent(configuration);
    // The bearer token goes to the backend's host only, and nowhere when there is no backend.
    if (result.offline) {
        Platform::HttpClient::SetTrustedHosts({});
    } else {
        Platform::HttpClient::SetTrustedHosts({HostOf(configuration.BackendBaseAddress)});
    }
    return result;
}

std::string BackendStateFolder() {
    std::string data = Platform::Files::persistentDataPath();
    while (data.size() > 1 && data.back() == '/') {
        data.pop_back();
    }
    return data + "-backend";
}

RunnerBackend StartRunnerBackendWithLogin(const char* configuredAddress) {
    Platform::Backend::BackendServerOptions options;
    if (!configuredAddress || !*configuredAddress) {
        // A fresh key each run: the stand-in and its login service share it, nothing else holds it.
        auto login = std::make_shared<Platform::LocalBackendLogin>(
            std::string(), Platform::LocalBackendLogin::DefaultTitleId, Platform::Crypto::RandomHex(32));
        options.sessionTicketKey = login->TicketKey();
        // Beside the login service's accounts, and like them outside the data folder: a fresh install
        // finds its profile and missions again, as it would on a real backend.
        options.stateFolder = BackendStateFolder();
        Platform::BackendLogin::SetCurrent(std::move(login));
    }
    return StartRunnerBackend(configuredAddress, std::move(options));
}

namespace {

// The kept key, or a new one written for the next runs (the user's alone from its creation on).
std::string KeptReceiptKey(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        std::ifstream in(file);
        std::string key;
        std::getline(in, key);
        if (key.size() >= 32) {
            return key;
        }
    }
    std::string key = Platform::Crypto::RandomHex(32);
    std::filesystem::create_directories(file.parent_path(), error);
    const auto temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        std::filesystem::permissions(temporary,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::replace, error);
        out << key << "\n";
        if (!out.flush()) {
            throw Platform::InvalidOperationException("the store's receipt key could not be written");
        }
    }
    std::filesystem::rename(temporary, file);
    return key;
}

} // namespace

void ConnectStoreToStandIn(const RunnerBackend& backend, const char* configuredKey) {
    const std::filesystem::path books = Platform::Files::persistentDataPath() + ".store";
    std::string key;
    if (configuredKey && *configuredKey) {
        key = configuredKey;
    } else {
        try {
            key = KeptReceiptKey(books / "receipt-key");
        } catch (const std::exception& e) {
            // Purchases still work this run; one left pending will not verify after a restart.
            Platform::Console::LogError("zib-runner: the store's receipt key could not be kept: " +
                                        Platform::DescribeException(e));
            key = Platform::Crypto::RandomHex(32);
        }
    }
    auto store = std::make_shared<Platform::LocalStore>(
        (books / Platform::LocalStore::DefaultLedgerName).string(), key);
    Platform::Store::SetCurrent(store);
    if (!backend.standIn) {
        return;
    }
    backend.standIn->Payments().SetReceiptKey(key);
    try {
        backend.standIn->Payments().SetLedgerPath((books / "bank-ledger.json").string());
    } catch (const std::exception& e) {
        Platform::Console::LogError("zib-runner: the bank's ledger cannot be read, so it starts empty: " +
                                    Platform::DescribeException(e));
    }
}

} // namespace ZiBRunner
