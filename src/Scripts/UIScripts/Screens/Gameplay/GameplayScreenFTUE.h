#pragma once

#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"

#include <memory>
#include <vector>

namespace ZiBPlatform::UI::Screens {

// The gameplay screen of the first board of the first-time level ("GameplayScreenFTUE"): the whole
// gameplay screen plus step overlays that walk the player through the first moves, with analytics for
// each step. Main thread only.
class GameplayScreenFTUE : public GameplayScreen {
public:
    static constexpr const char* TemplateKey = "GameplayScreenFTUE";

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;

    int CurrentStepIndex() const noexcept { return _currentStepIndex; }
    const std::vector<std::shared_ptr<Platform::SceneObject>>& Steps() const noexcept { return _steps; }

protected:
    void RegisterEventDTOs() override;

private:
    void OnActiveScrewChanged(const Platform::ArgsPtr& args);
    void OnAfterScrewPlaced(const Platform::ArgsPtr& args);
    void ShowStep(std::size_t index, bool show);

    std::vector<std::shared_ptr<Platform::SceneObject>> _steps;
    int _currentStepIndex = 0;
};

} // namespace ZiBPlatform::UI::Screens
