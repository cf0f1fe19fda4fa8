#pragma once

#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Core/UI/ComponentsClonerBase.h"
#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/ContentSizeFitter.h"
#include "Platform/UI/LayoutGroup.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/ScrollRect.h"

#include <fmt/format.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace VIDazedize::UI {

// Keeps as many clones of a cell template under a container as there are models and sets each up with its
// model, for short lists that need no virtualisation. A template that sits in the container is the first
// cell itself; one outside it is cloned for every cell. Clones are named after the template with a two-digit
// index ("Row01"), right after it. After a rebuild the scroll view over the container goes back to
// _resetScrollRectNormalizedPositionValue.
//
// Owned by its scene object; main thread only. The clones belong to the container; destroyed ones go at the
// end of the frame. The models are shared with the caller.
template <class TCellView, class TModel>
class GenericComponentsCloner : public ComponentsClonerBase {
    static_assert(std::is_base_of_v<CustomTessorScrollerCellView<TModel>, TCellView>,
                  "the cells draw themselves from TModel");
    static_assert(std::is_base_of_v<BaseModel, TModel>, "the models are UI models");

public:
    using ModelList = std::vector<std::shared_ptr<TModel>>;

    // --- set on the template
    std::shared_ptr<TCellView> _templateComponent;
    std::shared_ptr<Platform::SceneObject> _containerSceneObject;
    bool _shouldResetScrollRect = true;
    Platform::Vector2 _resetScrollRectNormalizedPositionValue{1.0f, 1.0f};
    bool _refreshOnAwake = false;

    const std::shared_ptr<TCellView>& TemplateComponent() const noexcept { return _templateComponent; }
    void SetTemplateComponent(std::shared_ptr<TCellView> value) {
        if (value == _templateComponent) {
            return;
        }
        _templateComponent = std::move(value);
        Refresh(false);
    }
    const std::shared_ptr<Platform::SceneObject>& ContainerSceneObject() const noexcept {
        return _containerSceneObject;
    }
    void SetContainerSceneObject(std::shared_ptr<Platform::SceneObject> value) {
        _containerSceneObject = std::move(value);
        TakeLayout();
        Refresh(false);
    }
    const ModelList& Models() const noexcept { return _models; }
    void SetModels(ModelList models) { SetModels(std::move(models), false); }
    void SetModels(ModelList models, bool forceRefresh) {
        _models = std::move(models);
        UpdateCellViews(forceRefresh);
    }
    const std::vector<std::shared_ptr<TCellView>>& ClonedComponents() const noexcept {
        return _clonedComponents;
    }

    void UpdateCellViews(bool forceUpdate) {
        _componentsNumber = static_cast<int>(_models.size());
        Refresh(forceUpdate);
        for (int i = 0; i < _componentsNumber && i < static_cast<int>(_clonedComponents.size()); ++i) {
            if (_clonedComponents[static_cast<std::size_t>(i)]) {
                _clonedComponents[static_cast<std::size_t>(i)]->Setup(_models[static_cast<std::size_t>(i)]);
            }
        }
    }

    virtual void Refresh(bool forceRefresh) {
        if (!_containerSceneObject) {
            _containerSceneObject = gameObject().shared_from_this();
        }
        Platform::Transform& container = _containerSceneObject->transform();
        const bool outside = _templateComponent && _templateComponent->transform().parent() != &container;
        const std::size_t firstToDestroy = outside ? 0 : 1;

        if (!_templateComponent || _componentsNumber == 0) {
            DestroyFrom(firstToDestroy);
            _clonedComponents.clear();
            if (_templateComponent && !outside) {
                _templateComponent->gameObject().SetActive(false);
            }
            return;
        }
        _templateComponent->gameObject().SetActive(true);

        if (forceRefresh) {
            TakeLayout();
            DestroyFrom(firstToDestroy);
            _clonedComponents.clear();
            if (outside) {
                if (auto first = CloneCell(-1)) {
                    first->gameObject().SetName(_templateComponent->name());
                    _clonedComponents.push_back(first);
                }
            } else {
                _clonedComponents.push_back(_templateComponent);
            }
        } else if (!outside &&
                   (_clonedComponents.empty() || _clonedComponents.front() != _templateComponent)) {
            _clonedComponents.insert(_clonedComponents.begin(), _templateComponent);
        }

        const std::size_t wanted = static_cast<std::size_t>(_componentsNumber);
        while (_clonedComponents.size() < wanted) {
            const int n = static_cast<int>(_clonedComponents.size());
            // Clone n goes n places after the first cell: the template itself when it sits in the container,
            // else the first clone (a template elsewhere has no place among the container's children).
            const int first =
                _clonedComponents.empty()
                    ? static_cast<int>(container.childCount())
                    : static_cast<int>(_clonedComponents.front()->transform().GetSiblingIndex());
            auto clone = CloneCell(first + n);
            if (!clone) {
                break;
            }
            clone->gameObject().SetName(fmt::format("{0}{1:02}", _templateComponent->name(), n));
            _clonedComponents.push_back(clone);
        }
        if (_clonedComponents.size() > wanted) {
            DestroyFrom(wanted);
            _clonedComponents.resize(wanted);
        }

        auto rect = Platform::UI::RectTransform::Of(*_containerSceneObject);
        if (rect) {
            Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
        if (_layoutGroup && !_layoutGroup->enabled()) {
            // A disabled layout lays its children out for one frame, then rests again.
            if (_contentSizeFitter && !_contentSizeFitter->enabled()) {
                _contentSizeFitter->SetEnabled(true);
            }
            _layoutGroup->SetEnabled(true);
            std::weak_ptr<Platform::UI::LayoutGroup> group = _layoutGroup;
            std::weak_ptr<Platform::UI::ContentSizeFitter> fitter = _contentSizeFitter;
            VIDazedize::Utils::SceneObjectUtils::CallXFramesLater(this, [group, fitter] {
                if (auto g = group.lock()) {
                    g->SetEnabled(false);
                }
                if (auto f = fitter.lock()) {
                    f->SetEnabled(false);
                }
            });
        }
        MoveAtBeginning();
        if (isActiveAndEnabled()) {
            std::weak_ptr<Platform::SceneObject> target = _containerSceneObject;
            VIDazedize::Utils::SceneObjectUtils::CallXFramesLater(this, [target] {
                auto object = target.lock();
                auto later =
                    object && !object->IsDestroyed() ? Platform::UI::RectTransform::Of(*object) : nullptr;
                if (later) {
                    Platform::UI::LayoutRebuilder::ForceRebuildLayoutImmediate(*later);
                }
            });
        }
    }

    void MoveAtBeginning() {
        if (!_shouldResetScrollRect || !_containerSceneObject) {
            return;
        }
        auto containerRect = Platform::UI::RectTransform::Of(*_containerSceneObject);
        std::shared_ptr<Platform::UI::ScrollRect> scroll;
        for (const auto& candidate : GetComponentsInChildren<Platform::UI::ScrollRect>(true)) {
            if (candidate->content() == containerRect) {
                scroll = candidate;
                break;
            }
        }
        if (!scroll) {
            scroll = GetComponentInParent<Platform::UI::ScrollRect>();
        }
        if (scroll && containerRect && scroll->content() == containerRect) {
            Platform::UI::Canvas::ForceUpdateCanvases();
            scroll->SetNormalizedPosition(_resetScrollRectNormalizedPositionValue);
        }
    }

    void EditorUpdate() override { UpdateCellViews(true); }
    std::shared_ptr<TessorUI::TessorScroller::TessorScrollerCellView> TemplateComponentBase() const override {
        return _templateComponent;
    }

protected:
    GenericComponentsCloner() = default;

    // A copy made with its container (a cell of a virtualised list that holds a row of cells) keeps to the
    // copied template, container and clones.
    void AfterClone(const Platform::CloneMap& map) override {
        ComponentsClonerBase::AfterClone(map);
        map.Remap(_templateComponent);
        map.Remap(_containerSceneObject);
        for (auto& clone : _clonedComponents) {
            map.Remap(clone);
        }
        map.Remap(_layoutGroup);
        map.Remap(_contentSizeFitter);
    }

    void Awake() override {
        TakeLayout();
        if (_refreshOnAwake) {
            Refresh(true);
        }
    }

private:
    void TakeLayout() {
        Platform::SceneObject& container = _containerSceneObject ? *_containerSceneObject : gameObject();
        _layoutGroup = container.GetComponent<Platform::UI::LayoutGroup>();
        _contentSizeFitter = container.GetComponent<Platform::UI::ContentSizeFitter>();
    }

    // A clone of the template under the container, at that sibling index when it is above 0.
    std::shared_ptr<TCellView> CloneCell(int siblingIndex) {
        Platform::SceneObject& container = *_containerSceneObject;
        auto object = Platform::Instantiate(_templateComponent->gameObject(), &container.transform(), false);
        if (!object) {
            return nullptr;
        }
        Platform::Transform& t = object->transform();
        t.SetLocalPosition(Platform::Vector3::zero());
        t.SetLocalRotation(Platform::Quaternion::identity());
        t.SetLocalScale(Platform::Vector3::one());
        object->SetLayer(container.layer());
        if (siblingIndex > 0) {
            t.SetSiblingIndex(static_cast<std::size_t>(siblingIndex));
        }
        return object->template GetComponent<TCellView>();
    }

    void DestroyFrom(std::size_t index) {
        for (std::size_t i = index; i < _clonedComponents.size(); ++i) {
            const auto& clone = _clonedComponents[i];
            if (clone && !clone->IsDestroyed() && clone != _templateComponent) {
                Platform::Destroy(clone->gameObject());
            }
        }
    }

    ModelList _models;
    std::vector<std::shared_ptr<TCellView>> _clonedComponents;
    int _componentsNumber = 1;
    std::shared_ptr<Platform::UI::LayoutGroup> _layoutGroup;
    std::shared_ptr<Platform::UI::ContentSizeFitter> _contentSizeFitter;
};

} // namespace VIDazedize::UI
