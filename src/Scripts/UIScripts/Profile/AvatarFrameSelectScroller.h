#pragma once

#include "Core/UI/GenericComponentsCloner.h"
#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Core/UI/TessorScroller/GenericTessorScrollerDelegate.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Cloneable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::UI {
class Toggle;
}

namespace ZiBPlatform::UI::Profile {

class AvatarController;

// One frame colour of the profile's list, shown around the avatar chosen last.
class AvatarFrameSelectCellModel : public VIDazedize::UI::BaseModel {
public:
    int Index = 0;
    int AvatarIndex = 0;
    Platform::Color FrameColor;
    bool IsSelected = false;
    std::function<void(const std::shared_ptr<AvatarFrameSelectCellModel>&)> OnSelect;

    // The colours are equal when the squared differences of their channels add up to less than 1e-10.
    bool Equals(const VIDazedize::UI::BaseModel& other) const override;
};

// One frame's cell: an avatar in that frame and a toggle that tells the model when it is chosen.
class AvatarFrameSelectCellView
    : public Platform::Cloneable<AvatarFrameSelectCellView,
                                 VIDazedize::UI::CustomTessorScrollerCellView<AvatarFrameSelectCellModel>> {
public:
    AvatarFrameSelectCellView() = default;

    static std::shared_ptr<AvatarFrameSelectCellView>
    Create(const std::shared_ptr<Platform::SceneObject>& parent, float size);

    void RefreshCellView() override;
    const std::shared_ptr<AvatarController>& Avatar() const noexcept { return _avatarController; }
    const std::shared_ptr<Platform::UI::Toggle>& SelectToggle() const noexcept { return _selectToggle; }

protected:
    void Awake() override;
    void AfterClone(const Platform::CloneMap& map) override;

private:
    void OnToggleChanged(bool isOn);

    std::shared_ptr<AvatarController> _avatarController;
    std::shared_ptr<Platform::UI::Toggle> _selectToggle;
};

class AvatarFrameSelectRowCellModel : public VIDazedize::UI::BaseModel {
public:
    std::vector<std::shared_ptr<AvatarFrameSelectCellModel>> CellModels;

    // The very same cell list (the list is the row's own, so: the same row).
    bool Equals(const VIDazedize::UI::BaseModel& other) const override;
};

class AvatarFrameSelectRowCellViewCloner
    : public Platform::Cloneable<
          AvatarFrameSelectRowCellViewCloner,
          VIDazedize::UI::GenericComponentsCloner<AvatarFrameSelectCellView, AvatarFrameSelectCellModel>> {
public:
    AvatarFrameSelectRowCellViewCloner() = default;
};

class AvatarFrameSelectRowCellView
    : public Platform::Cloneable<AvatarFrameSelectRowCellView, VIDazedize::UI::CustomTessorScrollerCellView<
                                                                   AvatarFrameSelectRowCellModel>> {
public:
    AvatarFrameSelectRowCellView() = default;

    static std::shared_ptr<AvatarFrameSelectRowCellView> Create(float width, float cellSize);

    void RefreshCellView() override;
    const std::shared_ptr<AvatarFrameSelectRowCellViewCloner>& RowCloner() const noexcept {
        return _rowCloner;
    }

protected:
    void AfterClone(const Platform::CloneMap& map) override;

private:
    std::shared_ptr<AvatarFrameSelectRowCellViewCloner> _rowCloner;
};

// The virtualised list of frame colours, three to a row.
class AvatarFrameSelectScroller
    : public VIDazedize::UI::GenericTessorScrollerDelegate<AvatarFrameSelectRowCellView,
                                                           AvatarFrameSelectRowCellModel> {
public:
    AvatarFrameSelectScroller() = default;

    const std::vector<std::shared_ptr<AvatarFrameSelectCellModel>>& CellModels() const noexcept {
        return _cellModels;
    }
    // Stores the list and rebuilds the rows.
    void SetCellModels(std::vector<std::shared_ptr<AvatarFrameSelectCellModel>> models);
    void SetupModels();

    void EditorUpdate() override;

private:
    std::vector<std::shared_ptr<AvatarFrameSelectCellModel>> _cellModels;
};

} // namespace ZiBPlatform::UI::Profile
