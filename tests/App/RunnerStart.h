#pragma once

#include "App/RunnerGame.h"
#include "Core/Managers/LifecycleEvents/LifecycleEventRaiser.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/CoreSettings.h"
#include "Scripts/PlatformCore/GameGlobals.h"
#include "Scripts/PlatformCore/MainScene.h"

namespace RunnerTests {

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
