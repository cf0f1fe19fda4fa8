/*
 * Builds the scene objects popups are made of: an inactive canvas root stretched over its parent,
 * then panels, texts, buttons and currency amounts nested below it. Everything but the root is
 * sized and positioned by Place, so offsets count from the parent's centre. The functions hold no
 * state; what they share is the object tree passed in as root, parent or panel. Order matters in
 * one place: AddCloseButton adjusts the title it finds on the panel, so the title has to be added
 * first.
 */
#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include "Core/Core/SortingLayers.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Core/TalvirUtils/ButtonAudio.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/UIScripts/FX/CustomButton.h"

#include <algorithm>
#include <cmath>

namespace ZiBPlatform::UI::Popups {

namespace {

// Both anchors sit on the parent's centre, so the size delta is the part's real size and the
// anchored position is its offset from that centre. A part therefore keeps its size whatever the
// parent's is.
std::shared_ptr<Platform::UI::RectTransform> Place(const std::shared_ptr<Platform::SceneObject>& object,
                                                   Platform::Vector2 offset, Platform::Vector2 size) {
    auto rect = object->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin(Platform::Vector2(0.5f, 0.5f));
    rect->SetAnchorMax(Platform::Vector2(0.5f, 0.5f));
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(offset);
    return rect;
}

} // namespace

// The anchors span the parent from corner to corner and the size delta adds nothing, so the root
// takes its parent's full size. It is turned off before its first component goes on, so a
// half-built popup does not show.
void PopupLayout::MakeRoot(const std::shared_ptr<Platform::SceneObject>& root) {
    root->SetActive(false);
    auto rect = root->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin(Platform::Vector2::zero());
    rect->SetAnchorMax(Platform::Vector2::one());
    rect->SetSizeDelta(Platform::Vector2::zero());
    root->AddComponent<Platform::UI::Canvas>();
}

void PopupLayout::MakePopupRoot(const std::shared_ptr<Platform::SceneObject>& root) {
    MakeRoot(root);
    // MakeRoot has to run first: it adds the canvas that is fetched here without a null check.
    root->GetComponent<Platform::UI::Canvas>()->SetSortingLayerName(
        VIDazedize::Core::SortingLayers::UIPopups);
}

std::shared_ptr<Platform::SceneObject>
PopupLayout::AddPanel(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                      Platform::Vector2 size) {
    auto panel = Platform::SceneObject::Create(name, &parent->transform());
    Place(panel, Platform::Vector2::zero(), size);
    auto image = panel->AddComponent<Platform::UI::Image>();
    image->SetColor(PanelColor);
    return panel;
}

std::shared_ptr<Platform::UI::Text> PopupLayout::AddText(const std::shared_ptr<Platform::SceneObject>& parent,
                                                         const std::string& name, const std::string& text,
                                                         float fontSize, Platform::Vector2 offset,
                                                         Platform::Vector2 size) {
    // The size asked for is the largest the text gets. A longer text shrinks to as little as 60%
    // of it, so a 64 point title can go down to 38.4 before it no longer fits its box.
    auto object = AddRect(parent, name, offset, size);
    auto label = object->AddComponent<Platform::UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(fontSize * 0.6f);
    label->SetFontSizeMax(fontSize);
    label->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    label->SetColor(Platform::Color::white());
    // Texts take no taps, so a press on a button's caption goes to the plate behind it.
    label->SetRaycastTarget(false);
    return label;
}

std::shared_ptr<Platform::UI::Button>
PopupLayout::AddButton(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                       const std::string& caption, Platform::Vector2 offset, Platform::Vector2 size,
                       Platform::Color color) {
    auto object = AddRect(parent, name, offset, size);
    object->AddComponent<Platform::UI::Image>()->SetColor(color);
    auto button = object->AddComponent<Platform::UI::Button>();
    object->AddComponent<Utils::ButtonAudio>();
    // With an empty caption no text child is made at all, so a caller that wants to find and
    // change the label later must pass some placeholder.
    if (!caption.empty()) {
        AddText(object, "Text", caption, ButtonFontSize, Platform::Vector2::zero(), size);
    }
    return button;
}

std::shared_ptr<CustomButton>
PopupLayout::AddCustomButton(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                             const std::string& caption, Platform::Vector2 offset, Platform::Vector2 size,
                             Platform::Color color) {
    auto object = AddRect(parent, name, offset, size);
    auto plate = object->AddComponent<Platform::UI::Image>();
    plate->SetColor(color);
    // Unlike in AddButton, the label is made even for an empty caption, because Attach is handed
    // both the plate and the label.
    auto label = AddText(object, "Text", caption, ButtonFontSize, Platform::Vector2::zero(), size);
    auto button = CustomButton::Attach(*object, plate, label);
    return button;
}

std::pair<std::shared_ptr<Platform::SceneObject>, std::shared_ptr<Platform::UI::Text>>
PopupLayout::AddCurrencyAmount(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                               const std::string& iconSprite, Platform::Vector2 offset,
                               Platform::Vector2 size, float fontSize) {
    auto object = AddRect(parent, name, offset, size);
    // The icon is a square as tall as the part. For a 150 x 64 part its centre is at (64 - 150) /
    // 2 = -43, so it covers -75 to -11 and touches the left edge.
    const float side = size.y;
    auto icon = AddRect(object, "Icon", {(side - size.x) / 2, 0.0f}, {side, side})
                    ->AddComponent<Platform::UI::Image>();
    icon->SetSprite(iconSprite);
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // The text takes what the icon leaves, less a gap of 8. In the 150 x 64 part it is 78 wide
    // with its centre at 36, so it covers -3 to 75. The part must be wider than its height plus 8
    // for any text width to remain.
    auto amount =
        AddText(object, "Amount", "", fontSize, {side / 2 + 4.0f, 0.0f}, {size.x - side - 8.0f, size.y});
    // Replaces the centring AddText sets, so the number starts beside the icon however short it
    // is.
    amount->SetAlignment(Platform::UI::TextAnchor::MiddleLeft);
    return {object, amount};
}

namespace {
// The close button: its centre this far in from the panel's corner, and its side.
constexpr float CloseInset = 60.0f;
// Half the side is 48, so with an inset of 60 the button stays 12 clear of the panel's top and
// right edges.
constexpr float CloseSide = 96.0f;
} // namespace

// The button takes 60 + 48 + 16 = 124 on the right, and the same is left free on the left to keep
// the title centred: a panel 900 wide allows a title of 652.
float PopupLayout::TitleWidth(float panelWidth) {
    // Symmetric around the centre, with a gap before the button's left edge.
    return panelWidth - 2.0f * (CloseInset + CloseSide / 2 + 16.0f);
}

std::shared_ptr<Platform::UI::Button>
PopupLayout::AddCloseButton(const std::shared_ptr<Platform::SceneObject>& panel,
                            Platform::Vector2 panelSize) {
    // Measured from the panel's centre: a 900 x 1000 panel puts the button's centre at (390, 440).
    const Platform::Vector2 corner(panelSize.x * 0.5f - CloseInset, panelSize.y * 0.5f - CloseInset);
    // A title already on the panel is narrowed to stay clear of the button: its text shrinks to fit rather
    // than running under the "X".
    for (std::size_t i = 0; i < panel->transform().childCount(); ++i) {
        auto& child = panel->transform().GetChild(i)->gameObject();
        // Only direct children named exactly "Title" are considered; a title nested deeper keeps
        // its width.
        auto rect = child.name() == "Title" ? child.GetComponent<Platform::UI::RectTransform>() : nullptr;
        // Only a title level with the button's row.
        if (!rect ||
            std::fabs(rect->anchoredPosition().y - corner.y) >= (rect->sizeDelta().y + CloseSide) / 2) {
            continue;
        }
        // Moving a title off centre costs twice the shift, since the width grows to both sides of
        // its own centre: 50 off centre on a 900 panel leaves 652 - 100 = 552.
        const float clear = TitleWidth(panelSize.x) - 2.0f * std::fabs(rect->anchoredPosition().x);
        // Taking the smaller width means a title that already fits is never widened. The height
        // stays as it was.
        rect->SetSizeDelta({std::min(rect->sizeDelta().x, clear), rect->sizeDelta().y});
    }
    return AddButton(panel, "CloseBtn", "X", corner, Platform::Vector2(CloseSide, CloseSide),
                     CloseButtonColor);
}

void PopupLayout::BuildInfoPanel(const std::shared_ptr<Platform::SceneObject>& root,
                                 VIDazedize::UI::Managers::Popups::PopupBase& popup, const std::string& title,
                                 const std::string& message, const std::string& buttonCaption) {
    const Platform::Vector2 size(900.0f, 820.0f);
    auto panel = AddPanel(root, "Panel", size);
    AddText(panel, "Title", title, TitleFontSize, {0.0f, 290.0f}, {760.0f, 120.0f});
    AddText(panel, "Message", message, BodyFontSize, {0.0f, 40.0f}, {780.0f, 320.0f});
    // The captioned button is handed to the popup as its close button, so no listener is added
    // here.
    popup.SetCloseBtn(AddButton(panel, "CloseBtn", buttonCaption, {0.0f, -290.0f}, {460.0f, 140.0f}));
}

std::shared_ptr<Platform::SceneObject>
PopupLayout::AddRect(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                     Platform::Vector2 offset, Platform::Vector2 size) {
    auto object = Platform::SceneObject::Create(name, &parent->transform());
    Place(object, offset, size);
    return object;
}

} // namespace ZiBPlatform::UI::Popups
