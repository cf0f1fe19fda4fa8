/*
 * Builds the video-quest popup's object tree in code and registers the builder as a template. The
 * builder makes the root, the panel and the content element, then stores each piece that changes
 * at run time in the public fields of the content component, or of the slot component for a rung.
 * The pieces that depend on the quest's state start hidden, and their texts start blank. Among
 * siblings the order of creation is also the drawing order, so overlays are added after what they
 * cover.
 */
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestContent.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestMissionSlot.h"
#include "Scripts/UIScripts/Popups/VideoQuest/VideoQuestPopup.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"
#include "Scripts/Util/StringCustomFormats.h"

#include <string>

namespace ZiBPlatform::UI::Popups::VideoQuest {

namespace {

using Layout = PopupLayout;
using Root = std::shared_ptr<Platform::SceneObject>;

constexpr Platform::Vector2 PanelSize{900.0f, 1400.0f};
// The ladder and the bar share one height and centre, so a slot's local y is the bar's too.
constexpr float LadderHeight = 720.0f;
// Three rungs of 200 with gaps of 40 take 680 of the ladder's 720, which leaves 20 at each end.
// Changing this height, the step of 240 or the number of rungs means working that sum out again.
constexpr float SlotHeight = 200.0f;
constexpr int Rungs = 3;

// Makes one rung centred at height y of its parent and returns its component with every field set.
// Target, middle text and prize are blank until VideoQuestMissionSlot::Setup is given a model.
// Both the ladder's rungs and the single slot come from here, so a change of layout reaches both.
std::shared_ptr<VideoQuestMissionSlot> BuildSlot(const Root& parent, const std::string& name, float y) {
    auto root = Layout::AddRect(parent, name, {0.0f, y}, {620.0f, SlotHeight});
    root->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.24f, 0.38f, 1.0f});
    auto slot = root->AddComponent<VideoQuestMissionSlot>();
    slot->_targetText = Layout::AddText(root, "Target", "", 40.0f, {-220.0f, 0.0f}, {160.0f, 160.0f});
    slot->_middleText = Layout::AddText(root, "Middle", "", 34.0f, {-60.0f, 0.0f}, {140.0f, 160.0f});
    // The RewardContainer template has to be registered before this runs, since the instance is
    // used straight away.
    auto rewards = Platform::Templates::Instantiate(RewardContainer::TemplateKey, &root->transform());
    if (auto rect = Platform::UI::RectTransform::Of(*rewards)) {
        rect->SetAnchoredPosition({150.0f, 0.0f});
    }
    slot->_rewardsSlot = rewards->GetComponent<RewardContainer>();
    // Shares its centre, 150 to the right, with the rewards container, because a rung shows either
    // one prize here or several there. It starts hidden, so both are not drawn on top of each
    // other.
    slot->SinglePrizeContainer = Layout::AddRect(root, "SinglePrize", {150.0f, 0.0f}, {260.0f, 160.0f});
    auto image = Layout::AddRect(slot->SinglePrizeContainer, "Icon", {-70.0f, 0.0f}, {100.0f, 100.0f});
    slot->SinglePrizeImage = image->AddComponent<VIDazedize::UI::Utils::CustomImage>();
    slot->SinglePrizeAmount =
        Layout::AddText(slot->SinglePrizeContainer, "Amount", "", 44.0f, {60.0f, 0.0f}, {160.0f, 80.0f});
    slot->SinglePrizeContainer->SetActive(false);
    // A reached rung is ready to collect: a badge on its top edge; a collected one is ticked and dimmed.
    slot->_completedContainer = Layout::AddRect(root, "Completed", {210.0f, 78.0f}, {170.0f, 48.0f});
    slot->_completedContainer->AddComponent<Platform::UI::Image>()->SetColor({0.25f, 0.7f, 0.3f, 1.0f});
    Layout::AddText(slot->_completedContainer, "Ready", "Ready!", 30.0f, {0.0f, 0.0f}, {160.0f, 44.0f});
    slot->_completedContainer->SetActive(false);
    // Covers the whole rung and is added last, so its translucent black dims the texts, the prize
    // and the badge together. The tick is its child, drawn above the dimming and shown or hidden
    // with it.
    slot->_collectedContainer = Layout::AddRect(root, "Collected", {0.0f, 0.0f}, {620.0f, SlotHeight});
    slot->_collectedContainer->AddComponent<Platform::UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.45f});
    Layout::AddText(slot->_collectedContainer, "Tick", "\u2713", 90.0f, {250.0f, 0.0f}, {100.0f, 120.0f})
        ->SetColor({0.45f, 0.95f, 0.5f, 1.0f});
    slot->_collectedContainer->SetActive(false);
    using VIDazedize::Managers::Currencies::CurrencyType;
    using VIDazedize::Utils::StringCustomFormats;
    slot->_coinSprite = StringCustomFormats::GetCurrencyIconAssetKey(CurrencyType::PlayMoneyCoins);
    slot->_ticketMinorSprite = StringCustomFormats::GetCurrencyIconAssetKey(CurrencyType::TicketsMinor);
    slot->_ticketMajorSprite = StringCustomFormats::GetCurrencyIconAssetKey(CurrencyType::TicketsMajor);
    return slot;
}

// Fills an empty root with the popup. The popup component must be on the root and _contentElement
// must point at the object that carries VideoQuestContent, because VideoQuestPopup::Initialize
// looks the content up through that field.
void Build(const Root& root) {
    Layout::MakePopupRoot(root);
    auto popup = root->AddComponent<VideoQuestPopup>();
    auto panel = Layout::AddPanel(root, "Panel", PanelSize);
    auto element = Layout::AddRect(panel, "Content", {0.0f, 0.0f}, PanelSize);
    popup->_contentElement = element;
    auto content = element->AddComponent<VideoQuestContent>();

    auto title = Layout::AddText(element, "Title", "Video quest", Layout::TitleFontSize, {0.0f, 620.0f},
                                 {760.0f, 100.0f});
    content->_elements.push_back({"Title", title});
    content->_topBannerText =
        Layout::AddText(element, "TopBanner", "", 38.0f, {0.0f, 520.0f}, {800.0f, 100.0f});
    content->_topBannerText->SetRichText(true);
    content->_timerSceneObject = Layout::AddRect(element, "TimerObject", {0.0f, 440.0f}, {500.0f, 60.0f});
    content->_timeLeftText =
        Layout::AddText(content->_timerSceneObject, "TimeLeft", "", 40.0f, {0.0f, 0.0f}, {500.0f, 60.0f});
    content->_timeLeftText->SetRichText(true);
    // The counter sits on the text's own object and writes to that same text, so hiding the timer
    // object hides both.
    content->_timeLeftText->gameObject().AddComponent<Utils::TimerCounter>()->SetTimerText(
        content->_timeLeftText);

    content->_inProgressContainer = Layout::AddRect(element, "InProgress", {0.0f, 0.0f}, PanelSize);
    auto ladder =
        Layout::AddRect(content->_inProgressContainer, "Ladder", {80.0f, 0.0f}, {620.0f, LadderHeight});
    // The three centres are -360 + 100 + 20 = -240, then 0, then 240. The slots are stored in that
    // order, so index 0 is the lowest rung.
    for (int i = 0; i < Rungs; ++i) {
        // Bottom to top, the last rung at the top.
        const float y = -LadderHeight / 2.0f + SlotHeight / 2.0f + 20.0f + static_cast<float>(i) * 240.0f;
        content->_videoQuestMissionSlots.push_back(BuildSlot(ladder, "Slot" + std::to_string(i), y));
    }
    // The ladder's left edge is at 80 - 310 = -230 and the bar's right edge at -320 + 30 = -290,
    // so 60 units stay free between them.
    auto barRoot =
        Layout::AddRect(content->_inProgressContainer, "Bar", {-320.0f, 0.0f}, {60.0f, LadderHeight});
    barRoot->AddComponent<Platform::UI::Image>()->SetColor({0.1f, 0.1f, 0.15f, 1.0f});
    auto fillObject = Layout::AddRect(barRoot, "Fill", {0.0f, 0.0f}, {60.0f, LadderHeight});
    auto fill = fillObject->AddComponent<Platform::UI::Image>();
    fill->SetColor({0.35f, 0.8f, 0.3f, 1.0f});
    fill->SetRaycastTarget(false);
    // A filled image shows a share of its rectangle, so the bar can grow vertically while the fill
    // object keeps its full size.
    fill->SetType(Platform::UI::ImageType::Filled);
    fill->SetFillMethod(Platform::UI::FillMethod::Vertical);
    fill->SetFillOrigin(0);
    content->_progressBar = barRoot->AddComponent<Utils::ProgressBar>();
    // One image serves as both the plain and the sliced fill. OnValidate comes after both are set,
    // so it finds them in place.
    content->_progressBar->SetProgressFillImage(fill);
    content->_progressBar->SetProgressFillSlicedImage(fill);
    content->_progressBar->OnValidate();
    // Has the same size as the normal fill and comes after it, so once active it hides that fill
    // completely. The dividers are added later still and stay visible above both.
    auto complete = Layout::AddRect(barRoot, "CompleteFill", {0.0f, 0.0f}, {60.0f, LadderHeight});
    content->_progressBarCompleteFill = complete->AddComponent<Platform::UI::Image>();
    content->_progressBarCompleteFill->SetColor({0.95f, 0.75f, 0.2f, 1.0f});
    content->_progressBarCompleteFill->SetRaycastTarget(false);
    complete->SetActive(false);
    for (int i = 0; i < Rungs; ++i) {
        // At 70 wide on a bar of 60, a divider sticks out 5 on each side. They all start hidden at
        // the bar's centre and are not at the height of their rungs yet.
        auto divider = Layout::AddRect(barRoot, "Divider" + std::to_string(i), {0.0f, 0.0f}, {70.0f, 6.0f});
        divider->AddComponent<Platform::UI::Image>()->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        divider->SetActive(false);
        content->_progressBarDividers.push_back(divider);
    }
    // This slot is a child of the in-progress container and not of the ladder, so it can be shown
    // while the ladder is hidden. It lies at the panel's centre, where it would overlap the middle
    // rung if both were visible.
    content->_videoQuestSingleMissionSlot = BuildSlot(content->_inProgressContainer, "SingleSlot", 0.0f);
    content->_videoQuestSingleMissionSlot->gameObject().SetActive(false);
    content->_footerTextContainer = Layout::AddRect(element, "Footer", {0.0f, -440.0f}, {800.0f, 60.0f});
    Layout::AddText(content->_footerTextContainer, "FooterText", "Every watched video counts", 32.0f,
                    {0.0f, 0.0f}, {800.0f, 60.0f});
    content->_totalTargetText =
        Layout::AddText(element, "Total", "", 40.0f, {0.0f, -510.0f}, {600.0f, 60.0f});
    content->_totalTargetText->SetRichText(true);

    // The finished view is a sibling of the in-progress container with a continue and a close
    // button of its own, so hiding one view does not affect the other.
    content->_completedContainer = Layout::AddRect(element, "CompletedView", {0.0f, 0.0f}, PanelSize);
    Layout::AddText(content->_completedContainer, "Done", "Every prize collected!", 52.0f, {0.0f, 100.0f},
                    {800.0f, 100.0f});
    content->_totalTargetTextCompleted = Layout::AddText(content->_completedContainer, "TotalCompleted", "",
                                                         40.0f, {0.0f, 0.0f}, {600.0f, 60.0f});
    content->_totalTargetTextCompleted->SetRichText(true);
    content->_continueButtonCompleted = Layout::AddButton(content->_completedContainer, "ContinueCompleted",
                                                          "Continue", {0.0f, -600.0f}, {480.0f, 130.0f});
    content->_closeButtonCompleted = Layout::AddCloseButton(content->_completedContainer, PanelSize);
    content->_completedContainer->SetActive(false);

    // Collect, Continue and the finished view's button share one position and size, so just one of
    // them should be visible at a time. Collect and Continue both start active here, with Continue
    // on top.
    content->_collectButton =
        Layout::AddButton(element, "Collect", "Collect", {0.0f, -600.0f}, {480.0f, 130.0f});
    content->_continueButton =
        Layout::AddButton(element, "Continue", "Continue", {0.0f, -600.0f}, {480.0f, 130.0f});
    // This button belongs to the panel and not to the content. It is the one
    // VideoQuestPopup::Initialize hides while there is something to claim; the finished view's
    // close button is separate.
    popup->SetCloseBtn(Layout::AddCloseButton(panel, PanelSize));
}

} // namespace

// Has to run before the popup is first instantiated by TemplateKey.
void VideoQuestPopup::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, Build);
}

} // namespace ZiBPlatform::UI::Popups::VideoQuest
