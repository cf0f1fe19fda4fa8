/*
 * Loads the two level frames one after the other under the engine, through coroutines that hold
 * the engine only weakly. Load awaits LoadFrame for each and hands back both frames or neither,
 * destroying the first when the second does not arrive. IsGone is the one test for an engine that
 * can no longer own a frame, made before and after each wait.
 */
#include "Scripts/Gameplay/GameplayEngineFrames.h"

#include "Core/Core/CoreEngineBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <fmt/format.h>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Core::CoreEngineBase;
using VIDazedize::Utils::GeneralUtils;

namespace {

// The key is kept as a plain pointer across the wait, so it must outlive the load; both calls in
// Load pass static constants.
Platform::Task<std::shared_ptr<Platform::SceneObject>>
LoadFrame(std::weak_ptr<CoreEngineBase> engine, const char* key, Platform::CancellationToken token) {
    Platform::Transform* parent = nullptr;
    if (auto alive = engine.lock(); !GameplayEngineFrames::IsGone(alive)) {
        parent = &alive->transform();
    } else {
        co_return nullptr;
    }
    auto load = GeneralUtils::LoadAndInstantiateTemplateAsync(key, parent, token);
    auto frame = co_await load;
    // Checked before the null test below: a load that came back empty because the level ended
    // returns null quietly, while an empty result for a living engine throws.
    if (GameplayEngineFrames::IsGone(engine.lock()) || token.IsCancellationRequested()) {
        GameplayEngineFrames::Destroy(frame);
        co_return nullptr;
    }
    if (!frame) {
        throw Platform::InvalidOperationException(fmt::format("template {0} could not be loaded", key));
    }
    frame->transform().SetLocalPosition(Platform::Vector3::zero());
    co_return frame;
}

} // namespace

// An expired weak pointer locks to null, so callers can pass engine.lock() directly.
bool GameplayEngineFrames::IsGone(const std::shared_ptr<CoreEngineBase>& engine) {
    return !engine || engine->IsDestroyed() || engine->IsDisposed();
}

void GameplayEngineFrames::CleanInactiveScreens() {
    VIDazedize::Network::Networking::Instance().RequestIndex = 0;
    // With no screens manager there is nothing to clean.
    VIDazedize::Managers::EventManager::Instance()
        .Request<Platform::Task<>>(VIDazedize::Events::CoreEvents::UI::Request_DestroyInactiveScreens)
        .Forget();
}

void GameplayEngineFrames::Destroy(std::shared_ptr<Platform::SceneObject>& frame) {
    if (frame && !frame->IsDestroyed()) {
        Platform::Destroy(frame);
    }
    frame.reset();
}

Platform::Task<std::optional<GameplayEngineFrames::Frames>>
GameplayEngineFrames::Load(std::weak_ptr<CoreEngineBase> engine, Platform::CancellationToken token) {
    Frames frames;
    auto background = LoadFrame(engine, GameBackgroundKey, token);
    frames.GameBackground = co_await background;
    if (!frames.GameBackground) {
        co_return std::nullopt;
    }
    // The background already exists here, so a throw from the second load must destroy it before
    // passing on, or it would stay under the engine with nobody holding it.
    try {
        auto container = LoadFrame(engine, GameboardContainerKey, token);
        frames.GameboardContainer = co_await container;
    } catch (...) {
        Destroy(frames.GameBackground);
        throw;
    }
    if (!frames.GameboardContainer) {
        Destroy(frames.GameBackground);
        co_return std::nullopt;
    }
    co_return frames;
}

} // namespace ZiBPlatform::Gameplay
