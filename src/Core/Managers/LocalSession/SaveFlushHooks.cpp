/*
 * Ties one flush callback to the application's pause, focus and quit events, and unties it again.
 * Start remembers the owner, because Stop must present the same owner and names to find the
 * handlers.
 */
#include "Core/Managers/LocalSession/SaveFlushHooks.h"

#include "Platform/Loop/Application.h"

#include <utility>

namespace VIDazedize::Managers::LocalSession {

namespace {

constexpr const char* kOnPause = "SaveFlushHooks.Pause";
constexpr const char* kOnFocus = "SaveFlushHooks.Focus";
constexpr const char* kOnQuit = "SaveFlushHooks.Quit";

} // namespace

void SaveFlushHooks::Start(const Platform::Object* owner, std::function<void()> flush) {
    // A repeated Start replaces the earlier subscriptions and does not double them.
    Stop();
    auto* app = Platform::Application::TryCurrent();
    // Nothing is subscribed here and _started stays false, so a later Stop has nothing to undo.
    if (!app || !owner) {
        return;
    }
    _owner = owner;
    _started = true;
    app->pauseChanged += Platform::Event<bool>::Handler(owner, kOnPause, [flush](bool paused) {
        if (paused) {
            flush();
        }
    });
    app->focusChanged += Platform::Event<bool>::Handler(owner, kOnFocus, [flush](bool hasFocus) {
        if (!hasFocus) {
            flush();
        }
    });
    // The callback is moved only here, after the two handlers above took their copies.
    app->quitting += Platform::Event<>::Handler(owner, kOnQuit, std::move(flush));
}

void SaveFlushHooks::Stop() {
    if (!_started) {
        return;
    }
    _started = false;
    auto* app = Platform::Application::TryCurrent();
    if (!app) {
        return;
    }
    // Handlers are removed by identity (owner and name), so fresh ones with empty bodies match.
    app->pauseChanged -= Platform::Event<bool>::Handler(_owner, kOnPause, [](bool) {});
    app->focusChanged -= Platform::Event<bool>::Handler(_owner, kOnFocus, [](bool) {});
    app->quitting -= Platform::Event<>::Handler(_owner, kOnQuit, [] {});
}

} // namespace VIDazedize::Managers::LocalSession
