/*
 * Loads the game settings asset and creates the game's globals object from it, both lazily and
 * under one mutex. Control runs from start-up through GameGlobals to GameSettings, then to the
 * factory registered under the two names in the asset. Factories therefore have to be registered
 * before the first GameGlobals call when the asset exists. Once made, the globals stay the same
 * object until the test reset.
 */
#include "Core/Settings/CoreSettings.h"

#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/PackagedAssets.h"

#include <map>
#include <mutex>
#include <utility>

namespace VIDazedize::Settings {

namespace {

struct State {
    std::mutex lock;
    std::shared_ptr<GameSettingsDTO> gameSettings;
    std::unique_ptr<Core::GameGlobalsBase> gameGlobals;
    std::map<std::pair<std::string, std::string>, CoreSettings::GlobalsFactory> factories;
};

State& Shared() {
    static State state;
    return state;
}

// The engine's built-in text assets are found by path without extension.
std::optional<std::string> LoadTextAsset(const std::string& path) {
    // The first existing file wins: TextAssets/GameSettings is tried with .json, then with .txt,
    // then as it stands.
    for (const char* extension : {".json", ".txt", ""}) {
        const std::string candidate = path + extension;
        if (Platform::PackagedAssets::Exists(candidate)) {
            return Platform::PackagedAssets::ReadAllText(candidate);
        }
    }
    return std::nullopt;
}

} // namespace

std::shared_ptr<GameSettingsDTO> CoreSettings::GameSettings() {
    auto& state = Shared();
    std::lock_guard lock(state.lock);
    if (!state.gameSettings) {
        if (auto text = LoadTextAsset(GameSettingsResourcesPath)) {
            state.gameSettings = std::make_shared<GameSettingsDTO>(
                Utils::JsonConvertCustom::DeserializeObject<GameSettingsDTO>(*text));
        }
    }
    return state.gameSettings;
}

Core::GameGlobalsBase& CoreSettings::GameGlobals() {
    // Must come before the lock below: GameSettings locks the same non-recursive mutex, so calling
    // it with the lock held would deadlock.
    auto settings = GameSettings();
    auto& state = Shared();
    std::lock_guard lock(state.lock);
    if (!state.gameGlobals) {
        if (settings) {
            auto it = state.factories.find({settings->GameAssemblyName, settings->GameSettingsClassName});
            // The throw leaves gameGlobals empty, so a later call looks again and succeeds if the
            // class has been registered by then.
            if (it == state.factories.end()) {
                throw Platform::InvalidOperationException("The game globals class " +
                                                          settings->GameSettingsClassName + " of " +
                                                          settings->GameAssemblyName + " was not found.");
            }
            // The factory runs with the lock held, so neither it nor the constructor it calls may
            // call back into CoreSettings.
            state.gameGlobals = it->second();
        } else {
            // This plain instance is kept too: an asset found by a later call no longer changes
            // the globals.
            state.gameGlobals = std::make_unique<Core::GameGlobalsBase>();
        }
    }
    // The reference outlives the lock, which guards creation and not the use of the object.
    // ResetForTests leaves it dangling.
    return *state.gameGlobals;
}

void CoreSettings::StaticInitializeBeforeSceneLoad() {
    // Initialize runs after GameGlobals has released the lock, so it can use CoreSettings itself.
    GameGlobals().Initialize();
}

void CoreSettings::RegisterGameGlobalsClass(std::string assemblyName, std::string className,
                                            GlobalsFactory factory) {
    auto& state = Shared();
    std::lock_guard lock(state.lock);
    // Registering the same pair again replaces the earlier factory, with no effect on globals
    // already made.
    state.factories[{std::move(assemblyName), std::move(className)}] = std::move(factory);
}

void CoreSettings::ResetForTests() {
    auto& state = Shared();
    std::lock_guard lock(state.lock);
    state.gameSettings.reset();
    state.gameGlobals.reset();
    state.factories.clear();
}

} // namespace VIDazedize::Settings
