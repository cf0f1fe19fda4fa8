// The journey popup and the journey medallion for the 1080 x 1920 reference screen.
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/CRMTemplates.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoTemplateParts.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

namespace ZiBPlatform::CRM::Pachinko {

using UI::Popups::PopupLayout;
using Root = std::shared_ptr<Platform::SceneObject>;

namespace {

// The panel and the close button in BuildPopup both take this size, so changing it moves the
// button along with the panel's edge. The other positions are fixed numbers and do not follow.
constexpr Platform::Vector2 PanelSize{960.0f, 1500.0f};

// Carries one machine's widgets out of AddMachine, so that BuildPopup can store them in either the
// left or the right set of popup fields.
struct Machine {
    std::shared_ptr<Platform::UI::Button> button;
    std::shared_ptr<VIDazedize::UI::Templates::CurrencyTemplate> currency;
    std::shared_ptr<Platform::UI::Image> slot;
    std::shared_ptr<Platform::UI::Image> glow;
};

// Builds one machine around its own rect, so the positions below are relative to that rect and
// only x differs between the two. At x -220 with width 400 the left one spans -420 to -20, the
// right one 20 to 420, which leaves a gap of 40.
Machine AddMachine(const Root& parent, const std::string& name, float x, Platform::Color color,
                   const char* caption) {
    Machine machine;
    auto root = PopupLayout::AddRect(parent, name, {x, 0.0f}, {400.0f, 420.0f});
    // The colour's alpha is 0, so the glow cannot be seen until something raises it. At 420 x 440
    // it reaches 10 units past the slot on each side.
    machine.glow = PachinkoTemplateParts::AddImage(root, "RedGlow", {0.0f, 0.0f}, {420.0f, 440.0f},
                                                   {1.0f, 0.15f, 0.1f, 0.0f});
    machine.slot = PachinkoTemplateParts::AddImage(root, "SlotBG", {0.0f, 0.0f}, {400.0f, 420.0f},
                                                   {0.16f, 0.18f, 0.3f, 1.0f});
    machine.button =
        PopupLayout::AddButton(root, "PlayMachine", caption, {0.0f, 60.0f}, {340.0f, 220.0f}, color);
    // The button spans y -50 to 170, so the ball count at -140 sits below it.
    machine.currency = VIDazedize::UI::Templates::CurrencyTemplate::Create(root, 0.0f, -140.0f);
    return machine;
}

// Lays out the popup and hands its widgets to the component's public fields. A field left out here
// stays null, as nothing else in this function looks widgets up by name.
void BuildPopup(const Root& root) {
    PopupLayout::MakePopupRoot(root);
    auto popup = root->AddComponent<PachinkoCRMPopup>();
    auto panel = PopupLayout::AddPanel(root, "Panel", PanelSize);
    // The group sits on the panel, not on the root, so it governs the panel and what lies inside
    // it.
    popup->_canvasGroup = panel->AddComponent<Platform::UI::CanvasGroup>();

    // The server content's part: its title and the deal's countdown, whose end switches to the over state.
    auto element = PopupLayout::AddRect(panel, "Content", {0.0f, 620.0f}, {860.0f, 200.0f});
    auto content = element->AddComponent<UI::CRM::DynamicCRMContent>();
    popup->_contentElement = element;
    content->_elements.push_back(
        {"Title", PopupLayout::AddText(element, "Title", "Journey", PopupLayout::TitleFontSize, {0.0f, 30.0f},
                                       {760.0f, 110.0f})});
    popup->_timerCounter = PachinkoTemplateParts::AddTimer(element, {0.0f, -60.0f}, {500.0f, 60.0f}, 40.0f);
    // The content and the popup's counter share one text widget, so the countdown shows in a
    // single place whichever of them writes it.
    content->_timerObject = popup->_timerCounter->TimerText();

    popup->_infoBtn = PopupLayout::AddButton(panel, "InfoButton", "i", {-410.0f, 680.0f}, {90.0f, 90.0f},
                                             {0.25f, 0.45f, 0.8f, 1.0f});
    // The progress text below has the same centre as this bar and is added after it, so the
    // numbers lie on the bar. Move the two together.
    popup->_progressFill = PachinkoTemplateParts::AddProgressBar(panel, "Progress", {0.0f, 460.0f},
                                                                 {760.0f, 56.0f}, {0.35f, 0.8f, 0.3f, 1.0f});
    popup->_progressText =
        PopupLayout::AddText(panel, "ProgressText", "0/0", 40.0f, {0.0f, 460.0f}, {300.0f, 56.0f});

    // Two columns centred at -220 and 220. With reward rows 420 wide they span -430 to -10 and 10
    // to 430, so wider rows would soon meet in the middle.
    PopupLayout::AddText(panel, "NextTitle", "Next level", 40.0f, {-220.0f, 370.0f}, {400.0f, 60.0f});
    popup->_nextRewards =
        PachinkoTemplateParts::AddRewards(panel, "NextRewards", {-220.0f, 300.0f}, {420.0f, 70.0f}, 36.0f);
    PopupLayout::AddText(panel, "GrandTitle", "Grand prize", 40.0f, {220.0f, 370.0f}, {400.0f, 60.0f});
    popup->_finalReward =
        PachinkoTemplateParts::AddRewards(panel, "FinalReward", {220.0f, 300.0f}, {420.0f, 70.0f}, 36.0f);
    // This covers y 260 to 380, the same strip as the reward rows and much of their titles, which
    // is why it starts hidden.
    auto levelsComplete = PopupLayout::AddRect(panel, "LevelsComplete", {0.0f, 320.0f}, {860.0f, 120.0f});
    PopupLayout::AddText(levelsComplete, "Text", "All levels completed!", PopupLayout::BodyFontSize,
                         {0.0f, 0.0f}, {800.0f, 100.0f});
    popup->_levelsCompleteVisuals = levelsComplete;
    levelsComplete->SetActive(false);

    popup->_playBtn = PopupLayout::AddButton(panel, "PlayButton", "Play", {0.0f, 170.0f}, {480.0f, 140.0f});

    auto machines = PopupLayout::AddRect(panel, "Machines", {0.0f, -250.0f}, {900.0f, 440.0f});
    // Left must stay silver and right gold: the guidance text below names the silver machine, and
    // the popup's fields know the machines only by side.
    const auto left =
        AddMachine(machines, "LeftMachine", -220.0f, PachinkoTemplateParts::SilverColor, "Silver");
    const auto right = AddMachine(machines, "RightMachine", 220.0f, PachinkoTemplateParts::GoldColor, "Gold");
    // The fields share ownership of the widgets with the local structs, so they stay valid after
    // this function returns.
    popup->_pachinkoLBtn = left.button;
    popup->_pachinkoLCurrency = left.currency;
    popup->_slotBGL = left.slot;
    popup->_redGlowL = left.glow;
    popup->_pachinkoRBtn = right.button;
    popup->_pachinkoRCurrency = right.currency;
    popup->_slotBGR = right.slot;
    popup->_redGlowR = right.glow;
    popup->_machineVisuals = machines;

    // Spans y -580 to -480, just under the machines' area, which ends at -470.
    auto ftue = PopupLayout::AddRect(panel, "Ftue", {0.0f, -530.0f}, {860.0f, 100.0f});
    PopupLayout::AddText(ftue, "Text", "Try the silver machine!", PopupLayout::BodyFontSize, {0.0f, 0.0f},
                         {800.0f, 90.0f});
    // The popup gets the group and not the object, so the text can be faded as one. The object
    // itself is inactive as well, so raising the alpha alone would not show it.
    popup->_ftueVisuals = ftue->AddComponent<Platform::UI::CanvasGroup>();
    ftue->SetActive(false);

    // Has the same position and size as the machines' rect, so it can stand in for them. Showing
    // both at once would overlap them.
    auto completed = PopupLayout::AddRect(panel, "Completed", {0.0f, -250.0f}, {900.0f, 440.0f});
    PopupLayout::AddText(completed, "Text", "The journey is over.\nSee you next time!",
                         PopupLayout::BodyFontSize, {0.0f, 80.0f}, {800.0f, 200.0f});
    popup->_completedBtn =
        PopupLayout::AddButton(completed, "CompletedButton", "OK", {0.0f, -120.0f}, {400.0f, 130.0f});
    popup->_completedVisuals = completed;
    completed->SetActive(false);

    popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, PanelSize));
}

// The banner parts go in first, then the progress ring and the "Done!" label on top. The size is
// shared with BuildBanner, and the 170 ring leaves 5 units free at each side of the 180 square.
void BuildMedallion(const Root& root) {
    auto medallion = root->AddComponent<PachinkoJourneyMedallion>();
    const Platform::Vector2 size{180.0f, 180.0f};
    UI::CRM::CRMTemplates::BuildBanner(root, *medallion, UI::CRM::CRMBannerType::SMALL, size,
                                       {0.3f, 0.25f, 0.55f, 1.0f});
    auto ring = PachinkoTemplateParts::AddImage(root, "ProgressFill", {0.0f, 0.0f}, {170.0f, 170.0f},
                                                {0.35f, 0.8f, 0.3f, 0.6f});
    // The fill amount that the medallion's Init sets needs an image of the filled type. With the
    // radial method an amount of 0.125 draws an eighth of the circle, 45 degrees.
    ring->SetType(Platform::UI::ImageType::Filled);
    ring->SetFillMethod(Platform::UI::FillMethod::Radial360);
    medallion->_progressFill = ring;
    auto done = PopupLayout::AddRect(root, "Completed", {0.0f, 70.0f}, {160.0f, 40.0f});
    PopupLayout::AddText(done, "Text", "Done!", 30.0f, {0.0f, 0.0f}, {160.0f, 40.0f});
    medallion->_completedState = done;
    // Hidden until Init compares the player's level with the journey's level count.
    done->SetActive(false);
}

} // namespace

// The builders are local to this source file, so these keys are the only way to reach them.
// Registration has to run before either template is requested.
void PachinkoTemplateParts::RegisterJourneyTemplates() {
    Platform::Templates::Register(PachinkoCRMPopup::TemplateKey, BuildPopup);
    Platform::Templates::Register(PachinkoJourneyMedallion::TemplateKey, BuildMedallion);
}

} // namespace ZiBPlatform::CRM::Pachinko
