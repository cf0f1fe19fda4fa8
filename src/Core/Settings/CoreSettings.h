#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Settings/GameSettingsDTO.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Settings {

// The bootstrap of the game-wide globals: a text asset names the game's globals class, and the globals are
// made from it once per process. Classes are found in a table of factories under the asset's two names
// (module and class), which the game fills before start-up.
class CoreSettings {
public:
    static constexpr const char* GameSettingsResourcesPath = "TextAssets/GameSettings";

    // The parsed text asset, made on first use; none when the asset is missing (the next call tries again).
    static std::shared_ptr<GameSettingsDTO> GameSettings();
    // The one globals instance, made on first use: the class the asset names, else a plain GameGlobalsBase.
    // An asset naming an unknown class throws InvalidOperationException to the first reader.
    static Core::GameGlobalsBase& GameGlobals();
    // Run once when the application starts, before the first scene loads.
    static void StaticInitializeBeforeSceneLoad();

    using GlobalsFactory = std::function<std::unique_ptr<Core::GameGlobalsBase>()>;
    static void RegisterGameGlobalsClass(std::string assemblyName, std::string className,
                                         GlobalsFactory factory);

    // Tests only: forgets the asset, the globals and the factories.
    static void ResetForTests();
};

} // namespace VIDazedize::Settings
