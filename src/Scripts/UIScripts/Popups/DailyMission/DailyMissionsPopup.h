#pragma once

#include "Core/Managers/UI/Elements/PopupBase.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Platform {
class SceneObject;
namespace UI {
class Button;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::DailyMission {
class DailyMissionSetData;
class DailyMissionSetWinnings;
} // namespace VIDazedize::DailyMission

namespace ZiBPlatform::UI::Modular::DailyMission {
class DailyMissionPrizeSlot;
class DailyMissionProgressBar;
class DailyMissionRewards;
class DailyMissionStampSlot;
class DailyMissionTitleSlot;
} // namespace ZiBPlatform::UI::Modular::DailyMission

namespace ZiBPlatform::UI::Popups {

// The day's missions of a normal set: each mission's title with its progress, tick and prize, the set's
// own prize for completing them all, the time left, and one button that collects what is ready (the reached
// missions' prizes first, then the set's). Pushed by the daily-mission manager with the set to show (its
// name comes from the set type's CRM announcement), or opened without one, when it shows the running normal
// set. The prizes are credited here at once, with fly-ups, while the claim goes to the backend; the set is
// marked collected locally as the video quest marks its rungs. Main thread.
class DailyMissionsPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    static constexpr const char* TemplateKey = "DailyMissionsPopup";
    static constexpr int MissionRows = 5;

    static void RegisterTemplate();

    void Initialize(const Platform::ArgsPtr& args) override;
    void Dispose() override;

    // The collect button's press: claims what is ready and credits it.
    void Collect();

    const std::shared_ptr<VIDazedize::DailyMission::DailyMissionSetData>& Set() const noexcept {
        return _set;
    }
    const std::shared_ptr<Platform::UI::Button>& CollectButton() const noexcept { return _collectButton; }
    const std::shared_ptr<Platform::UI::Button>& ContinueButton() const noexcept { return _continueButton; }
    const std::shared_ptr<Platform::UI::Text>& ProgressText() const noexcept { return _progressText; }
    const std::shared_ptr<Platform::UI::Text>& TimeLeftText() const noexcept { return _timeLeftText; }
    struct Row {
        std::shared_ptr<Platform::SceneObject> root;
        std::shared_ptr<Modular::DailyMission::DailyMissionTitleSlot> title;
        // The mission's steps ("3/5") over its bar while it counts.
        std::shared_ptr<Modular::DailyMission::DailyMissionStampSlot> stamp;
        std::shared_ptr<Platform::UI::Text> prize;
        std::shared_ptr<Modular::DailyMission::DailyMissionPrizeSlot> prizeSlot;
        std::shared_ptr<Platform::SceneObject> collected;
    };
    const std::vector<Row>& Rows() const noexcept { return _rows; }
    // The set's progress over its first mission, and the set's own prize.
    const std::shared_ptr<Modular::DailyMission::DailyMissionProgressBar>& SetProgress() const noexcept {
        return _setProgress;
    }
    const std::shared_ptr<Modular::DailyMission::DailyMissionRewards>& SetRewards() const noexcept {
        return _setRewards;
    }

    std::string TypeName() const override { return "ZiBPlatform.UI.Popups.DailyMissionsPopup"; }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Refresh();
    void OnSetUpdated(const Platform::ArgsPtr& args);
    void Grant(const VIDazedize::DailyMission::DailyMissionSetWinnings& winnings);
    void ListenForUpdates(bool on);

    std::shared_ptr<VIDazedize::DailyMission::DailyMissionSetData> _set;
    std::vector<Row> _rows;
    std::shared_ptr<Platform::UI::Text> _timeLeftText;
    std::shared_ptr<Platform::UI::Text> _progressText;
    std::shared_ptr<Platform::UI::Text> _setPrizeCaption;
    std::vector<std::pair<std::shared_ptr<Platform::SceneObject>, std::shared_ptr<Platform::UI::Text>>>
        _setPrize;
    std::shared_ptr<Modular::DailyMission::DailyMissionProgressBar> _setProgress;
    std::shared_ptr<Modular::DailyMission::DailyMissionRewards> _setRewards;
    std::shared_ptr<Platform::UI::Button> _collectButton;
    std::shared_ptr<Platform::UI::Button> _continueButton;
    bool _listening = false;
};

} // namespace ZiBPlatform::UI::Popups
