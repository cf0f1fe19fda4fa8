/*
 * Shows the selectable avatar frames as rows of cells in a scrolling list. The scroller keeps the
 * flat list of cell models and derives row models from it; a row view passes its cells to a
 * cloner, which fills copies of one template cell. Choosing a cell goes the other way: the toggle
 * writes to the cell's model and calls the model's callback. Views are refreshed from their
 * models, so lasting state belongs in the model.
 */
#include "Scripts/UIScripts/Profile/AvatarFrameSelectScroller.h"

#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/Profile/ProfileRows.h"

namespace ZiBPlatform::UI::Profile {

// The callback is not compared. The tolerance only absorbs rounding: one channel off by 1/255
// already gives about 1.5e-5, far above the limit, and so a different colour.
bool AvatarFrameSelectCellModel::Equals(const VIDazedize::UI::BaseModel& other) const {
    const auto* cell = dynamic_cast<const AvatarFrameSelectCellModel*>(&other);
    if (!cell || cell->Index != Index || cell->AvatarIndex != AvatarIndex || cell->IsSelected != IsSelected) {
        return false;
    }
    const auto square = [](float d) { return static_cast<double>(d) * static_cast<double>(d); };
    const Platform::Color& a = FrameColor;
    const Platform::Color& b = cell->FrameColor;
    return square(a.r - b.r) + square(a.g - b.g) + square(a.b - b.b) + square(a.a - b.a) < 1e-10;
}

// Compares the addresses of the two vectors, so rows that hold the same cells in separate vectors
// are different.
bool AvatarFrameSelectRowCellModel::Equals(const VIDazedize::UI::BaseModel& other) const {
    const auto* row = dynamic_cast<const AvatarFrameSelectRowCellModel*>(&other);
    return row && &row->CellModels == &CellModels;
}

std::shared_ptr<AvatarFrameSelectCellView>
AvatarFrameSelectCellView::Create(const std::shared_ptr<Platform::SceneObject>& parent, float size) {
    auto object = Platform::SceneObject::Create("FrameCell", &parent->transform());
    object->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({size, size});
    auto view = object->AddComponent<AvatarFrameSelectCellView>();
    // The toggle is added before the avatar, which takes 86 percent of the cell: in a cell of 100
    // it leaves a border of 7 on each side.
    view->_selectToggle = ProfileRows::AddSelectToggle(object, size);
    view->_avatarController =
        AvatarController::Create(object, "Avatar", Platform::Vector2::zero(), size * 0.86f);
    return view;
}

void AvatarFrameSelectCellView::Awake() {
    CustomTessorScrollerCellView::Awake();
    if (_selectToggle) {
        _selectToggle->onValueChanged().AddListener(
            Platform::UI::UIEvent<bool>::Listener::Bind(this, &AvatarFrameSelectCellView::OnToggleChanged));
    }
}

void AvatarFrameSelectCellView::RefreshCellView() {
    CustomTessorScrollerCellView::RefreshCellView();
    if (!_model) {
        return;
    }
    if (_avatarController) {
        _avatarController->SetAvatar(_model->AvatarIndex);
        _avatarController->SetAvatarFrameColor(_model->FrameColor);
    }
    if (_selectToggle) {
        // Setting the toggle silently matters here: a notification would run OnToggleChanged and
        // could call OnSelect just because a cell was refreshed.
        _selectToggle->SetIsOnWithoutNotify(_model->IsSelected);
    }
}

// Switching off only updates the model; the callback runs for switching on alone.
void AvatarFrameSelectCellView::OnToggleChanged(bool isOn) {
    if (!_model) {
        return;
    }
    _model->IsSelected = isOn;
    if (isOn && _model->OnSelect) {
        // The callback may lead to this view getting another model. The local pointer keeps the
        // model, and the function stored in it, alive until the call returns.
        auto model = _model;
        model->OnSelect(model);
    }
}

void AvatarFrameSelectCellView::AfterClone(const Platform::CloneMap& map) {
    CustomTessorScrollerCellView::AfterClone(map);
    map.Remap(_avatarController);
    map.Remap(_selectToggle);
}

std::shared_ptr<AvatarFrameSelectRowCellView> AvatarFrameSelectRowCellView::Create(float width,
                                                                                   float cellSize) {
    auto row = ProfileRows::CreateRow("FrameRow", width, cellSize);
    auto view = row->AddComponent<AvatarFrameSelectRowCellView>();
    auto cell = AvatarFrameSelectCellView::Create(ProfileRows::CellsOf(row), cellSize);
    view->_rowCloner = row->AddComponent<AvatarFrameSelectRowCellViewCloner>();
    // The first cell, built inside the row's own container, is the template the cloner copies for
    // the row's models.
    view->_rowCloner->_templateComponent = cell;
    view->_rowCloner->_shouldResetScrollRect = false;
    view->_rowCloner->SetContainerSceneObject(ProfileRows::CellsOf(row));
    return view;
}

void AvatarFrameSelectRowCellView::RefreshCellView() {
    CustomTessorScrollerCellView::RefreshCellView();
    if (_rowCloner) {
        // A row without a model passes an empty list, so cells of an earlier model do not stay on
        // show.
        _rowCloner->SetModels(_model ? _model->CellModels
                                     : std::vector<std::shared_ptr<AvatarFrameSelectCellModel>>{});
    }
}

void AvatarFrameSelectRowCellView::AfterClone(const Platform::CloneMap& map) {
    CustomTessorScrollerCellView::AfterClone(map);
    map.Remap(_rowCloner);
}

void AvatarFrameSelectScroller::SetCellModels(
    std::vector<std::shared_ptr<AvatarFrameSelectCellModel>> models) {
    _cellModels = std::move(models);
    SetupModels();
}

// The rows are derived from the flat list, so this must run again whenever that list changes.
void AvatarFrameSelectScroller::SetupModels() {
    SetModels(ProfileRows::Split<AvatarFrameSelectRowCellModel>(_cellModels));
}

void AvatarFrameSelectScroller::EditorUpdate() {
    // Rows are rebuilt first, so the base update works with the current ones.
    SetupModels();
    GenericTessorScrollerDelegate::EditorUpdate();
}

} // namespace ZiBPlatform::UI::Profile
