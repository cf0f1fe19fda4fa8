/*
 * Checks that an address is http or https with a host, then hands it to a replacement callback if
 * one is set, else to a newly started program. The callback and the program name share one
 * mutex-guarded settings object; Open copies both per call, so a setter affects later calls only.
 */
#include "Platform/Sdk/UrlOpener.h"

#include "Platform/Console/Console.h"
#include "Platform/Net/Http.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <utility>

extern char** environ;

namespace Platform {

namespace {

struct Settings {
    std::mutex lock;
    UrlOpener::Opener replacement;
    std::string program = UrlOpener::DefaultProgram;
};

Settings& S() {
    static Settings settings;
    return settings;
}

// Starts the program with the address as its only argument; the child is reaped off the main thread.
void Spawn(const std::string& program, const std::string& url) {
    std::string programArg = program;
    std::string urlArg = url;
    // argv needs writable strings, hence the two copies, and a null pointer to end the list.
    char* argv[] = {programArg.data(), urlArg.data(), nullptr};
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Console::LogWarning("The address could not be opened: " + program + ": " + std::strerror(error));
        return;
    }
    std::thread([child] {
        int status = 0;
        // Until it is waited for, a finished child stays a zombie. A wait cut short by a signal is
        // repeated.
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
}

} // namespace

bool UrlOpener::Open(const std::string& url) {
    if (url.empty()) {
        return false;
    }
    const auto parts = Http::ParseUrl(url);
    if (!parts || (parts->scheme != "http" && parts->scheme != "https") || parts->host.empty()) {
        Console::LogWarning("Only http and https addresses are opened; refused: " + Http::UrlForLog(url));
        return false;
    }
    Opener replacement;
    // Copies let the lock go before the callback runs; a callback that calls SetOpener would
    // otherwise block on the mutex its own thread holds.
    std::string program;
    {
        auto& s = S();
        std::lock_guard lock(s.lock);
        replacement = s.replacement;
        program = s.program;
    }
    if (replacement) {
        replacement(url);
        return true;
    }
    Spawn(program, url);
    return true;
}

void UrlOpener::SetOpener(Opener opener) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    s.replacement = std::move(opener);
}

void UrlOpener::SetProgram(std::string program) {
    auto& s = S();
    std::lock_guard lock(s.lock);
    s.program = program.empty() ? std::string(DefaultProgram) : std::move(program);
}

} // namespace Platform
