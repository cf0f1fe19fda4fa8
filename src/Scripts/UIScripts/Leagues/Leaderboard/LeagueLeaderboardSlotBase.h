#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "TGDataAccess/Models/League/LeagueInstanceUser.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <memory>
#include <string>

namespace Platform {
class SceneObject;
class Transform;
namespace UI {
class Image;
class Text;
} // namespace UI
} // namespace Platform

namespace VIDazedize::Settings {
class UserDataSettingsBase;
} // namespace VIDazedize::Settings

namespace ZiBPlatform {
class RewardContainer;
} // namespace ZiBPlatform

namespace ZiBPlatform::Managers {
class LeagueAdditionalLeaderboardInfo;
} // namespace ZiBPlatform::Managers

namespace ZiBPlatform::UI::Leagues {

// A general leaderboard row: a list index (−1 while free) and a displayed place apart, the name shown as
// typed, the score, the prizes of its place and the player's colours. Owned by its scene object; main thread
// only.
class LeagueLeaderboardSlotBase : public Platform::Component {
public:
    using UserPtr = std::shared_ptr<TGDataAccess::Models::League::LeagueInstanceUser>;
    using InfoPtr = std::shared_ptr<Managers::LeagueAdditionalLeaderboardInfo>;

    virtual void AnimateShine() {}
    virtual InfoPtr GetLeagueAdditionalLeaderboardInfo(const UserPtr& user, int position);
    virtual TGDataAccess::Models::League::LeagueLevel GetLeagueLevel() const;
    virtual void ClearScrollObject();
    virtual void UpdateScrollObject(const UserPtr& leagueUser, int index, int displayIndex,
                                    float tweenDuration);
    virtual void SetAttractorForSlot() {}
    virtual void ColourSlot(const InfoPtr& info);

    void IncreaseIndex(int amount);
    Platform::Transform& RewardPosition(VIDazedize::Managers::Currencies::CurrencyType currency) const;
    void UpdatePlayerPosition(int displayIndex);

    int Index() const noexcept { return _index; }
    int DisplayIndex() const noexcept { return _displayIndex; }
    const std::string& UserID() const noexcept { return _userID; }
    const UserPtr& User() const noexcept { return _leagueInstanceUser; }

    // --- set on the template
    std::shared_ptr<Platform::UI::Image> _frame;
    std::shared_ptr<Platform::UI::Text> _positionText;
    std::shared_ptr<Platform::UI::Text> _nameText;
    std::shared_ptr<Platform::UI::Text> _scoreText;
    std::shared_ptr<RewardContainer> _rewardContainer;
    Platform::Color _defaultColour{0.27f, 0.33f, 0.52f, 1.0f};
    Platform::Color _playerColour{0.98f, 0.78f, 0.25f, 1.0f};
    Platform::Color _playerFontColour{0.20f, 0.12f, 0.05f, 1.0f};
    Platform::Color _defaultFontColour{1.0f, 1.0f, 1.0f, 1.0f};

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.LeagueLeaderboardSlotBase"; }

protected:
    void OnDisable() override;
    void OnDestroy() override;
    // The row's pieces under root, `width` wide; the time column is the subclass's.
    void BuildRow(const std::shared_ptr<Platform::SceneObject>& root, float width, float height);

    UserPtr _leagueInstanceUser;
    int _index = -1;
    std::string _userID;
    int _displayIndex = 0;
    std::shared_ptr<VIDazedize::Settings::UserDataSettingsBase> _userDataSettings;
};

// The hard challenge's row: the base row and the time the player needed, which can count to a new time.
class HardChallengeLeaderboardSlot : public LeagueLeaderboardSlotBase {
public:
    static constexpr const char* TemplateKey = "HardChallengeLeaderboardSlot";
    static constexpr float TemplateWidth = 900.0f;
    static constexpr float TemplateHeight = 110.0f;

    static void RegisterTemplate();

    void UpdateScrollObject(const UserPtr& leagueUser, int index, int displayIndex,
                            float tweenDuration) override;
    static std::string FormatTime(int totalSeconds);
    TGDataAccess::Models::League::LeagueLevel GetLeagueLevel() const override;
    InfoPtr GetLeagueAdditionalLeaderboardInfo(const UserPtr& user, int position) override;
    void SetTop3FX(bool active);
    Platform::Task<> AnimateTimeUpdate(UserPtr item, float duration, bool andScaleSlot);
    // How many pulses a change of `seconds` plays: 2 to 10.
    static int PulseCount(int seconds);

    int ShownSeconds() const noexcept { return _ss; }

    // --- set on the template
    std::shared_ptr<Platform::UI::Text> _timeText;
    Platform::Transform* _timeParentTransform = nullptr;
    std::shared_ptr<Platform::SceneObject> _top3PlayerFX;

    std::string TypeName() const override { return "ZiBPlatform.UI.Leagues.HardChallengeLeaderboardSlot"; }

private:
    static Platform::Task<> RunTimeUpdate(std::weak_ptr<HardChallengeLeaderboardSlot> weakSelf, UserPtr item,
                                          float duration, bool andScaleSlot);

    int _ss = 0;
    Platform::CancellationTokenSource _destroyed;

protected:
    void OnDestroy() override;
};

} // namespace ZiBPlatform::UI::Leagues
