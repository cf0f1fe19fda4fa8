#pragma once

namespace ZiBPlatform {

// What the game's main scene holds besides its root engine, for the runner and the tests that start the
// game alike.
class MainScene {
public:
    // Every template the game's scenes and managers instantiate.
    static void RegisterTemplates();
    // The settings assets the build preloads (the gameplay configuration), found by type later.
    static void LoadPreloadedAssets();
    // The tagged main camera (the board and camera-space canvases draw through it; the audio manager's
    // listener follows it) and the particle canvas the currency fly-ups draw on. Inside a scene build.
    static void CreateSceneObjects();
};

} // namespace ZiBPlatform
