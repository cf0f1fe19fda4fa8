#pragma once

#include "Core/Managers/BaseManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Tasks/Task.h"

#include <memory>
#include <vector>

namespace ZiBPlatform::Core::Settings {
class GameplaySettingsBase;
}

namespace ZiBPlatform::Gameplay {

// Decides whether a booster tutorial (the unlockable hole, the RemoveScrew booster) is due on a puzzle of
// a level, and records the ones the player has gone through in the saved user record so that they are
// offered once. Registered by the gameplay engine for each level run; its bus records go live five frames
// after it starts, and until then the gameplay manager's question gets the bus default, None.
class ZibTutorialGameplayManager : public VIDazedize::Managers::BaseManager {
public:
    enum class GameplayTutorials : int { None = 0, UseUnlockableHole = 1, UseScrewPowerup = 2 };

    struct TutorialDTO {
        int Level = 0;
        int Puzzle = 0; // index of the puzzle in the level
        GameplayTutorials Tutorial = GameplayTutorials::None;
    };

    static constexpr const char* ShowTutorialAdsTest = "ShowTutorialAds";
    static constexpr const char* EnabledVariant = "Enabled";

    ZibTutorialGameplayManager() = default;

    int ErrorCode() const override;

    // The first tutorial of the level and puzzle not yet completed; None while the A/B test is off.
    GameplayTutorials GetTutorialForLevel(int level, int puzzle) const;
    // Adds the tutorial to the saved record's completed list, once, and asks for the record to be saved.
    void MarkAdTutorialComplete(GameplayTutorials tutorial);

    const std::vector<TutorialDTO>& TutorialLevels() const noexcept { return _tutorialLevels; }
    bool TutorialsActive() const noexcept { return _tutorialsActive; }

protected:
    void Initialize() override;
    void RegisterEvents() override;

private:
    static Platform::Task<> InitializeAsync(std::shared_ptr<ZibTutorialGameplayManager> self);
    Platform::Value OnAdTutorialForLevelRequested(const Platform::ArgsPtr& args);
    void OnAdTutorialCompleted(const Platform::ArgsPtr& args);

    std::shared_ptr<Core::Settings::GameplaySettingsBase> _gameplaySettings;
    bool _tutorialsActive = false;
    std::vector<TutorialDTO> _tutorialLevels;
};

} // namespace ZiBPlatform::Gameplay
