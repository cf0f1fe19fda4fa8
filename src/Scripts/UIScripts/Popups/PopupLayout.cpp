#include "Scripts/UIScripts/Popups/PopupLayout.h"

#include "Core/Core/SortingLayers.h"
#include "Core/Managers/UI/Elements/PopupBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

namespace ZiBPlatform::UI::Popups {

namespace {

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
    auto object = AddRect(parent, name, offset, size);
    auto label = object->AddComponent<Platform::UI::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetEnableAutoSizing(true);
    label->SetFontSizeMin(fontSize * 0.6f);
    label->SetFontSizeMax(fontSize);
    label->SetAlignment(Platform::UI::TextAnchor::MiddleCenter);
    label->SetColor(Platform::Color::white());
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
    if (!caption.empty()) {
        AddText(object, "Text", caption, ButtonFontSize, Platform::Vector2::zero(), size);
    }
    return button;
}

std::shared_ptr<Platform::UI::Button>
PopupLayout::AddCloseButton(const std::shared_ptr<Platform::SceneObject>& panel,
                            Platform::Vector2 panelSize) {
    const Platform::Vector2 corner(panelSize.x * 0.5f - 60.0f, panelSize.y * 0.5f - 60.0f);
    return AddButton(panel, "CloseBtn", "X", corner, Platform::Vector2(96.0f, 96.0f), CloseButtonColor);
}

void PopupLayout::BuildInfoPanel(const std::shared_ptr<Platform::SceneObject>& root,
                                 VIDazedize::UI::Managers::Popups::PopupBase& popup, const std::string& title,
                                 const std::string& message, const std::string& buttonCaption) {
    const Platform::Vector2 size(900.0f, 820.0f);
    auto panel = AddPanel(root, "Panel", size);
    AddText(panel, "Title", title, TitleFontSize, {0.0f, 290.0f}, {760.0f, 120.0f});
    AddText(panel, "Message", message, BodyFontSize, {0.0f, 40.0f}, {780.0f, 320.0f});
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
