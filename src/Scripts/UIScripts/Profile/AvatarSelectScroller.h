#pragma once

#include "Core/UI/GenericComponentsCloner.h"
#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Core/UI/TessorScroller/GenericTessorScrollerDelegate.h"
#include "Platform/Scene/Cloneable.h"

#include <functional>
#include <memory>
#include <vector>

namespace Platform::UI {
class Toggle;
}

namespace VIDazedize::UI::Utils {
class CustomImage;
}

namespace ZiBPlatform::UI::Profile {

// One avatar of the profile's list.
class AvatarSelectCellModel : public VIDazedize::UI::BaseModel {
public:
    int Index = 0;
    bool IsSelected = false;
    std::function<void(const std::shared_ptr<AvatarSelectCellModel>&)> OnSelect;

    bool Equals(const VIDazedize::UI::BaseModel& other) const override;
};

// One avatar's cell: its picture and a toggle that tells the model when it is chosen.
class AvatarSelectCellView
    : public Platform::Cloneable<AvatarSelectCellView,
                                 VIDazedize::UI::CustomTessorScrollerCellView<AvatarSelectCellModel>> {
public:
    AvatarSelectCellView() = default;

    // The template piece, `size` units square.
    static std::shared_ptr<AvatarSelectCellView> Create(const std::shared_ptr<Platform::SceneObject>& parent,
                                                        float size);

    void RefreshCellView() override;
    const std::shared_ptr<VIDazedize::UI::Utils::CustomImage>& AvatarImage() const noexcept {
        return _avatarImage;
    }
    const std::shared_ptr<Platform::UI::Toggle>& SelectToggle() const noexcept { return _selectToggle; }

protected:
    void Awake() override;
    void AfterClone(const Platform::CloneMap& map) override;

private:
    void OnToggleChanged(bool isOn);

    std::shared_ptr<VIDazedize::UI::Utils::CustomImage> _avatarImage;
    std::shared_ptr<Platform::UI::Toggle> _selectToggle;
};

// One row of the list: up to three avatar cells.
class AvatarSelectRowCellViewModel : public VIDazedize::UI::BaseModel {
public:
    std::vector<std::shared_ptr<AvatarSelectCellModel>> CellModels;

    // The very same cell list (the list is the row's own, so: the same row).
    bool Equals(const VIDazedize::UI::BaseModel& other) const override;
};

class AvatarSelectRowCellViewCloner
    : public Platform::Cloneable<
          AvatarSelectRowCellViewCloner,
          VIDazedize::UI::GenericComponentsCloner<AvatarSelectCellView, AvatarSelectCellModel>> {
public:
    AvatarSelectRowCellViewCloner() = default;
};

class AvatarSelectRowCellView
    : public Platform::Cloneable<AvatarSelectRowCellView,
                                 VIDazedize::UI::CustomTessorScrollerCellView<AvatarSelectRowCellViewModel>> {
public:
    AvatarSelectRowCellView() = default;

    // The row template: a horizontal row of `cellSize` cells.
    static std::shared_ptr<AvatarSelectRowCellView> Create(float width, float cellSize);

    void RefreshCellView() override;
    const std::shared_ptr<AvatarSelectRowCellViewCloner>& RowCloner() const noexcept { return _rowCloner; }

protected:
    void AfterClone(const Platform::CloneMap& map) override;

private:
    std::shared_ptr<AvatarSelectRowCellViewCloner> _rowCloner;
};

// The virtualised list of avatars, three to a row.
class AvatarSelectScroller
    : public VIDazedize::UI::GenericTessorScrollerDelegate<AvatarSelectRowCellView,
                                                           AvatarSelectRowCellViewModel> {
public:
    AvatarSelectScroller() = default;

    const std::vector<std::shared_ptr<AvatarSelectCellModel>>& CellModels() const noexcept {
        return _cellModels;
    }
    // Stores the list and rebuilds the rows.
    void SetCellModels(std::vector<std::shared_ptr<AvatarSelectCellModel>> models);
    void SetupModels();

    void EditorUpdate() override;

private:
    std::vector<std::shared_ptr<AvatarSelectCellModel>> _cellModels;
};

} // namespace ZiBPlatform::UI::Profile
