/*
 * Builds the scene objects from which lists of selectable cells are made: a fixed-size row with a
 * centred container, the toggle and picture inside a cell, and the vertical scrolling list around
 * the rows. The pieces depend on child order, since the row's container is found again by its
 * index and the selection ring is moved behind its siblings. Child rectangles are sized relative
 * to their parent, so they follow it when it is resized.
 */
#include "Scripts/UIScripts/Profile/ProfileRows.h"

#include "Core/UI/CustomImage.h"
#include "Core/UI/TessorScroller/TessorScroller.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UIScripts/Popups/ControlsLayout.h"
#include "Scripts/UIScripts/Popups/PopupLayout.h"

namespace ZiBPlatform::UI::Profile {

namespace {

std::shared_ptr<Platform::UI::RectTransform> Stretch(const std::shared_ptr<Platform::SceneObject>& parent,
                                                     const std::string& name, float inset) {
    auto rect = Platform::SceneObject::Create(name, &parent->transform())
                    ->AddComponent<Platform::UI::RectTransform>();
    rect->SetAnchorMin(Platform::Vector2::zero());
    rect->SetAnchorMax(Platform::Vector2::one());
    // With the anchors at the parent's corners, the size delta is added to the parent's size. An
    // inset of 8 makes the child 16 units narrower and lower than the parent, and a negative inset
    // makes it larger.
    rect->SetSizeDelta({-2.0f * inset, -2.0f * inset});
    rect->SetAnchoredPosition(Platform::Vector2::zero());
    return rect;
}

} // namespace

std::shared_ptr<Platform::SceneObject> ProfileRows::CreateRow(const std::string& name, float width,
                                                              float height) {
    auto row = Platform::SceneObject::Create(name);
    row->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({width, height});
    auto cells = Stretch(row, "Cells", 0.0f)->gameObject().shared_from_this();
    auto layout = cells->AddComponent<Platform::UI::HorizontalLayoutGroup>();
    layout->SetSpacing(24.0f);
    layout->SetChildAlignment(Platform::UI::TextAnchor::MiddleCenter);
    // The layout only positions the cells: with control and expansion off, each cell keeps the
    // size set on its own rectangle.
    layout->SetChildControlWidth(false);
    layout->SetChildControlHeight(false);
    layout->SetChildForceExpandWidth(false);
    layout->SetChildForceExpandHeight(false);
    return row;
}

std::shared_ptr<Platform::SceneObject>
ProfileRows::CellsOf(const std::shared_ptr<Platform::SceneObject>& row) {
    // Relies on CreateRow adding the container first; a child placed ahead of it would be returned
    // instead.
    return row->transform().GetChild(0)->gameObject().shared_from_this();
}

std::shared_ptr<Platform::UI::Toggle>
ProfileRows::AddSelectToggle(const std::shared_ptr<Platform::SceneObject>& cell, float size) {
    auto box = cell->AddComponent<Platform::UI::Image>();
    box->SetColor(Popups::ControlsLayout::TrackColor);
    box->SetType(Platform::UI::ImageType::Sliced);
    auto toggle = cell->AddComponent<Platform::UI::Toggle>();
    toggle->SetTargetGraphic(box);
    // The negative inset makes the ring stick out past the cell: a size of 200 gives -8, so the
    // ring is 16 units wider and higher.
    auto ring = Stretch(cell, "Selected", -size * 0.04f)->gameObject().AddComponent<Platform::UI::Image>();
    ring->SetColor(Popups::ControlsLayout::FillColor);
    ring->SetType(Platform::UI::ImageType::Sliced);
    ring->SetRaycastTarget(false);
    // The first sibling is drawn beneath the others, so the picture covers the ring's middle in
    // whichever order the two are added.
    ring->transform().SetAsFirstSibling();
    toggle->SetGraphic(ring);
    return toggle;
}

std::shared_ptr<VIDazedize::UI::Utils::CustomImage>
ProfileRows::AddPicture(const std::shared_ptr<Platform::SceneObject>& cell, float size) {
    auto picture = Stretch(cell, "Avatar", size * 0.08f)
                       ->gameObject()
                       .AddComponent<VIDazedize::UI::Utils::CustomImage>();
    picture->SetRaycastTarget(false);
    return picture;
}

std::shared_ptr<Platform::SceneObject>
ProfileRows::CreateList(const std::shared_ptr<Platform::SceneObject>& parent, const std::string& name,
                        Platform::Vector2 offset, Platform::Vector2 size) {
    auto list = Popups::PopupLayout::AddRect(parent, name, offset, size);
    auto background = list->AddComponent<Platform::UI::Image>();
    background->SetColor({0.0f, 0.0f, 0.0f, 0.15f});
    auto scroll = list->AddComponent<Platform::UI::ScrollRect>();
    scroll->SetHorizontal(false);
    scroll->SetMovementType(Platform::UI::MovementType::Clamped);
    auto scroller = list->AddComponent<TessorUI::TessorScroller::TessorScroller>();
    // Equal to the spacing CreateRow puts between cells, so the gaps match in both directions.
    scroller->spacing = 24.0f;
    // AddSelectToggle leaves its toggle without a group, so the code that sets up the cells has to
    // join them to this one.
    list->AddComponent<Platform::UI::ToggleGroup>();
    return list;
}

} // namespace ZiBPlatform::UI::Profile
