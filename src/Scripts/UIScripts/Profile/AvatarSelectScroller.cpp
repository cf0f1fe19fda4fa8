/*
 * Shows the avatar models as a list of rows, where the rows are recycled by the scroller and fill
 * their own cells through a cloner. SetCellModels stores the flat list, SetupModels cuts it into
 * row models, and a row's refresh passes its share to the cells. A click travels back the other
 * way: the toggle writes into the cell model, which then calls its OnSelect. The models are shared
 * by pointer, so a selection outlives the cell view that showed it.
 */
#include "Scripts/UIScripts/Profile/AvatarSelectScroller.h"

#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Toggle.h"
#include "Scripts/UIScripts/Profile/AvatarController.h"
#include "Scripts/UIScripts/Profile/ProfileRows.h"

namespace ZiBPlatform::UI::Profile {

bool AvatarSelectCellModel::Equals(const VIDazedize::UI::BaseModel& other) const {
    const auto* cell = dynamic_cast<const AvatarSelectCellModel*>(&other);
    // OnSelect takes no part, since std::function objects can't be compared with each other.
    return cell && cell->Index == Index && cell->IsSelected == IsSelected;
}

bool AvatarSelectRowCellViewModel::Equals(const VIDazedize::UI::BaseModel& other) const {
    const auto* row = dynamic_cast<const AvatarSelectRowCellViewModel*>(&other);
    return row && &row->CellModels == &CellModels;
}

std::shared_ptr<AvatarSelectCellView>
AvatarSelectCellView::Create(const std::shared_ptr<Platform::SceneObject>& parent, float size) {
    auto object = Platform::SceneObject::Create("AvatarCell", &parent->transform());
    object->AddComponent<Platform::UI::RectTransform>()->SetSizeDelta({size, size});
    auto view = object->AddComponent<AvatarSelectCellView>();
    view->_selectToggle = ProfileRows::AddSelectToggle(object, size);
    view->_avatarImage = ProfileRows::AddPicture(object, size);
    return view;
}

void AvatarSelectCellView::Awake() {
    CustomTessorScrollerCellView::Awake();
    if (_selectToggle) {
        _selectToggle->onValueChanged().AddListener(
            Platform::UI::UIEvent<bool>::Listener::Bind(this, &AvatarSelectCellView::OnToggleChanged));
    }
}

void AvatarSelectCellView::RefreshCellView() {
    CustomTessorScrollerCellView::RefreshCellView();
    if (!_model) {
        return;
    }
    if (_avatarImage) {
        const std::string key = AvatarController::AvatarAssetKey(_model->Index);
        _avatarImage->SetAssetLookupKey(key);
        _avatarImage->TryLoadSprite(key);
    }
    if (_selectToggle) {
        // Setting the toggle with a notification would run OnToggleChanged and report a mere
        // refresh as a choice of the player.
        _selectToggle->SetIsOnWithoutNotify(_model->IsSelected);
    }
}

void AvatarSelectCellView::OnToggleChanged(bool isOn) {
    if (!_model) {
        return;
    }
    // Both directions are stored, so the cell that loses the selection is also drawn correctly
    // when it is next refreshed; the callback runs for the chosen one alone.
    _model->IsSelected = isOn;
    if (isOn && _model->OnSelect) {
        // A copy: the callback may replace the models.
        auto model = _model;
        model->OnSelect(model);
    }
}

void AvatarSelectCellView::AfterClone(const Platform::CloneMap& map) {
    CustomTessorScrollerCellView::AfterClone(map);
    // The copied pointers still name the template's parts until they are remapped to the clone's
    // own.
    map.Remap(_avatarImage);
    map.Remap(_selectToggle);
}

std::shared_ptr<AvatarSelectRowCellView> AvatarSelectRowCellView::Create(float width, float cellSize) {
    auto row = ProfileRows::CreateRow("AvatarRow", width, cellSize);
    auto view = row->AddComponent<AvatarSelectRowCellView>();
    auto cell = AvatarSelectCellView::Create(ProfileRows::CellsOf(row), cellSize);
    view->_rowCloner = row->AddComponent<AvatarSelectRowCellViewCloner>();
    // This first cell is the pattern for the others: the cloner copies it per model into the same
    // container.
    view->_rowCloner->_templateComponent = cell;
    view->_rowCloner->_shouldResetScrollRect = false;
    view->_rowCloner->SetContainerSceneObject(ProfileRows::CellsOf(row));
    return view;
}

void AvatarSelectRowCellView::RefreshCellView() {
    CustomTessorScrollerCellView::RefreshCellView();
    if (_rowCloner) {
        // A row without a model passes an empty list, so cells of an earlier model don't linger.
        _rowCloner->SetModels(_model ? _model->CellModels
                                     : std::vector<std::shared_ptr<AvatarSelectCellModel>>{});
    }
}

void AvatarSelectRowCellView::AfterClone(const Platform::CloneMap& map) {
    CustomTessorScrollerCellView::AfterClone(map);
    map.Remap(_rowCloner);
}

void AvatarSelectScroller::SetCellModels(std::vector<std::shared_ptr<AvatarSelectCellModel>> models) {
    _cellModels = std::move(models);
    SetupModels();
}

void AvatarSelectScroller::SetupModels() {
    // Seven avatars, for example, become rows of three, three and one.
    SetModels(ProfileRows::Split<AvatarSelectRowCellViewModel>(_cellModels));
}

void AvatarSelectScroller::EditorUpdate() {
    // The rows are rebuilt first, so that the base class's update works on the current cell
    // models.
    SetupModels();
    GenericTessorScrollerDelegate::EditorUpdate();
}

} // namespace ZiBPlatform::UI::Profile
