/*
 * Holds the process-wide record of the engine thread and the few base globals that need a body.
 * SetEngineThread must come before the first IsEngineThread call, and both go through one lock.
 */
#include "Core/Core/GameGlobals/GameGlobalsBase.h"

#include "Core/Settings/BuildConfiguration.h"
#include "Platform/Console/Console.h"
#include "Platform/Storage/Files.h"

#include <atomic>
#include <mutex>

namespace VIDazedize::Core {

namespace {
std::mutex g_engineThreadLock;
std::thread::id g_engineThread;
// A separate flag tells "not stored yet" from a stored id.
bool g_engineThreadSet = false;
} // namespace

bool GameGlobalsBase::HapticFeedbackEnabled = true;

// The folder is asked for once, at construction, and kept.
GameGlobalsBase::GameGlobalsBase() : _cachePath(Platform::Files::persistentDataPath()) {}

std::string GameGlobalsBase::FakeUserId() const {
    return Settings::BuildConfiguration::Current().FakeUserId;
}

const std::vector<std::string>& GameGlobalsBase::ScreenNames::ScreensToPreload() {
    static const std::vector<std::string> none;
    return none;
}

void GameGlobalsBase::SetEngineThread(std::thread::id thread) {
    std::lock_guard lock(g_engineThreadLock);
    g_engineThread = thread;
    g_engineThreadSet = true;
}

bool GameGlobalsBase::IsEngineThread() {
    {
        // The inner block releases the lock before the error is logged, so logging never runs
        // while holding it.
        std::lock_guard lock(g_engineThreadLock);
        if (g_engineThreadSet) {
            return g_engineThread == std::this_thread::get_id();
        }
    }
    Platform::Console::LogError(
        "No engine thread has been set yet: call GameGlobalsBase.SetEngineThread first.");
    return false;
}

void GameGlobalsBase::ResetEngineThreadForTests() {
    std::lock_guard lock(g_engineThreadLock);
    g_engineThreadSet = false;
    g_engineThread = {};
}

} // namespace VIDazedize::Core
