#pragma once

#include "Core/Managers/DailyMission/DailyMissionDtos.h"
#include "Core/Managers/UI/Elements/DailyMissionToastDto.h"
#include "Core/Managers/UI/Elements/ToastBase.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform::UI {
class Button;
class RectTransform;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::Utils {
class ProgressBar;
} // namespace ZiBPlatform::UI::Utils

namespace ZiBPlatform::UI::Toasts {

// The progress toast ("DailySingleMissionToast") pushed when the server reports a new high point of a set:
// the ladder's rungs along a bar, each with its step, and the last unit of progress filling in once the
// toast is on screen. Reads the set and changes nothing in it. Main thread only.
class DailyMissionToast : public VIDazedize::UI::Managers::Toasts::ToastBase {
public:
    static constexpr const char* TemplateKey = "DailySingleMissionToast";
    // The rungs the template holds (the largest set the backend sends has five).
    static constexpr int TemplateRungs = 5;
    static void RegisterTemplate();

    // --- set on the template
    std::shared_ptr<Utils::ProgressBar> _progressBar;
    std::vector<std::shared_ptr<Platform::UI::RectTransform>> _markers;
    std::vector<std::shared_ptr<Platform::UI::RectTransform>> _targetIcons;
    std::vector<std::shared_ptr<Platform::UI::Text>> _targetTexts;
    std::shared_ptr<Platform::UI::Text> _totalTargetText;
    std::shared_ptr<Platform::UI::Button> _dismissButton;

    // The mission the toast shows: the first not completed one, or the completed one whose target the next
    // has just reached; the last when all are completed; none for no missions.
    static std::optional<size_t> ChooseMission(const VIDazedize::DailyMission::DailyMissionSetData& set);

    void Initialize(const Platform::ArgsPtr& args) override;
    void PopupReady() override;
    void CloseToast();

    int PreviousProgress() const noexcept { return _previousProgress; }
    int CurrentProgress() const noexcept { return _currentProgress; }
    float TotalTarget() const noexcept { return _totalTarget; }

    std::string TypeName() const override { return "ZiBPlatform.UI.Toasts.DailyMissionToast"; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<VIDazedize::UI::Managers::Toasts::DailyMissionToastDto> _dailyMissionToastDto;
    std::optional<VIDazedize::DailyMission::DailyMissionData> _currentMission;
    int _previousProgress = 0;
    int _currentProgress = 0;
    float _totalTarget = 0.0f;
};

} // namespace ZiBPlatform::UI::Toasts
