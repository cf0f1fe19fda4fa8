#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeTemplates.h"

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::CRM {

using Layout = Popups::PopupLayout;
using Root = std::shared_ptr<Platform::SceneObject>;

namespace {

void BuildMedallion(const Root& root) {
    auto medallion = root->AddComponent<HardChallengeMedallion>();
    const Platform::Vector2 size{180.0f, 180.0f};
    CRMTemplates::BuildBanner(root, *medallion, CRMBannerType::SMALL, size, {0.55f, 0.15f, 0.2f, 1.0f});
    auto ring = Layout::AddRect(root, "ProgressFill", {0.0f, 0.0f}, {170.0f, 170.0f});
    medallion->_progressFill = ring->AddComponent<Platform::UI::Image>();
    medallion->_progressFill->SetColor({0.95f, 0.6f, 0.2f, 0.6f});
    medallion->_progressFill->SetRaycastTarget(false);
    medallion->_progressFill->SetType(Platform::UI::ImageType::Filled);
    medallion->_progressFill->SetFillMethod(Platform::UI::FillMethod::Radial360);
    medallion->_lockButton = Layout::AddButton(root, "Lock", "Locked", {0.0f, -60.0f}, {160.0f, 50.0f});
    auto tooltip = Layout::AddRect(root, "Tooltip", {0.0f, 150.0f}, {300.0f, 110.0f});
    tooltip->AddComponent<Platform::UI::Image>()->SetColor({0.1f, 0.1f, 0.15f, 0.9f});
    medallion->_tooltipCanvasGroup = tooltip->AddComponent<Platform::UI::CanvasGroup>();
    medallion->_tooltipCanvasGroup->SetAlpha(0.0f);
    medallion->_tooltipText = Layout::AddText(tooltip, "Text", "", 30.0f, {0.0f, 0.0f}, {290.0f, 100.0f});
    medallion->_tooltipText->SetRaycastTarget(false);
    // The lobby shows the unlocked medallion; a locked copy is a template of its own.
    medallion->_lockButton->gameObject().SetActive(false);
}

// How the hard challenge works ("TurboChallengeInfoPopup"): a panel of text whose button closes it.
class TurboChallengeInfoPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.TurboChallengeInfoPopup"; }
};

} // namespace

void HardChallengeTemplates::RegisterAll() {
    Platform::Templates::Register(HardChallengeMedallion::TemplateKey, BuildMedallion);
    Platform::Templates::Register(TurboChallengeInfoPopupKey, [](const Root& root) {
        Layout::MakePopupRoot(root);
        auto popup = root->AddComponent<TurboChallengeInfoPopup>();
        Layout::BuildInfoPanel(root, *popup, "Hard challenge",
                               "Play the challenge's hard levels before the time runs out. Your score and "
                               "time rank you against the other players; the best ranks win the prizes.",
                               "Close");
    });
}

} // namespace ZiBPlatform::UI::CRM
