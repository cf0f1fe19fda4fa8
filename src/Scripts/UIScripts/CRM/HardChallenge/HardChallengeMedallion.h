#pragma once

#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "TGDataAccess/Models/League/LeagueLevel.h"

#include <memory>
#include <optional>
#include <string>

namespace Platform::UI {
class Button;
class CanvasGroup;
class Image;
class Text;
} // namespace Platform::UI

namespace ZiBPlatform::UI::CRM {

// A CRM medallion that can be locked: a press on its lock shows for a while a tooltip naming the level at
// which it opens. Main thread only.
class LockedTooltipMedallion : public CRMBannerBase {
public:
    static constexpr const char* TooltipPrefix = "Available at\nlevel ";
    static constexpr float TooltipFadeSeconds = 0.25f;

    // --- set on the template
    bool _autoStart = false;
    // A template's own request key that answers the locked level as text; empty for none.
    std::string _lockedLevelRequestKey;
    std::shared_ptr<Platform::UI::Button> _lockButton;
    float _tooltipTimeout = 3.0f;
    std::shared_ptr<Platform::UI::CanvasGroup> _tooltipCanvasGroup;
    std::shared_ptr<Platform::UI::Text> _tooltipText;
    bool _lockedLevelFromContent = false;

    void Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) override;
    void SetupLockBtn();
    void ShowTooltip();

    // The level of the content's first alternate state named "lockedstate" (any letter case), from its first
    // filter's value; none when there is no such state. Throws when the value is no integer.
    static std::optional<int> LockedLevelOf(const VIDazedize::Managers::CRM::CRMContentDTO& content);

    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.LockedTooltipMedallion"; }

protected:
    void SetTooltipText(const std::string& level);
    void WireLock();

private:
    bool _lockWired = false;
};

// The hard challenge's lobby medallion: locked, the tooltip with its level (11 unless the content says
// otherwise); unlocked, the challenge's completion as a fill that starts at an eighth.
class HardChallengeMedallion : public LockedTooltipMedallion {
public:
    static constexpr const char* TemplateKey = "HardChallengeMedallion";
    static constexpr const char* LockedTemplateKey = "HardChallengeMedallionLocked";
    static constexpr int DefaultLockedLevel = 11;

    // --- set on the template
    bool _isLocked = false;
    std::shared_ptr<Platform::UI::Image> _progressFill;
    TGDataAccess::Models::League::LeagueLevel _leagueLevel =
        TGDataAccess::Models::League::LeagueLevel::LiveOpsHardChallenge;

    void Init(std::shared_ptr<VIDazedize::Managers::CRM::CRMContentDTO> content) override;

    // The fill for a completion progress of 0..1.
    static float FillFor(float progress) { return progress * 0.875f + 0.125f; }
    // The locked level the medallion shows for the content.
    int LockedLevel(const VIDazedize::Managers::CRM::CRMContentDTO* content);
    // The league the content's call-to-action buttons name, else the medallion's own.
    TGDataAccess::Models::League::LeagueLevel
    LeagueOf(const VIDazedize::Managers::CRM::CRMContentDTO* content);

    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.HardChallengeMedallion"; }

protected:
    void Awake() override;
    // Locked, a press anywhere on the medallion opens nothing: it shows the tooltip with the level instead.
    void OnButtonPressed(const VIDazedize::UI::UIButtonData& data) override;

private:
    void SetLockedState();
    void SetDefaultState();
};

} // namespace ZiBPlatform::UI::CRM
