/*
 * Builds the hard challenge's screens in code and registers each builder under a template key. A
 * builder gets a root object, adds components and child objects to it, and fills in the
 * component's fields with them, so the medallion and popup classes need not search for their
 * parts. The two medallion keys share one builder that differs by a flag. The popup's builder
 * makes its top rows from the leaderboard slot template, so that template has to be registered by
 * the time the popup is built, though not yet when RegisterAll runs.
 */
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeTemplates.h"

#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/UI/Animations/UIElementAnimations.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/AnimationCurve.h"
#include "Platform/Tween/TweenAnimation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardChallengeMedallion.h"
#include "Scripts/UIScripts/CRM/HardChallenge/HardModeCrmPopup.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/HardLeagueLeaderboard.h"
#include "Scripts/UIScripts/Leagues/Leaderboard/LeagueLeaderboardSlotBase.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarCurvy.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBarMarker.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

namespace ZiBPlatform::UI::CRM {

using Layout = Popups::PopupLayout;
using Root = std::shared_ptr<Platform::SceneObject>;

namespace {

// Both variants get the same children and the same fields; only the flag and the active state of
// the lock and the ring differ. So _lockButton and _progressFill are set whichever template is
// used.
void BuildMedallion(const Root& root, bool locked) {
    auto medallion = root->AddComponent<HardChallengeMedallion>();
    medallion->_isLocked = locked;
    const Platform::Vector2 size{180.0f, 180.0f};
    // Must come before the element below, which looks up an Image on the root: nothing else in
    // this builder puts one there.
    CRMTemplates::BuildBanner(root, *medallion, CRMBannerType::SMALL, size, {0.55f, 0.15f, 0.2f, 1.0f});
    // Server content names the medallion's press "CTAButton", whose arguments name the league.
    medallion->_elements.push_back({"CTAButton", root->GetComponent<Platform::UI::Image>()});
    auto ring = Layout::AddRect(root, "ProgressFill", {0.0f, 0.0f}, {170.0f, 170.0f});
    medallion->_progressFill = ring->AddComponent<Platform::UI::Image>();
    medallion->_progressFill->SetColor({0.95f, 0.6f, 0.2f, 0.6f});
    // Without this the ring, which covers nearly the whole medallion, would take the presses meant
    // for the root's image.
    medallion->_progressFill->SetRaycastTarget(false);
    // As a filled radial image it shows an arc sized by its fill amount. FillFor in the
    // medallion's header gives that amount: a progress of 0.4 becomes 0.4 * 0.875 + 0.125 = 0.475,
    // and 1 becomes 1.
    medallion->_progressFill->SetType(Platform::UI::ImageType::Filled);
    medallion->_progressFill->SetFillMethod(Platform::UI::FillMethod::Radial360);
    medallion->_lockButton = Layout::AddButton(root, "Lock", "Locked", {0.0f, -60.0f}, {160.0f, 50.0f});
    // The centre is 150 up and half the height is 55, so the lower edge lies at 95, just clear of
    // the medallion's upper edge at 90.
    auto tooltip = Layout::AddRect(root, "Tooltip", {0.0f, 150.0f}, {300.0f, 110.0f});
    // Shown or hidden, the tooltip takes no touch: it lies over whatever sits above the medallion.
    auto tooltipImage = tooltip->AddComponent<Platform::UI::Image>();
    tooltipImage->SetColor({0.1f, 0.1f, 0.15f, 0.9f});
    tooltipImage->SetRaycastTarget(false);
    // One alpha on the group fades background and text together; it starts at 0, so the tooltip is
    // hidden until it is asked for.
    medallion->_tooltipCanvasGroup = tooltip->AddComponent<Platform::UI::CanvasGroup>();
    medallion->_tooltipCanvasGroup->SetAlpha(0.0f);
    medallion->_tooltipText = Layout::AddText(tooltip, "Text", "", 30.0f, {0.0f, 0.0f}, {290.0f, 100.0f});
    medallion->_tooltipText->SetRaycastTarget(false);
    // The locked look is a template of its own, which server content names in its locked state.
    medallion->_lockButton->gameObject().SetActive(locked);
    ring->SetActive(!locked);
}

constexpr Platform::Vector2 PopupPanelSize{1000.0f, 1760.0f};
// MakeDisplayList counts a player as being in the first places by a fixed i < 3, so changing this
// number means changing that test too. The scrolling list follows by itself, since ShowStandings
// starts it after however many slots there are.
constexpr int TopPositionSlots = 3;
// RunInitLeaderboard in the popup asks the animations for the length of the opening and waits that
// long, so a longer value here also delays the leaderboard's first move.
constexpr float InSeconds = 0.35f;
constexpr float OutSeconds = 0.25f;

// A step marker for the curved bar: a dot with its reached look, kept active under the inactive holder.
std::shared_ptr<UI::Utils::ProgressBarMarker> AddMarkerTemplate(const Root& holder, const std::string& name,
                                                                float size) {
    auto marker = Layout::AddRect(holder, name, {0.0f, 0.0f}, {size, size});
    marker->AddComponent<Platform::UI::Image>()->SetColor({0.3f, 0.3f, 0.38f, 1.0f});
    auto look = Layout::AddRect(marker, "Reached", {0.0f, 0.0f}, {size, size});
    look->AddComponent<Platform::UI::Image>()->SetColor({0.95f, 0.6f, 0.2f, 1.0f});
    auto component = marker->AddComponent<UI::Utils::ProgressBarMarker>();
    component->SetActiveVisual(Platform::UI::RectTransform::Of(*look));
    return component;
}

std::shared_ptr<UI::Utils::ProgressBarCurvy> BuildProgressBar(const Root& panel, Platform::Vector2 offset) {
    const Platform::Vector2 size{800.0f, 70.0f};
    auto root = Layout::AddRect(panel, "ProgressBar", offset, size);
    root->AddComponent<Platform::UI::Image>()->SetColor({0.08f, 0.1f, 0.18f, 1.0f});
    auto fill = Layout::AddRect(root, "Fill", {0.0f, 0.0f}, size)->AddComponent<Platform::UI::Image>();
    fill->SetColor({0.95f, 0.6f, 0.2f, 0.8f});
    fill->SetType(Platform::UI::ImageType::Filled);
    fill->SetFillMethod(Platform::UI::FillMethod::Horizontal);
    fill->SetFillAmount(0.0f);
    auto markers = Layout::AddRect(root, "Markers", {0.0f, 0.0f}, {size.x - 40.0f, 0.0f});
    auto holder = Layout::AddRect(root, "MarkerTemplates", {0.0f, 0.0f}, {0.0f, 0.0f});
    holder->SetActive(false);
    auto bar = root->AddComponent<UI::Utils::ProgressBarCurvy>();
    bar->SetProgressFillImage(fill);
    bar->SetMarkerContainer(Platform::UI::RectTransform::Of(*markers));
    // A straight bar: the markers stay on its middle line.
    bar->SetProgressBarShape(Platform::AnimationCurve::Constant(0.0f, 1.0f, 0.0f));
    bar->SetStartMarker(AddMarkerTemplate(holder, "StartMarker", 50.0f));
    bar->SetProgressMarker(AddMarkerTemplate(holder, "ProgressMarker", 44.0f));
    bar->SetGoalMarker(AddMarkerTemplate(holder, "GoalMarker", 60.0f));
    // Called by hand once the fill, the container, the shape and all three markers are set, so it
    // sees the finished setup.
    bar->OnValidate();
    return bar;
}

// The hard challenge's popup ("HardModeCrmPopup"): the content's title, the league's subtitle and
// countdown, the progress through the levels, the first places over the scrolling leaderboard, and the
// main button.
void BuildHardModePopup(const Root& root) {
    Layout::MakePopupRoot(root);
    auto popup = root->AddComponent<HardModeCrmPopup>();
    auto panel = Layout::AddPanel(root, "Panel", PopupPanelSize);
    popup->_canvasGroup = panel->AddComponent<Platform::UI::CanvasGroup>();

    auto contentObject = Layout::AddRect(panel, "Content", {0.0f, 800.0f}, {760.0f, 100.0f});
    auto content = contentObject->AddComponent<DynamicCRMContent>();
    content->_elements.push_back(
        {"Title", Layout::AddText(contentObject, "Title", "Hard Challenge", Layout::TitleFontSize,
                                  {0.0f, 0.0f}, {760.0f, 100.0f})});
    popup->_contentElement = contentObject;
    popup->_modeSubtitle = Layout::AddText(panel, "ModeSubtitle", "", 40.0f, {0.0f, 715.0f}, {760.0f, 60.0f});
    // The subtitle is the league's own DisplayTitle, so any markup in it is shown as plain
    // characters.
    popup->_modeSubtitle->SetRichText(false);
    auto timer = Layout::AddText(panel, "Timer", "", 40.0f, {0.0f, 650.0f}, {500.0f, 60.0f});
    timer->SetRichText(true);
    popup->_timerCounter = timer->gameObject().AddComponent<UI::Utils::TimerCounter>();
    popup->_timerCounter->SetTimerText(timer);
    popup->_infoButton = Layout::AddButton(panel, "InfoButton", "i", {-430.0f, 800.0f}, {90.0f, 90.0f},
                                           {0.25f, 0.45f, 0.85f, 1.0f});
    popup->SetCloseBtn(Layout::AddCloseButton(panel, PopupPanelSize));
    popup->_progressBar = BuildProgressBar(panel, {0.0f, 560.0f});

    // The rows go at y 430, 315 and 200 for k of 0, 1 and 2.
    for (int k = 0; k < TopPositionSlots; ++k) {
        auto slotObject = Platform::Templates::Instantiate(
            UI::Leagues::HardChallengeLeaderboardSlot::TemplateKey, &panel->transform());
        slotObject->SetName("TopPosition" + std::to_string(k + 1));
        slotObject->transform().SetLocalPosition({0.0f, 430.0f - 115.0f * static_cast<float>(k), 0.0f});
        // Push order is ranking order: ShowStandings puts row k of the display list into slot k.
        // It also skips a null entry, which is what GetComponent leaves if the template lacks the
        // component.
        popup->_topPositionSlots.push_back(
            slotObject->GetComponent<UI::Leagues::HardChallengeLeaderboardSlot>());
    }

    // Named because the detached parent below takes the same size and offset: a row moved onto it
    // during the climb then has the same frame around it as in the list.
    const Platform::Vector2 boardSize{960.0f, 980.0f};
    const Platform::Vector2 boardOffset{0.0f, -280.0f};
    auto board = UI::Leagues::HardLeagueLeaderboard::Create(panel, boardSize.x, boardSize.y);
    if (auto rect = Platform::UI::RectTransform::Of(board->gameObject())) {
        rect->SetAnchoredPosition(boardOffset);
    }
    popup->_leaderboard = board;
    popup->_scrollRect = board->gameObject().AddComponent<Platform::UI::ScrollRect>();
    popup->_scrollRect->SetViewport(board->_contentParent);
    popup->_scrollRect->SetContent(board->_leaderboardParent);
    popup->_scrollRect->SetHorizontal(false);
    popup->_scrollRect->SetMovementType(Platform::UI::MovementType::Clamped);
    // Over the list, so the climbing row is drawn above the rows it passes.
    popup->_playerDetachedParent = Platform::UI::RectTransform::Of(
        *Layout::AddRect(panel, "PlayerDetachedParent", boardOffset, boardSize));

    // The button is made with an empty label and gets its own text child, so the popup holds that
    // text and can switch it between playing, collecting and returning. PlayText stands there
    // until ShowMainButtonText runs.
    popup->_mainButton = Layout::AddButton(panel, "MainButton", "", {0.0f, -820.0f}, {480.0f, 110.0f});
    popup->_mainButtonText =
        Layout::AddText(popup->_mainButton->gameObjectPtr(), "Text", HardModeCrmPopup::PlayText,
                        Layout::ButtonFontSize, {0.0f, 0.0f}, {460.0f, 100.0f});

    // The panel grows into place and shrinks away.
    auto animations = root->AddComponent<VIDazedize::UI::Utils::UIElementAnimations>();
    for (const auto type : {VIDazedize::UI::Utils::UIElementAnimations::Types::In,
                            VIDazedize::UI::Utils::UIElementAnimations::Types::Out}) {
        // Both tweens have the same end value and isFrom decides the direction: In starts at 0.8
        // and runs to the panel's own scale, Out starts at the panel's own scale and runs to 0.8.
        const bool in = type == VIDazedize::UI::Utils::UIElementAnimations::Types::In;
        auto scale = panel->AddComponent<Platform::TweenAnimation>();
        scale->animationType = Platform::TweenAnimationType::LocalScale;
        scale->target = panel->transform().SharedFromThis();
        scale->endValueV3 = Platform::Vector3(0.8f, 0.8f, 1.0f);
        scale->isFrom = in;
        scale->duration = in ? InSeconds : OutSeconds;
        scale->autoPlay = false;
        // Runs on unscaled time, so a paused game does not freeze the popup half open.
        scale->isIndependentUpdate = true;
        animations->AddAnimation(type, scale);
    }
}

// How the hard challenge works ("TurboChallengeInfoPopup"): a panel of text whose button closes it.
class TurboChallengeInfoPopup : public VIDazedize::UI::Managers::Popups::PopupBase {
public:
    std::string TypeName() const override { return "ZiBPlatform.UI.CRM.TurboChallengeInfoPopup"; }
};

} // namespace

// Has to run before any of the four keys is instantiated. The lambdas capture nothing, so they can
// be kept and run again for each new object.
void HardChallengeTemplates::RegisterAll() {
    Platform::Templates::Register(HardChallengeMedallion::TemplateKey,
                                  [](const Root& root) { BuildMedallion(root, false); });
    Platform::Templates::Register(HardChallengeMedallion::LockedTemplateKey,
                                  [](const Root& root) { BuildMedallion(root, true); });
    Platform::Templates::Register(HardModeCrmPopup::TemplateKey, BuildHardModePopup);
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
