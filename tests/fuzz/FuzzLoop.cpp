#include "FuzzLoop.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace FuzzSupport {

namespace {

struct FuzzLoop {
    FuzzLoop() {
        // The singletons the loop's teardown touches exist before it, so they outlive it at exit.
        Platform::Console::SetSink([](const Platform::LogRecord&) {});
        VIDazedize::Managers::EventManager::Instance();
        // In memory where the system has such a folder: the readers under test write their files durably,
        // and a synced write per input would slow the fuzzer to a crawl.
        std::error_code error;
        std::filesystem::path base = "/dev/shm";
        if (!std::filesystem::is_directory(base, error) || access(base.c_str(), W_OK) != 0) {
            base = std::filesystem::temp_directory_path(error);
        }
        std::string pattern = (base / "zib-fuzz-XXXXXX").string();
        if (error || !mkdtemp(pattern.data())) {
            std::abort();
        }
        folder = pattern;
        Platform::Files::SetPersistentDataPath(folder);
        app = std::make_unique<Platform::Application>();
    }
    ~FuzzLoop() {
        app->Shutdown();
        app.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    FuzzLoop(const FuzzLoop&) = delete;
    FuzzLoop& operator=(const FuzzLoop&) = delete;

    std::string folder;
    std::unique_ptr<Platform::Application> app;
};

FuzzLoop& Instance() {
    static FuzzLoop loop;
    return loop;
}

} // namespace

Platform::Application& Loop() {
    return *Instance().app;
}

const std::string& Folder() {
    return Instance().folder;
}

} // namespace FuzzSupport
