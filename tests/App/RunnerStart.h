#pragma once

#include "App/RunnerGame.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/MainScene.h"

namespace RunnerTests {

// The most real time a start may take in a test: an upper bound only (a start under the thread sanitizer on
// a busy machine takes tens of seconds); a test waits for the start itself.
inline constexpr double kBootDeadlineSeconds = 120;

// What a process does before its first scene loads, made fresh for each test: the settings and the HTTP
// layer reset, the game's globals and the runner's templates registered.
inline void PrepareForAStart() {
    VIDazedize::Settings::CoreSettings::ResetForTests();
    VIDazedize::Network::Networking::Instance().ResetForTests();
    ZiBPlatform::GameGlobals::Register();
    ZiBRunner::RunnerGame::RegisterTemplates();
    ZiBPlatform::MainScene::LoadPreloadedAssets();
    VIDazedize::Settings::CoreSettings::StaticInitializeBeforeSceneLoad();
    VIDazedize::Managers::LifecycleEvents::LifecycleEventRaiser::StaticInitializeBeforeSceneLoad();
}

} // namespace RunnerTests
