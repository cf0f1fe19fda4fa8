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
#include "Platform/Storage/PrivateFile.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include <sys/stat.h>

namespace ZiBRunner {

std::string HostOf(const std::string& address) {
    auto start = address.find("://");
    start = start == std::string::npos ? 0 : start + 3;
    const auto end = address.find_first_of(":/", start);
    return address.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::string PushAddressOf(const std::string& backendAddress) {
    const auto mark = backendAddress.find("://");
    if (mark == std::string::npos) {
        return backendAddress;
    }
    std::string scheme = backendAddress.substr(0, mark);
    for (auto& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto end = backendAddress.find_first_of("/?#", mark + 3);
    const std::string authority = backendAddress.substr(mark, end == std::string::npos ? end : end - mark);
    return (scheme == "http" ? "ws" : "wss") + authority;
}

void PointAtBackend(VIDazedize::Settings::BuildConfiguration& configuration, const std::string& address,
                    const std::string& pushAddress) {
    // Every address the backend serves, so no call is left on another host: the main calls, the
    // analytics, the top-up list and purchase validation, the profile, checklist and identifier calls,
    // the local-notification texts, the support look-up and the ticket route.
    for (std::string* service : {&configuration.BackendBaseAddress, &configuration.AnalyticsServiceAddress,
                                 &configuration.TopUpServiceAddress, &configuration.UserDataServiceAddress,
                                 &configuration.NotificationServiceAddress, &configuration.HelpDeskAddress}) {
        *service = address;
    }
    // And the push channel, at its gateway.
    configuration.PushChannelAddress = pushAddress.empty() ? PushAddressOf(address) : pushAddress;
}

RunnerBackend StartRunnerBackend(const char* configuredAddress,
                                 Platform::Backend::BackendServerOptions options,
                                 const char* configuredPushAddress) {
    RunnerBackend result;
    VIDazedize::Settings::BuildConfiguration configuration;
    if (configuredAddress && *configuredAddress) {
        PointAtBackend(configuration, configuredAddress,
                       configuredPushAddress ? std::string(configuredPushAddress) : std::string());
    } else {
        auto standIn = std::make_unique<Platform::Backend::BackendServer>(std::move(options));
        try {
            standIn->Start();
            PointAtBackend(configuration, standIn->BaseUrl(), standIn->PushGatewayAddress());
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

RunnerBackend StartRunnerBackendWithLogin(const char* configuredAddress, const char* configuredPushAddress) {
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
    return StartRunnerBackend(configuredAddress, std::move(options), configuredPushAddress);
}

namespace {

// The folder, made the user's alone from its creation on (and an existing one made so).
void MakePrivateFolder(const std::filesystem::path& folder) {
    if (::mkdir(folder.c_str(), S_IRWXU) == 0) {
        return;
    }
    const int error = errno;
    struct stat info {};
    if (error != EEXIST || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        throw Platform::InvalidOperationException("the store's folder could not be made");
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0 && ::chmod(folder.c_str(), S_IRWXU) != 0) {
        throw Platform::InvalidOperationException("the store's folder could not be made private");
    }
}

// The kept key, or a new one written for the next runs (the user's alone from its creation on: the file is
// created 0600, never readable by others even for a moment).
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
    std::string key = Platform::Crypto::RandomHex(32) + "\n";
    MakePrivateFolder(file.parent_path());
    try {
        Platform::WritePrivateFileAtomically(file.string(), key, "The store");
    } catch (const std::exception&) {
        throw Platform::InvalidOperationException("the store's receipt key could not be written");
    }
    key.pop_back();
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
