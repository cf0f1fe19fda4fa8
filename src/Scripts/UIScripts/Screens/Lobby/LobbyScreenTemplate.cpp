// The standard "LobbyScreen" tree for the 1080 x 1920 reference screen.
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/Lobby/LobbyBottomBar.h"
#include "Scripts/UIScripts/Lobby/LobbyMapController.h"
#include "Scripts/UIScripts/Lobby/MultiplierAdMedallion.h"
#include "Scripts/UIScripts/Modular/AdBannerCloseBtn.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Screens/Lobby/LobbyScreen.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"
#include "Scripts/UIScripts/UiUtils/Speedometer.h"

namespace ZiBPlatform::UI::Screens {

using Popups::PopupLayout;

namespace {

// Makes a plain coloured rectangle. Raycasts are off so that a decoration, such as the dot on the
// daily button, doesn't catch a press meant for what it lies on.
std::shared_ptr<Platform::SceneObject> AddImage(const std::shared_ptr<Platform::SceneObject>& parent,
                                                const char* name, Platform::Vector2 offset,
                                                Platform::Vector2 size, Platform::Color color) {
    auto object = PopupLayout::AddRect(parent, name, offset, size);
    auto image = object->AddComponent<Platform::UI::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return object;
}

// A template instance placed under `parent` at `offset`, at `scale`; null when the template is missing.
std::shared_ptr<Platform::SceneObject> Place(const char* key,
                                             const std::shared_ptr<Platform::SceneObject>& parent,
                                             Platform::Vector2 offset, float scale) {
    auto object = Platform::Templates::Instantiate(key, &parent->transform());
    if (!object) {
        return nullptr;
    }
    // The offset needs a RectTransform on the instance's root; the scale below is applied with or
    // without one.
    if (auto rect = Platform::UI::RectTransform::Of(*object)) {
        rect->SetAnchoredPosition(offset);
    }
    object->transform().SetLocalScale({scale, scale, 1.0f});
    return object;
}

// Fills the wheel members that LobbyScreen::SetupBonusWheel later switches and writes. The
// progress and the spin sign share the offset of 120 below the button, which works because setup
// shows one of them at a time.
void BuildBonusWheel(LobbyScreen& screen, const std::shared_ptr<Platform::SceneObject>& content) {
    screen._bonusWheelButton = PopupLayout::AddButton(content, "BonusWheelButton", "Wheel", {380.0f, 600.0f},
                                                      {240.0f, 150.0f}, {0.85f, 0.45f, 0.2f, 1.0f});
    // The helpers take a shared_ptr parent while gameObject() gives a reference; shared_from_this
    // joins the existing ownership instead of starting a second one.
    auto button = screen._bonusWheelButton->gameObject().shared_from_this();
    screen._bonusWheelProgressParent =
        PopupLayout::AddRect(button, "Progress", {0.0f, -120.0f}, {240.0f, 70.0f});
    // When the bar's template is missing, the member stays null and SetupBonusWheel skips it; the
    // text still shows the count.
    if (auto bar =
            Place(Utils::ProgressBar::TemplateKey, screen._bonusWheelProgressParent, {0.0f, 0.0f}, 0.4f)) {
        screen._bonusWheelProgressBar = bar->GetComponent<Utils::ProgressBar>();
    }
    screen._bonusWheelProgressText = PopupLayout::AddText(screen._bonusWheelProgressParent, "ProgressText",
                                                          "", 34.0f, {0.0f, 0.0f}, {240.0f, 60.0f});
    screen._bonusWheelSpinButton =
        AddImage(button, "Spin", {0.0f, -120.0f}, {200.0f, 60.0f}, {0.3f, 0.75f, 0.35f, 1.0f});
    PopupLayout::AddText(screen._bonusWheelSpinButton, "SpinText", "SPIN!", 36.0f, {0.0f, 0.0f},
                         {200.0f, 60.0f});
    screen._bonusWheelTooltip = AddImage(content, "BonusWheelTooltip", {250.0f, 400.0f}, {480.0f, 140.0f},
                                         {0.05f, 0.05f, 0.1f, 0.9f});
    // LobbyScreen fades the tooltip through this group. Without it, a press on a locked wheel
    // would find no group and return without showing the hint.
    screen._bonusWheelTooltip->AddComponent<Platform::UI::CanvasGroup>()->SetAlpha(0.0f);
    screen._bonusWheelTooltipText = PopupLayout::AddText(screen._bonusWheelTooltip, "TooltipText", "", 36.0f,
                                                         {0.0f, 0.0f}, {460.0f, 130.0f});
}

// The CRM banners: the large ones stacked under the theme's name, down from it; the small medallions in a row
// over the map's top right, right of the theme's stamp and clear of the bonus wheel's progress. Each keeps
// its own size, so nothing of one lies over another.
void BuildCrmMedallions(const std::shared_ptr<Platform::SceneObject>& content) {
    // Covers the whole 1080 x 1920 content at zero offset, so the areas below use the same
    // coordinates as the content's other parts.
    auto object = PopupLayout::AddRect(content, "CrmMedallionContainer", {0.0f, 0.0f}, {1080.0f, 1920.0f});
    auto container = object->AddComponent<CRM::CrmMedallionContainer>();
    // `column` picks both the direction and the matching look: true stacks the children from the
    // top with gaps of 10, false puts them in a centred row with gaps of 20. The lambda returns
    // the parent that banners are to be placed under.
    const auto area = [&object](const char* name, Platform::Vector2 offset, Platform::Vector2 size,
                                bool column) -> std::shared_ptr<Platform::SceneObject> {
        auto parent = PopupLayout::AddRect(object, name, offset, size);
        std::shared_ptr<Platform::UI::HorizontalOrVerticalLayoutGroup> group;
        if (column) {
            group = parent->AddComponent<Platform::UI::VerticalLayoutGroup>();
        } else {
            group = parent->AddComponent<Platform::UI::HorizontalLayoutGroup>();
        }
        group->SetSpacing(column ? 10.0f : 20.0f);
        group->SetChildAlignment(column ? Platform::UI::TextAnchor::UpperCenter
                                        : Platform::UI::TextAnchor::MiddleCenter);
        // With expanding and size control off in both directions, the group only positions its
        // children; turning one on would let it stretch a banner to fill the area.
        group->SetChildForceExpandWidth(false);
        group->SetChildForceExpandHeight(false);
        group->SetChildControlWidth(false);
        group->SetChildControlHeight(false);
        return parent;
    };
    // Reading offsets as centres, this area runs from y -200 down to -450 and ends just above
    // Play, whose top edge is at -540 + 80 = -460. Making it taller would push it into the button.
    container->_largeContainer = area("LargeContainer", {0.0f, -325.0f}, {900.0f, 250.0f}, true);
    // The row spans x from -270 to 530, just inside the screen's half width of 540.
    container->_smallContainer = area("SmallContainer", {130.0f, 330.0f}, {800.0f, 180.0f}, false);
}

} // namespace

// Registers a builder under TemplateKey; the tree is made when the template is instantiated, so
// this has to run before the screen is first asked for by that key.
void LobbyScreen::RegisterTemplate() {
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakeRoot(root);
        auto screen = root->AddComponent<LobbyScreen>();
        auto bg = PopupLayout::AddRect(root, "ThemeBG", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        screen->_themeBG = bg->AddComponent<Platform::UI::Image>();
        // A placeholder colour, shown until LobbyScreen::RefreshBackground gets a sprite and sets
        // the tint to white.
        screen->_themeBG->SetColor({0.12f, 0.2f, 0.3f, 1.0f});
        screen->_themeBG->SetRaycastTarget(false);

        // The background hangs on the root and not on Content, so it stays visible while Content's
        // group fades in.
        auto content = PopupLayout::AddRect(root, "Content", {0.0f, 0.0f}, {1080.0f, 1920.0f});
        screen->_contentCanvasGroup = content->AddComponent<Platform::UI::CanvasGroup>();
        // Starts invisible; OnEnable fades it to 1.
        screen->_contentCanvasGroup->SetAlpha(0.0f);

        // Built before Play because the button's two captions are handed to this controller below;
        // it must not be null by then.
        screen->_mapController = Lobby::LobbyMapController::Build(content);
        screen->_playGameButton =
            PopupLayout::AddButton(content, "PlayButton", "", {0.0f, -540.0f}, {440.0f, 160.0f});
        // The button's own caption is empty. "Play" and "Replay" lie on the same spot as separate
        // objects, and the map controller, which receives the replay flag in CreateMap, holds
        // both.
        auto play = screen->_playGameButton->gameObject().shared_from_this();
        screen->_mapController->_defaultPlay =
            PopupLayout::AddText(play, "Play", "Play", PopupLayout::TitleFontSize, {0.0f, 0.0f},
                                 {420.0f, 150.0f})
                ->gameObject()
                .shared_from_this();
        screen->_mapController->_replayModeButtonPlay =
            PopupLayout::AddText(play, "Replay", "Replay", PopupLayout::TitleFontSize, {0.0f, 0.0f},
                                 {420.0f, 150.0f})
                ->gameObject()
                .shared_from_this();
        // Just one caption may be on at a time, or the two words would be drawn over each other.
        screen->_mapController->_replayModeButtonPlay->SetActive(false);

        screen->_dailyLoginButton =
            PopupLayout::AddButton(content, "DailyLoginButton", "Daily", {-380.0f, 600.0f}, {240.0f, 150.0f},
                                   {0.25f, 0.5f, 0.85f, 1.0f});
        // A child of the button, so hiding the daily login hides the dot as well. Its centre at
        // (105, 60) lies just inside the corner of the 240 x 150 button, which is at (120, 75).
        screen->_dailyLoginNotificationPip =
            AddImage(screen->_dailyLoginButton->gameObject().shared_from_this(), "NotificationPip",
                     {105.0f, 60.0f}, {44.0f, 44.0f}, {0.9f, 0.15f, 0.15f, 1.0f});
        BuildBonusWheel(*screen, content);

        // The gauge is optional: without its template _speedometer stays null and
        // SetMultiplierGauge returns at once.
        if (auto gauge = Place(Utils::Speedometer::TemplateKey, content, {-300.0f, -700.0f}, 0.6f)) {
            screen->_speedometer = gauge->GetComponent<Utils::Speedometer>();
        }
        // The multiplier button lies over the gauge, so the gauge shows without it.
        screen->_multiplierBtn = PopupLayout::AddButton(content, "MultiplierButton", "", {-300.0f, -700.0f},
                                                        {320.0f, 130.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
        screen->_medallion = Lobby::MultiplierAdMedallion::Build(content, {330.0f, -640.0f});
        BuildCrmMedallions(content);

        // Fully transparent, in the top left corner: its centre is 30 below the upper edge at y
        // 960 and 40 in from the left edge at x -540.
        screen->_debugButton = PopupLayout::AddButton(content, "DebugButton", "", {-500.0f, 930.0f},
                                                      {60.0f, 60.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
        screen->_debugText =
            PopupLayout::AddText(content, "DebugText", "", 30.0f, {0.0f, 760.0f}, {900.0f, 60.0f});

        // Placed on the root, so the bar is not a child of the fading content; the content's group
        // is passed to it separately.
        screen->_bottomBar = Lobby::LobbyBottomBar::Build(root, Lobby::LobbyBottomBar::ButtonTypes::Lobby,
                                                          screen->_contentCanvasGroup);
        screen->_adBannerCloseBtn = Modular::AdBannerCloseBtn::Build(root);
    });
}

} // namespace ZiBPlatform::UI::Screens
