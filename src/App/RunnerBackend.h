#pragma once

#include "Platform/Backend/BackendServer.h"

#include <memory>
#include <string>

namespace ZiBRunner {

// The backend the runner's game talks to.
struct RunnerBackend {
    // The stand-in started for this run, running; none when an address was configured or it failed.
    std::unique_ptr<Platform::Backend::BackendServer> standIn;
    // No backend at all: the stand-in could not start. The game still starts; its calls fail as they do
    // without a network.
    bool offline = false;
};

// The runner's start of the network side: the configured backend address when there is one (non-empty),
// else a stand-in started here. Every backend address of the build configuration moves to it (the main
// calls, user data, analytics, top-up, notifications and the help desk) and so does the push gateway: the
// configured push address when given (non-empty), else the backend's host and port over wss (ws for an
// http backend). Also sets the CA bundle to trust and the one host the bearer token may go to (the
// backend's; a push gateway on another host connects without the token). When the stand-in cannot start
// (its certificate cannot be written, no port), that is logged as an error and the run goes on offline:
// the configuration keeps its defaults and no host is trusted with the token. Never throws for a failed
// start.
RunnerBackend StartRunnerBackend(const char* configuredAddress,
                                 Platform::Backend::BackendServerOptions options = {},
                                 const char* configuredPushAddress = nullptr);

// The same; when the stand-in is started, it comes with the local login service (its accounts beside the
// persistent-data folder) made the current one, whose tickets it verifies with their shared key, and it
// keeps what it must between runs in BackendStateFolder().
RunnerBackend StartRunnerBackendWithLogin(const char* configuredAddress,
                                          const char* configuredPushAddress = nullptr);

// The stand-in's own folder beside the persistent-data folder: "<persistent-data folder>-backend".
std::string BackendStateFolder();

// The store in test mode and the stand-in's bank share the key the store signs its receipts with: the
// setting `configuredKey` (ZIB_STORE_RECEIPT_KEY) when given, else one made at the first run and kept,
// readable by its user alone, beside the store's ledger (outside the game's files), so a purchase left
// pending by one run still verifies in the next. The bank keeps its processed transactions there too. Sets
// the current store; without a stand-in only the store is set. Never throws: a key that cannot be kept is
// logged and this run's key is used.
void ConnectStoreToStandIn(const RunnerBackend& backend, const char* configuredKey);

// The push gateway of a backend address: its host and port over wss (ws for http), without the path.
std::string PushAddressOf(const std::string& backendAddress);

// The host of an "https://host:port/path" address.
std::string HostOf(const std::string& address);

} // namespace ZiBRunner
