// The pachinko popups for the 1080 x 1920 reference screen.
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoInfoPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoTemplateParts.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"

namespace ZiBPlatform::CRM::Pachinko {

using UI::Popups::PopupLayout;
using Root = std::shared_ptr<Platform::SceneObject>;

namespace {

// Shared by both builders below, and passed to AddCloseButton as well as AddPanel, so the close
// button is placed for the same panel size. Offsets count from the parent's centre, so the panel
// reaches 450 to each side and 600 up and down.
constexpr Platform::Vector2 PanelSize{900.0f, 1200.0f};

// Builds one popup with two alternative bodies, "out of balls" and "event over", under a shared
// title, timer and progress bar. The component is added first so that each widget can be stored in
// its field as it is made.
void BuildEventOver(const Root& root) {
    PopupLayout::MakePopupRoot(root);
    auto popup = root->AddComponent<PachinkoEventOverPopup>();
    auto panel = PopupLayout::AddPanel(root, "Panel", PanelSize);
    PopupLayout::AddText(panel, "Title", "Journey", PopupLayout::TitleFontSize, {0.0f, 500.0f},
                         {700.0f, 110.0f});
    popup->_timerCounter = PachinkoTemplateParts::AddTimer(panel, {0.0f, 400.0f}, {500.0f, 60.0f}, 40.0f);
    popup->_progressFill = PachinkoTemplateParts::AddProgressBar(panel, "Progress", {0.0f, 300.0f},
                                                                 {700.0f, 50.0f}, {0.35f, 0.8f, 0.3f, 1.0f});
    // Has the same centre as the bar, {0, 300}, so the count reads on top of it; moving one means
    // moving the other.
    popup->_progressText =
        PopupLayout::AddText(panel, "ProgressText", "0/0", 40.0f, {0.0f, 300.0f}, {300.0f, 50.0f});

    // Centred at -100 and 600 high, this body spans 200 down to -400 and so clears the bar, whose
    // lower edge is at 275. Its children are placed from its own centre: the button at -150 sits
    // at -250 on the panel.
    auto outOfBalls = PopupLayout::AddRect(panel, "OutOfBalls", {0.0f, -100.0f}, {860.0f, 600.0f});
    PopupLayout::AddText(outOfBalls, "Message", "Out of balls!\nPlay journey levels to win more.",
                         PopupLayout::BodyFontSize, {0.0f, 150.0f}, {780.0f, 220.0f});
    popup->_playLevelsButton = PopupLayout::AddButton(outOfBalls, "PlayLevelsButton", "Play levels",
                                                      {0.0f, -150.0f}, {480.0f, 140.0f});
    popup->_outOfBallsContainer = outOfBalls;

    auto over = PopupLayout::AddRect(panel, "EventOver", {0.0f, -100.0f}, {860.0f, 600.0f});
    PopupLayout::AddText(over, "Message", "The journey is over.\nThanks for playing!",
                         PopupLayout::BodyFontSize, {0.0f, 150.0f}, {780.0f, 220.0f});
    popup->_confirmButton =
        PopupLayout::AddButton(over, "ConfirmButton", "OK", {0.0f, -150.0f}, {480.0f, 140.0f});
    popup->_eventOverContainer = over;
    // Both bodies fill the same rectangle, so only one may be active at a time; the template
    // starts with the out-of-balls one.
    over->SetActive(false);

    popup->_infoButton = PopupLayout::AddButton(panel, "InfoButton", "i", {-380.0f, 530.0f}, {90.0f, 90.0f},
                                                {0.25f, 0.45f, 0.8f, 1.0f});
    popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, PanelSize));
}

// Stacks two prize rows, each under its own heading. The level row covers 235 to 145 and the grand
// row -5 to -95, with the grand heading between them from 75 to 5, so a taller row needs the
// offsets below it moved too.
void BuildJourneyCompleted(const Root& root) {
    PopupLayout::MakePopupRoot(root);
    auto popup = root->AddComponent<PachinkoJourneyCompletedPopup>();
    auto panel = PopupLayout::AddPanel(root, "Panel", PanelSize);
    PopupLayout::AddText(panel, "Title", "Journey complete!", PopupLayout::TitleFontSize, {0.0f, 480.0f},
                         {760.0f, 120.0f});
    PopupLayout::AddText(panel, "LevelTitle", "Last level", PopupLayout::BodyFontSize, {0.0f, 280.0f},
                         {700.0f, 70.0f});
    popup->_levelRewards =
        PachinkoTemplateParts::AddRewards(panel, "LevelRewards", {0.0f, 190.0f}, {760.0f, 90.0f}, 40.0f);
    PopupLayout::AddText(panel, "GrandTitle", "Grand prize", PopupLayout::BodyFontSize, {0.0f, 40.0f},
                         {700.0f, 70.0f});
    popup->_finalReward =
        PachinkoTemplateParts::AddRewards(panel, "FinalReward", {0.0f, -50.0f}, {760.0f, 90.0f}, 44.0f);
    popup->_claimBtn =
        PopupLayout::AddButton(panel, "ClaimButton", "Claim", {0.0f, -420.0f}, {480.0f, 140.0f});
    popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, PanelSize));
}

} // namespace

// Registers builders under their template keys; each builder receives the root it has to fill. A
// popup that is added to this group needs its own entry here.
void PachinkoTemplateParts::RegisterAll() {
    UI::Screens::PachinkoGameplayScreen::RegisterTemplates();
    RegisterJourneyTemplates();
    Platform::Templates::Register(PachinkoEventOverPopup::TemplateKey, BuildEventOver);
    Platform::Templates::Register(PachinkoJourneyCompletedPopup::TemplateKey, BuildJourneyCompleted);
    Platform::Templates::Register(PachinkoInfoPopup::TemplateKey, [](const Root& root) {
        PopupLayout::MakePopupRoot(root);
        // Added before the panel is built, because BuildInfoPanel takes the popup by reference.
        auto popup = root->AddComponent<PachinkoInfoPopup>();
        PopupLayout::BuildInfoPanel(
            root, *popup, "Pachinko",
            "Win journey levels to earn balls. Drop them in a machine: every ball lands in "
            "a bucket, and a full bucket pays its prize.",
            "Close");
    });
}

} // namespace ZiBPlatform::CRM::Pachinko
