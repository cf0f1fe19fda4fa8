/*
 * Builds the scene objects of the profile popup in code and registers that builder under the
 * popup's template key. The builder makes the panel from top to bottom: title, preview, name field
 * with its error label, tab strip and the two lists. It stores the pieces in the popup's members,
 * where the popup's own methods later find them. AddTab makes both lists the same way, with the
 * scroller and row types as its parameters.
 */
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UIScripts/Popups/ControlsLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/Profile/AvatarFrameSelectScroller.h"
#include "Scripts/UIScripts/Profile/AvatarSelectScroller.h"
#include "Scripts/UIScripts/Profile/ProfilePopup.h"
#include "Scripts/UIScripts/Profile/ProfileRows.h"

namespace ZiBPlatform::UI::Profile {

using Popups::ControlsLayout;
using Popups::PopupLayout;

namespace {

// Three cells of 240 take 720 of the 860 units, which leaves 140 for spacing and margins.
constexpr float ListWidth = 860.0f;
constexpr float CellSize = 240.0f;
const Platform::Vector2 ListOffset{0.0f, -380.0f};
const Platform::Vector2 ListSize{ListWidth, 820.0f};

// A tab's container with its list, and the row template the list clones, lying in the list.
template <class TDelegate, class TRowView>
std::shared_ptr<TDelegate> AddTab(const std::shared_ptr<Platform::SceneObject>& panel,
                                  const std::string& name,
                                  std::shared_ptr<Platform::SceneObject>& container) {
    // The container is returned through the reference parameter, which is bound to a member of the
    // popup; the scroller is the return value.
    container = PopupLayout::AddRect(panel, name, ListOffset, ListSize);
    // Both containers start hidden, and the popup's tab handlers show the one whose toggle is on.
    container->SetActive(false);
    auto list = ProfileRows::CreateList(container, "List", Platform::Vector2::zero(), ListSize);
    auto row = TRowView::Create(ListWidth, CellSize);
    row->transform().SetParent(&list->transform(), false);
    // The group sits on the list and is set on the template cell's toggle, so the cells cloned
    // from it join one group across the rows: choosing one turns the former choice off. This
    // relies on CreateList having put a ToggleGroup on the list.
    row->RowCloner()->TemplateComponent()->SelectToggle()->SetGroup(
        list->template GetComponent<Platform::UI::ToggleGroup>());
    auto scroller = list->template AddComponent<TDelegate>();
    scroller->_cellViewTemplate = row;
    // Must match the height the row template was created with, or the scroller would reckon with
    // wrong row positions.
    scroller->_defaultCellViewHeight = CellSize;
    return scroller;
}

} // namespace

void ProfilePopup::RegisterTemplate() {
    // The lambda stands inside a member function and may therefore fill the popup's private
    // members; a free function could not.
    Platform::Templates::Register(TemplateKey, [](const std::shared_ptr<Platform::SceneObject>& root) {
        PopupLayout::MakePopupRoot(root);
        auto popup = root->AddComponent<ProfilePopup>();
        // The close button is given the same size as the panel, so the two have to change
        // together.
        const Platform::Vector2 size(960.0f, 1640.0f);
        auto panel = PopupLayout::AddPanel(root, "Panel", size);
        PopupLayout::AddText(panel, "Title", "Profile", PopupLayout::TitleFontSize, {0.0f, 730.0f},
                             {700.0f, 110.0f});
        popup->SetCloseBtn(PopupLayout::AddCloseButton(panel, size));

        popup->_avatarController = AvatarController::Create(panel, "Preview", {0.0f, 500.0f}, 240.0f);
        popup->_usernameInputField =
            ControlsLayout::AddInputField(panel, "UsernameInputField", "Your name", PopupLayout::BodyFontSize,
                                          {-70.0f, 280.0f}, {640.0f, 110.0f});
        popup->_usernameInputFieldEditButton = PopupLayout::AddButton(
            panel, "UsernameInputFieldEditButton", "Edit", {330.0f, 280.0f}, {180.0f, 110.0f});
        popup->_usernameInputFieldErrorLabel = PopupLayout::AddText(panel, "UsernameInputFieldErrorLabel", "",
                                                                    36.0f, {0.0f, 190.0f}, {860.0f, 60.0f});
        popup->_usernameInputFieldErrorLabel->SetColor({1.0f, 0.45f, 0.4f, 1.0f});
        // Its message never holds tags; shown plainly all the same.
        popup->_usernameInputFieldErrorLabel->SetRichText(false);

        // The tab handlers swap these two materials on the headers; white marks the open tab and
        // grey the other.
        popup->_activeTextMat = {"ProfileTabActive", Platform::Color::white()};
        popup->_inactiveTextMat = {"ProfileTabInactive", Platform::Color{0.6f, 0.62f, 0.7f, 1.0f}};
        auto tabs = PopupLayout::AddRect(panel, "Tabs", {0.0f, 80.0f}, {860.0f, 110.0f});
        // The shared group makes the tabs exclusive: turning one on turns the other off, and each
        // change reaches its own handler in the popup.
        auto group = tabs->AddComponent<Platform::UI::ToggleGroup>();
        const Platform::Color tabOn{0.22f, 0.28f, 0.45f, 1.0f};
        // Centres 215 to either side and a width of 410 put the inner edges at -10 and 10, a gap
        // of 20 between the tabs.
        popup->_avatarsTabToggle = ControlsLayout::AddToggle(tabs, "AvatarsTabToggle", {-215.0f, 0.0f},
                                                             {410.0f, 100.0f}, tabOn, group);
        popup->_avatarsTabHeader = PopupLayout::AddText(
            popup->_avatarsTabToggle->gameObject().shared_from_this(), "Header", "Avatars",
            PopupLayout::ButtonFontSize, Platform::Vector2::zero(), {400.0f, 100.0f});
        popup->_framesTabToggle = ControlsLayout::AddToggle(tabs, "FramesTabToggle", {215.0f, 0.0f},
                                                            {410.0f, 100.0f}, tabOn, group);
        popup->_framesTabHeader =
            PopupLayout::AddText(popup->_framesTabToggle->gameObject().shared_from_this(), "Header", "Frames",
                                 PopupLayout::ButtonFontSize, Platform::Vector2::zero(), {400.0f, 100.0f});
        for (const auto& header : {popup->_avatarsTabHeader, popup->_framesTabHeader}) {
            // Neither tab is marked as open yet; Initialize does that when it applies the toggles'
            // states.
            header->SetFontSharedMaterial(popup->_inactiveTextMat);
        }

        // The scroller and the row view must belong together, since the row becomes the scroller's
        // cell template.
        popup->_avatarSelectScroller = AddTab<AvatarSelectScroller, AvatarSelectRowCellView>(
            panel, "AvatarsTabContainer", popup->_avatarsTabContainer);
        popup->_avatarFrameSelectScroller = AddTab<AvatarFrameSelectScroller, AvatarFrameSelectRowCellView>(
            panel, "FramesTabContainer", popup->_framesTabContainer);
    });
}

} // namespace ZiBPlatform::UI::Profile
