/*
 * Feeds a list of shared models to a scroller and hands it cells set up from them. Awake finds the
 * scroll rectangle and the scroller on its own object and registers itself as the delegate. A new
 * list or a refresh asks the scroller to reload, and the delegate methods answer from _models by
 * index. Scroll movement and scrollbar presses are followed separately, for OnScrolling and
 * IsScrolling. EditorUpdate builds its preview from direct clones of the template instead of the
 * scroller's cells.
 */
#pragma once

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Core/UI/TessorScroller/BaseModel.h"
#include "Core/UI/TessorScroller/CustomTessorScrollerCellView.h"
#include "Core/UI/TessorScroller/GenericTessorScrollerDelegateBase.h"
#include "Core/UI/TessorScroller/ITessorScrollerDelegate.h"
#include "Core/UI/TessorScroller/TessorScroller.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Event.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/EventTrigger.h"
#include "Platform/UI/ScrollRect.h"
#include "Platform/UI/Scrollbar.h"

#include <fmt/format.h>
#include <memory>
#include <type_traits>
#include <vector>

namespace VIDazedize::UI {

// The ready-made delegate of a TessorScroller: a list of models, one cell template, and cells that redraw
// themselves from their model. It sits on the scroller's object and makes itself the scroller's delegate
// when created. A model's CellViewHeight of 0 or more is its cell's length; -1 takes the default.
//
// Owned by its scene object; main thread only. The models are shared with the caller; the template is held
// (it may sit in the scene, where the scroller hides it the first time it clones it).
template <class TCellView, class TModel>
class GenericTessorScrollerDelegate : public GenericTessorScrollerDelegateBase,
                                      public TessorUI::TessorScroller::ITessorScrollerDelegate {
    // The code below calls Setup with a TModel on its cells, and CellViewHeight and Equals on its
    // models, so an unsuitable type stops here with a clear message.
    static_assert(std::is_base_of_v<CustomTessorScrollerCellView<TModel>, TCellView>,
                  "the cells draw themselves from TModel");
    static_assert(std::is_base_of_v<BaseModel, TModel>, "the models are UI models");

public:
    using ModelList = std::vector<std::shared_ptr<TModel>>;

    // --- set on the template
    float _defaultCellViewHeight = 100.0f;
    std::shared_ptr<TCellView> _cellViewTemplate;

    // Raised with the scroll rectangle's normalised position whenever it moves.
    Platform::Event<Platform::Vector2> OnScrolling;

    const ModelList& Models() const noexcept { return _models; }
    // Stores the list and reloads the list where it stands.
    void SetModels(ModelList models) {
        // Replaced before the reload, because the count, lengths and cells are all answered from
        // _models. Without a scroller the list is still kept.
        _models = std::move(models);
        if (_scroller) {
            _scroller->ReloadData(-1.0f);
        }
    }
    // For models changed in place, which the delegate does not notice by itself. True goes back to
    // the start, false stays at the current position.
    void Refresh(bool resetScrollPosition) {
        if (_scroller) {
            _scroller->ReloadData(resetScrollPosition ? 0.0f : -1.0f);
        }
    }
    // Null without a scroller, or when what the scroller returns for the index is not a TCellView.
    std::shared_ptr<TCellView> GetCellViewAtDataIndex(int dataIndex) const {
        return _scroller ? std::dynamic_pointer_cast<TCellView>(_scroller->GetCellViewAtDataIndex(dataIndex))
                         : nullptr;
    }
    // A pressed scrollbar counts even when it is held still and the velocity is zero.
    bool IsScrolling() const {
        return _isScrollbarPressed || (_scrollRect && _scrollRect->velocity().magnitude() > 0.0f);
    }
    const std::shared_ptr<Platform::UI::ScrollRect>& ScrollRect() const noexcept { return _scrollRect; }
    const std::shared_ptr<TessorUI::TessorScroller::TessorScroller>& Scroller() const noexcept {
        return _scroller;
    }
    const std::vector<std::shared_ptr<TCellView>>& ClonedComponents() const noexcept {
        return _clonedComponents;
    }

    // Both missing, or the same count with each pair equal by the models' Equals.
    static bool ModelsEqual(const ModelList* a, const ModelList* b) {
        // A missing list differs from an empty one: null against an empty list gives false.
        if (!a || !b) {
            return !a && !b;
        }
        if (a->size() != b->size()) {
            return false;
        }
        for (std::size_t i = 0; i < a->size(); ++i) {
            const auto& x = (*a)[i];
            const auto& y = (*b)[i];
            // The same object, or null on both sides, is equal without calling Equals. A model
            // edited in place therefore still matches itself.
            if (x == y) {
                continue;
            }
            // Only one side can be null here, and that makes the lists differ; the checks also
            // protect the call to Equals.
            if (!x || !y || !x->Equals(*y)) {
                return false;
            }
        }
        return true;
    }

    // The preview of the list outside play: the template set up with model 0 and one clone per further
    // model, named after the template with a two-digit index.
    void EditorUpdate() override {
        auto content = _scroller && _scroller->ScrollRect() ? _scroller->ScrollRect()->content() : nullptr;
        if (!_cellViewTemplate || !_scroller || !content) {
            VIDazedize::Utils::CustomLogger::LogError(this,
                                                      "Can't update, something important is not defined!");
            return;
        }
        // The previous preview goes before the check for an empty list, so that emptying the
        // models also removes the old clones. They are destroyed at once, so they do not disturb
        // the sibling order of the new ones.
        for (const auto& clone : _clonedComponents) {
            if (clone && !clone->IsDestroyed()) {
                Platform::DestroyImmediate(clone->gameObject());
            }
        }
        _clonedComponents.clear();
        if (_models.empty()) {
            return;
        }
        // The template itself shows model 0, which is why the clones start at model 1.
        _cellViewTemplate->Setup(_models[0]);
        // Clones follow the template in the content. With the template at sibling index 2 and
        // three models, they go to 3 and 4.
        const int first = static_cast<int>(_cellViewTemplate->transform().GetSiblingIndex());
        for (std::size_t i = 1; i < _models.size(); ++i) {
            auto object = VIDazedize::Utils::SceneObjectUtils::AddChild(
                &content->transform(), _cellViewTemplate->gameObject(), first + static_cast<int>(i));
            if (!object) {
                continue;
            }
            // A template named "Row" gives "Row01" and "Row02"; from index 100 on the number takes
            // three digits.
            object->SetName(fmt::format("{0}{1:02}", _cellViewTemplate->name(), i));
            auto cell = object->template GetComponent<TCellView>();
            if (cell) {
                _clonedComponents.push_back(cell);
                cell->Setup(_models[i]);
            }
        }
    }

    std::shared_ptr<TessorUI::TessorScroller::TessorScrollerCellView> TemplateComponentBase() const override {
        return _cellViewTemplate;
    }

    int GetNumberOfCells(TessorUI::TessorScroller::TessorScroller&) override {
        return static_cast<int>(_models.size());
    }
    // A null model takes the default length, as does any negative height. With the default of 100,
    // a height of -1 gives 100, while 0 gives a cell of no length. An index outside the list
    // throws from at().
    float GetCellViewSize(TessorUI::TessorScroller::TessorScroller&, int dataIndex) override {
        const auto& model = _models.at(static_cast<std::size_t>(dataIndex));
        const float own = model ? model->CellViewHeight() : -1.0f;
        return own >= 0.0f ? own : _defaultCellViewHeight;
    }
    // Gets a cell for the template from the scroller and sets it up on every request, since a cell
    // used before would still show its earlier model. A subclass's redraw must therefore replace
    // everything the last model left. A cell of another type gives null.
    std::shared_ptr<TessorUI::TessorScroller::TessorScrollerCellView>
    GetCellView(TessorUI::TessorScroller::TessorScroller& scroller, int dataIndex, int) override {
        auto cell = std::dynamic_pointer_cast<TCellView>(scroller.GetCellView(_cellViewTemplate));
        if (cell) {
            cell->Setup(_models.at(static_cast<std::size_t>(dataIndex)));
        }
        return cell;
    }

protected:
    GenericTessorScrollerDelegate() = default;

    void Awake() override {
        _scrollRect = GetComponent<Platform::UI::ScrollRect>();
        _scroller = GetComponent<TessorUI::TessorScroller::TessorScroller>();
        if (_scroller) {
            // The interface is a second base, unrelated to the component base, so the shared
            // pointer is cast across at run time.
            _scroller->SetDelegate(
                std::dynamic_pointer_cast<TessorUI::TessorScroller::ITessorScrollerDelegate>(
                    SharedFromThis()));
        }
        if (_scrollRect) {
            _scrollRect->onValueChanged().AddListener(Platform::Delegate<void(Platform::Vector2)>(
                this, "OnScrolling", [this](Platform::Vector2 value) { OnScrolling.Invoke(value); }));
            // One bar is watched: the vertical one if there is one, otherwise the horizontal one.
            auto bar = _scrollRect->verticalScrollbar();
            if (!bar) {
                bar = _scrollRect->horizontalScrollbar();
            }
            if (bar) {
                // A trigger already on the bar is reused, and one is added only when it is
                // missing.
                auto trigger = bar->template GetComponent<Platform::UI::EventTrigger>();
                if (!trigger) {
                    trigger = bar->gameObject().template AddComponent<Platform::UI::EventTrigger>();
                }
                using Listener = VIDazedize::Utils::SceneObjectUtils::TriggerCallback;
                VIDazedize::Utils::SceneObjectUtils::AddListener(
                    trigger.get(), Platform::UI::EventTriggerType::PointerDown,
                    Listener(this, "ScrollbarDown",
                             [this](const Platform::UI::PointerEventData&) { _isScrollbarPressed = true; }));
                VIDazedize::Utils::SceneObjectUtils::AddListener(
                    trigger.get(), Platform::UI::EventTriggerType::PointerUp,
                    Listener(this, "ScrollbarUp",
                             [this](const Platform::UI::PointerEventData&) { _isScrollbarPressed = false; }));
            }
        }
    }

    void OnDestroy() override {
        if (_scrollRect) {
            // The listener is matched by its owner and name, so the empty body does not matter.
            // The name must stay the same as in Awake.
            _scrollRect->onValueChanged().RemoveListener(
                Platform::Delegate<void(Platform::Vector2)>(this, "OnScrolling", [](Platform::Vector2) {}));
        }
    }

    ModelList _models;
    // The preview's clones from EditorUpdate; cells handed out through GetCellView are not kept
    // here.
    std::vector<std::shared_ptr<TCellView>> _clonedComponents;
    // This and _scroller are null until Awake, and stay null if the object lacks the component, so
    // their users check them first.
    std::shared_ptr<Platform::UI::ScrollRect> _scrollRect;
    std::shared_ptr<TessorUI::TessorScroller::TessorScroller> _scroller;
    bool _isScrollbarPressed = false;
};

} // namespace VIDazedize::UI
