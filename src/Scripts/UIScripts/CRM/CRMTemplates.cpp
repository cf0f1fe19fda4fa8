// The CRM templates for the 1080 x 1920 reference screen. Element ids are the ones server content names.
#include "Scripts/UIScripts/CRM/CRMTemplates.h"

#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutElement.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/CRM/BEAmendmentCRM.h"
#include "Scripts/UIScripts/CRM/CRMBannerBase.h"
#include "Scripts/UIScripts/CRM/DailyMissionBanner.h"
#include "Scripts/UIScripts/CRM/DynamicCRMContent.h"
#include "Scripts/UIScripts/CRM/GenericCRMPopUp.h"
#include "Scripts/UIScripts/CRM/GenericShopIAPCRM.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/UiUtils/TimerCounter.h"

namespace ZiBPlatform::UI::CRM {

using Layout = Popups::PopupLayout;
using Root = std::shared_ptr<Platform::SceneObject>;

namespace {

// Shared by the popup panels, their content rects and the close buttons' placement; the offsets
// and widths below are chosen for this size, so change them together.
constexpr Platform::Vector2 PopupPanelSize{900.0f, 1100.0f};

// Pairs an id with the graphic it stands for. Ids are not checked for duplicates: adding one twice
// leaves two entries.
void AddElement(VIDazedize::UI::DynamicUIContent& content, const std::string& id,
                const std::shared_ptr<Platform::UI::Graphic>& graphic) {
    content._elements.push_back({id, graphic});
}

// The counter goes on the text's own object because CRMBannerBase::GetTimerCounter looks for it
// there. The text starts empty and is filled once a countdown runs.
std::shared_ptr<Platform::UI::Text> AddTimer(const Root& parent, Platform::Vector2 offset,
                                             Platform::Vector2 size, float fontSize) {
    auto text = Layout::AddText(parent, "Timer", "", fontSize, offset, size);
    text->SetRichText(true);
    text->gameObject().AddComponent<Utils::TimerCounter>()->SetTimerText(text);
    return text;
}

// The content element of a popup: title, body, image, value texts, the call-to-action (wired by server
// content unless `ownButton` keeps it for the popup) and the deal's countdown.
std::shared_ptr<Platform::UI::Button> BuildContentElement(const Root& panel, GenericCRMPopUp& popup,
                                                          bool ownButton) {
    // The popup keeps the scene object, while the component on it holds the list of elements. Both
    // are needed: one to reach the content, the other to fill it.
    auto element = Layout::AddRect(panel, "Content", {0.0f, 0.0f}, PopupPanelSize);
    auto content = element->AddComponent<DynamicCRMContent>();
    popup._contentElement = element;
    AddElement(*content, "Title",
               Layout::AddText(element, "Title", "", Layout::TitleFontSize, {0.0f, 440.0f},
                               {Layout::TitleWidth(PopupPanelSize.x), 120.0f}));
    auto image = Layout::AddRect(element, "BodyImage", {0.0f, 220.0f}, {260.0f, 260.0f});
    AddElement(*content, "BodyImage", image->AddComponent<VIDazedize::UI::Utils::CustomImage>());
    // Starts hidden, so a message without a picture shows no empty frame. The element is
    // registered all the same and can be addressed by its id.
    image->SetActive(false);
    auto heading =
        Layout::AddText(element, "ImageHeading", "", Layout::BodyFontSize, {0.0f, 60.0f}, {700.0f, 70.0f});
    AddElement(*content, "ImageHeading", heading);
    AddElement(*content, "Body",
               Layout::AddText(element, "Body", "", Layout::BodyFontSize, {0.0f, -80.0f}, {780.0f, 200.0f}));
    auto prize = Layout::AddRect(element, "PrizeContainer", {0.0f, -230.0f}, {700.0f, 80.0f});
    // An element has to be a graphic, and a bare rect is not one. The image is there to make the
    // container addressable, and its zero alpha keeps it from being seen.
    AddElement(*content, "PrizeContainer", prize->AddComponent<Platform::UI::Image>());
    prize->GetComponent<Platform::UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    AddElement(*content, "Value",
               Layout::AddText(prize, "Value", "", Layout::BodyFontSize, {-120.0f, 0.0f}, {300.0f, 80.0f}));
    AddElement(*content, "Currency",
               Layout::AddText(prize, "Currency", "", Layout::BodyFontSize, {160.0f, 0.0f}, {300.0f, 80.0f}));
    // Has the same offset and size as PrizeContainer, so the two would cover each other if both
    // were active. This one starts hidden, which makes the prize row the default.
    auto levels = Layout::AddRect(element, "LevelContainer", {0.0f, -230.0f}, {700.0f, 80.0f});
    AddElement(*content, "LevelContainer", levels->AddComponent<Platform::UI::Image>());
    levels->GetComponent<Platform::UI::Image>()->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    levels->SetActive(false);
    auto button = Layout::AddButton(element, "CTAButton", "", {0.0f, -400.0f}, {480.0f, 140.0f});
    // With ownButton the button gets no id, so content cannot attach an action of its own to it;
    // BEAmendmentCRM adds Claim as the listener instead. The caption below is registered in both
    // cases, so content can still change its words.
    if (!ownButton) {
        AddElement(*content, "CTAButton", button->GetComponent<Platform::UI::Image>());
    }
    AddElement(*content, "CTAText",
               Layout::AddText(button->gameObjectPtr(), "CTAText", "OK", Layout::ButtonFontSize, {0.0f, 0.0f},
                               {460.0f, 130.0f}));
    auto timer = AddTimer(element, {0.0f, 340.0f}, {500.0f, 60.0f}, 40.0f);
    // The content holds the timer, which stays hidden until there is a countdown to show. A
    // message without an end then has no empty line under its title.
    content->_timerObject = timer;
    timer->gameObject().SetActive(false);
    return button;
}

Root BuildPopupPanel(const Root& root, GenericCRMPopUp& popup) {
    auto panel = Layout::AddPanel(root, "Panel", PopupPanelSize);
    // The group sits on the panel, not on the root, so it covers the panel and its children and
    // leaves the rest of the popup alone.
    popup._canvasGroup = panel->AddComponent<Platform::UI::CanvasGroup>();
    return panel;
}

void RegisterBanner(const char* key, CRMBannerType type, Platform::Vector2 size, Platform::Color color) {
    // Type, size and colour are captured by value because the builder can run after RegisterBanner
    // has returned, when its parameters are gone.
    Platform::Templates::Register(key, [type, size, color](const Root& root) {
        // SMALL gets the medallion class and any other type the banner class. The component is
        // added first, since BuildBanner writes into the object it is given.
        if (type == CRMBannerType::SMALL) {
            CRMTemplates::BuildBanner(root, *root->AddComponent<CRMSalesMedallion>(), type, size, color);
        } else {
            CRMTemplates::BuildBanner(root, *root->AddComponent<CRMSalesBanner>(), type, size, color);
        }
    });
}

void BuildShopGroups(const Root& panel, GenericShopIAPCRM& popup) {
    for (int i = 0; i < 2; ++i) {
        // The slots lie 220 apart and are 190 high, which leaves a gap of 30: Offer1 is at -120
        // and Offer2 at -340.
        const float y = -120.0f - 220.0f * static_cast<float>(i);
        auto slot = Layout::AddRect(panel, "Offer" + std::to_string(i + 1), {0.0f, y}, {800.0f, 190.0f});
        slot->AddComponent<Platform::UI::Image>()->SetColor({0.2f, 0.24f, 0.4f, 1.0f});
        // The slot's widgets are not registered as content elements. The popup reaches them
        // through _iapGroups, where index 0 is Offer1 and index 1 is Offer2.
        GenericCRMIAPGroup group;
        group.Title = Layout::AddText(slot, "Title", "", 44.0f, {-170.0f, 0.0f}, {420.0f, 150.0f});
        group.BuyButton = Layout::AddButton(slot, "BuyButton", "", {250.0f, 0.0f}, {260.0f, 120.0f});
        group.PriceText = Layout::AddText(group.BuyButton->gameObjectPtr(), "Price", "", 44.0f, {0.0f, 0.0f},
                                          {250.0f, 110.0f});
        group.PriceText->SetRichText(true);
        // Copies the group's shared pointers, so the local group can go out of scope.
        popup._iapGroups.push_back(group);
    }
}

} // namespace

// Common to the sales, league and daily-mission banners. It sets the fields that CRMBannerBase
// works with, so it has to run before the banner's Init and before a caller changes one of them.
void CRMTemplates::BuildBanner(const Root& root, CRMBannerBase& banner, CRMBannerType type,
                               Platform::Vector2 size, Platform::Color color) {
    banner._bannerType = type;
    auto rect = root->AddComponent<Platform::UI::RectTransform>();
    rect->SetSizeDelta(size);
    auto layout = root->AddComponent<Platform::UI::LayoutElement>();
    // The preferred size repeats the rect's size, so that a container which lays out its children
    // by preference gives the banner the same room.
    layout->SetPreferredWidth(size.x);
    layout->SetPreferredHeight(size.y);
    auto background = root->AddComponent<Platform::UI::Image>();
    background->SetColor(color);
    banner._button = root->AddComponent<Platform::UI::Button>();
    banner._canvasGroup = root->AddComponent<Platform::UI::CanvasGroup>();
    // The background lies on the root together with the button, so this id stands for the whole
    // banner's surface.
    AddElement(banner, "BannerButton", background);
    const bool small = type == CRMBannerType::SMALL;
    // Positions and heights scale with the banner. For 900 x 120 the title is at 18 and 54 high,
    // with the timer at -33.6 and 43.2 high; for 180 x 180 the title is at 32.4 and 81 high, with
    // the timer at -50.4 and 64.8 high.
    auto title =
        Layout::AddText(root, "Title", "", small ? 34.0f : 52.0f,
                        {0.0f, small ? size.y * 0.18f : size.y * 0.15f}, {size.x - 20.0f, size.y * 0.45f});
    // The text lies over the button. As a raycast target it would take the touch itself, so it is
    // left out here, as the timer is below.
    title->SetRaycastTarget(false);
    AddElement(banner, "Title", title);
    banner._timerText =
        AddTimer(root, {0.0f, -size.y * 0.28f}, {size.x - 20.0f, size.y * 0.36f}, small ? 28.0f : 38.0f);
    banner._timerText->SetRaycastTarget(false);
}

// Ties each key to a builder that fills the root it is handed. Within a builder the popup or
// banner component comes first, because the helpers store the widgets in its fields.
void CRMTemplates::RegisterAll() {
    Platform::Templates::Register(GenericCRMPopUp::TemplateKey, [](const Root& root) {
        Layout::MakePopupRoot(root);
        auto popup = root->AddComponent<GenericCRMPopUp>();
        auto panel = BuildPopupPanel(root, *popup);
        // With false the button is registered as "CTAButton", and its action comes from the
        // content.
        BuildContentElement(panel, *popup, false);
        popup->SetCloseBtn(Layout::AddCloseButton(panel, PopupPanelSize));
    });
    Platform::Templates::Register(BEAmendmentCRM::TemplateKey, [](const Root& root) {
        Layout::MakePopupRoot(root);
        auto popup = root->AddComponent<BEAmendmentCRM>();
        auto panel = BuildPopupPanel(root, *popup);
        // With true the button is kept out of the elements and handed to the popup, which needs it
        // in Awake to connect Claim.
        popup->_ctaButton = BuildContentElement(panel, *popup, true);
        popup->SetCloseBtn(Layout::AddCloseButton(panel, PopupPanelSize));
    });
    Platform::Templates::Register(GenericShopIAPCRM::TemplateKey, [](const Root& root) {
        Layout::MakePopupRoot(root);
        auto popup = root->AddComponent<GenericShopIAPCRM>();
        auto panel = BuildPopupPanel(root, *popup);
        // Built here and not by BuildContentElement, because this popup has neither a picture, a
        // prize row nor a single call-to-action. Content can fill the title and the body.
        auto element = Layout::AddRect(panel, "Content", {0.0f, 0.0f}, PopupPanelSize);
        auto content = element->AddComponent<DynamicCRMContent>();
        popup->_contentElement = element;
        AddElement(*content, "Title",
                   Layout::AddText(element, "Title", "Special offers", Layout::TitleFontSize, {0.0f, 440.0f},
                                   {Layout::TitleWidth(PopupPanelSize.x), 120.0f}));
        AddElement(
            *content, "Body",
            Layout::AddText(element, "Body", "", Layout::BodyFontSize, {0.0f, 200.0f}, {780.0f, 200.0f}));
        auto timer = AddTimer(element, {0.0f, 340.0f}, {500.0f, 60.0f}, 40.0f);
        content->_timerObject = timer;
        timer->gameObject().SetActive(false);
        // The offers hang on the panel beside the content rect, not inside it, so switching the
        // content element off would leave them in place.
        BuildShopGroups(panel, *popup);
        popup->SetCloseBtn(Layout::AddCloseButton(panel, PopupPanelSize));
    });
    Platform::Templates::Register(GenericCRMPopUpLegacy::TemplateKey, [](const Root& root) {
        Layout::MakePopupRoot(root);
        auto popup = root->AddComponent<GenericCRMPopUpLegacy>();
        auto panel = BuildPopupPanel(root, *popup);
        // This popup gets an empty container of the panel's size and no content element of its
        // own. The LegacyContent template below has that same size.
        popup->_container = Layout::AddRect(panel, "Container", {0.0f, 0.0f}, PopupPanelSize);
        popup->SetCloseBtn(Layout::AddCloseButton(panel, PopupPanelSize));
    });
    Platform::Templates::Register(LegacyContent, [](const Root& root) {
        // The root is itself the content here, without a panel, a close button or a timer. It
        // takes the panel's size so that it fits the legacy container exactly.
        root->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta(PopupPanelSize);
        auto content = root->AddComponent<DynamicCRMContent>();
        AddElement(*content, "Title",
                   Layout::AddText(root, "Title", "", Layout::TitleFontSize, {0.0f, 440.0f},
                                   {Layout::TitleWidth(PopupPanelSize.x), 120.0f}));
        AddElement(*content, "Body",
                   Layout::AddText(root, "Body", "", Layout::BodyFontSize, {0.0f, 0.0f}, {780.0f, 400.0f}));
        // The caption is fixed to "OK" at this point: only the button's image gets an id, not its
        // text.
        auto button = Layout::AddButton(root, "CTAButton", "OK", {0.0f, -400.0f}, {480.0f, 140.0f});
        AddElement(*content, "CTAButton", button->GetComponent<Platform::UI::Image>());
    });
    RegisterBanner(SalesBanner, CRMBannerType::BIG, {900.0f, 120.0f}, {0.8f, 0.3f, 0.15f, 1.0f});
    // Differs from SalesBanner in its key and colour alone; size, type and class are the same.
    RegisterBanner(SalesBannerEarly, CRMBannerType::BIG, {900.0f, 120.0f}, {0.2f, 0.55f, 0.3f, 1.0f});
    RegisterBanner(SalesMedallion, CRMBannerType::SMALL, {180.0f, 180.0f}, {0.8f, 0.3f, 0.15f, 1.0f});
    // The daily-mission banners: the set's progress under the content's title, a dot while something can
    // be claimed and a tick once everything is collected.
    Platform::Templates::Register("DailyMissionBanner", [](const Root& root) {
        // The reference stays valid after the temporary pointer is gone because the scene object
        // owns its components.
        auto& banner = *root->AddComponent<DailyMissionBanner>();
        const Platform::Vector2 size{900.0f, 120.0f};
        BuildBanner(root, banner, CRMBannerType::BIG, size, {0.25f, 0.35f, 0.7f, 1.0f});
        banner._progressText = Layout::AddText(root, "Progress", "", 44.0f, {330.0f, 0.0f}, {200.0f, 80.0f});
        banner._progressText->SetRaycastTarget(false);
        banner._notificationDot = Layout::AddRect(root, "NotificationDot", {430.0f, 45.0f}, {36.0f, 36.0f});
        banner._notificationDot->AddComponent<Platform::UI::Image>()->SetColor({0.9f, 0.15f, 0.15f, 1.0f});
        // The dot and the tick both start hidden, so a banner that has not yet read the mission
        // state claims neither a reward nor completion.
        banner._notificationDot->SetActive(false);
        banner._completedUIContainer = Layout::AddRect(root, "Completed", {-400.0f, 0.0f}, {80.0f, 80.0f});
        Layout::AddText(banner._completedUIContainer, "Tick", "OK", 40.0f, {0.0f, 0.0f}, {80.0f, 80.0f});
        banner._completedUIContainer->SetActive(false);
    });
    // The league medallion: its press ("CTAButton") opens the league. Locked, below the league's level, it
    // shows the lock and takes no press.
    for (const bool locked : {false, true}) {
        Platform::Templates::Register(
            locked ? LeagueMedallionLocked : LeagueMedallion, [locked](const Root& root) {
                // The plain base class is enough: the two variants differ in colour, label and
                // elements, not in behaviour.
                auto& medallion = *root->AddComponent<CRMBannerBase>();
                const Platform::Vector2 size{180.0f, 180.0f};
                BuildBanner(root, medallion, CRMBannerType::SMALL, size,
                            locked ? Platform::Color{0.35f, 0.35f, 0.4f, 1.0f}
                                   : Platform::Color{0.2f, 0.5f, 0.85f, 1.0f});
                auto label = Layout::AddText(root, "League", locked ? "League\nLocked" : "League", 32.0f,
                                             {0.0f, 0.0f}, {170.0f, 110.0f});
                label->SetRaycastTarget(false);
                // The league's medallion never ends: it shows no countdown.
                medallion._timerText->gameObject().SetActive(false);
                // Cleared after the object is switched off, since that step still needs the
                // pointer. With no timer text GetTimerCounter returns null, so Init starts no
                // countdown and SetDealEnded writes no end text over the medallion.
                medallion._timerText = nullptr;
                if (!locked) {
                    // The root image then has two ids, "BannerButton" from BuildBanner and
                    // "CTAButton" from here. The locked variant has just the first, so content
                    // finds no call-to-action to wire.
                    AddElement(medallion, "CTAButton", root->GetComponent<Platform::UI::Image>());
                }
            });
    }
    Platform::Templates::Register("DailyMissionSmallBanner", [](const Root& root) {
        auto& banner = *root->AddComponent<DailyMissionSmallBanner>();
        BuildBanner(root, banner, CRMBannerType::SMALL, {180.0f, 180.0f}, {0.25f, 0.35f, 0.7f, 1.0f});
        // The small banner has a tick but no progress text and no dot. Its field is spelled
        // _completedUiContainer, unlike _completedUIContainer in the large banner's class.
        banner._completedUiContainer = Layout::AddRect(root, "Completed", {60.0f, 60.0f}, {50.0f, 50.0f});
        Layout::AddText(banner._completedUiContainer, "Tick", "OK", 30.0f, {0.0f, 0.0f}, {50.0f, 50.0f});
        banner._completedUiContainer->SetActive(false);
    });
}

void CRMTemplates::UnregisterAll() {
    // The two league keys, which RegisterAll handles in one loop, are listed separately here.
    for (const char* key :
         {GenericCRMPopUp::TemplateKey, BEAmendmentCRM::TemplateKey, GenericShopIAPCRM::TemplateKey,
          GenericCRMPopUpLegacy::TemplateKey, LegacyContent, SalesBanner, SalesBannerEarly, SalesMedallion,
          LeagueMedallion, LeagueMedallionLocked}) {
        Platform::Templates::Unregister(key);
    }
}

} // namespace ZiBPlatform::UI::CRM
