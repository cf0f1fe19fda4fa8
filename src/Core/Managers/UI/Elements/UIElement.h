#pragma once

#include "Core/Managers/UI/Elements/BaseUIElement.h"
#include "Core/Managers/UI/Elements/UIElementDTO.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Render/Camera.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tasks/Task.h"
#include "Platform/UI/Canvas.h"

#include <exception>
#include <memory>
#include <type_traits>

namespace VIDazedize::UI::Managers {

template <class T, class U>
class UIElementsManager;

// The generic base of the elements a UIElementsManager<T, U> shows: T is the family's own class (itself
// a UIElement<T, U>), U its DTO class. The element keeps its manager only weakly: the manager owns the
// instances, not the other way round.
template <class T, class U>
class UIElement : public BaseUIElement {
    static_assert(std::is_base_of_v<UIElementDTO, U>, "the DTO of an element family is a UIElementDTO");

public:
    using Manager = UIElementsManager<T, U>;

    // Popped with destruction allowed, the object is destroyed; false keeps the inactive instance for the
    // next push of its name.
    bool AutoDestroy = true;

    int UniqueID() const override { return _dto ? _dto->UniqueID() : -1; }
    std::string ContextId() const override { return _dto ? _dto->ContextId : std::string(); }

    // Showing, as far as the managers are concerned: the component and its object exist and the object is
    // active in the hierarchy.
    bool IsOn() const {
        if (IsDestroyed()) {
            return false;
        }
        auto object = gameObjectPtr();
        return object && !object->IsDestroyed() && object->activeInHierarchy();
    }
    bool InFocus() const noexcept { return _inFocus; }
    const std::shared_ptr<U>& dto() const noexcept { return _dto; }

    virtual void SetManager(const std::shared_ptr<Manager>& manager) { _manager = manager; }

    // Overrides call this first: the close sequence and the identity read what it stores.
    virtual void Initialize(const Platform::ArgsPtr& args) {
        _initialised = true;
        SetDTO(args);
    }

    // The element is showing and its name was pushed again with this DTO.
    virtual void HandleUpdatedDTO(const std::shared_ptr<UIElementDTO>& updatedDto) { (void)updatedDto; }

    virtual void SetDTO(const Platform::ArgsPtr& args) {
        _dto = args ? VIDazedize::Utils::Extensions::GetNextArgAndDispose<std::shared_ptr<U>>(args) : nullptr;
    }

    virtual void OnGainFocus() {
        auto manager = _manager.lock();
        if (!manager || _inFocus) {
            return;
        }
        _inFocus = true;
        manager->RegisterUIElementGainFocus(Self());
    }

    virtual void OnLostFocus() {
        auto manager = _manager.lock();
        if (!manager || !_inFocus) {
            return;
        }
        _inFocus = false;
        manager->UIElementLostFocus(Self());
    }

    // Editor hooks: both take the canvas of the element's own object.
    virtual void OnValidate() { _canvas = GetComponent<Platform::UI::Canvas>(); }
    virtual void Reset() { _canvas = GetComponent<Platform::UI::Canvas>(); }

    // A popup hidden under a newer one is shown again / is hidden under a newer one.
    virtual void RefocusFromHidden() {}
    virtual void Hide() {}

    // Pops the element through its manager and disposes it, once per Initialize; returns at once.
    virtual void CloseUIElement() {
        if (!_initialised) {
            return;
        }
        _initialised = false;
        auto self = Self();
        CloseAsync(self, _manager).Forget();
    }

    // Runs at the end of the close sequence, after the pop.
    virtual void Dispose() {}

protected:
    UIElement() = default;

    void Awake() override {
        BaseUIElement::Awake();
        // Templates wire their children before the instance wakes, so the canvas is there by now.
        if (!_canvas) {
            _canvas = GetComponent<Platform::UI::Canvas>();
        }
        if (_canvas) {
            _canvas->SetRenderMode(Platform::UI::RenderMode::ScreenSpaceCamera);
            _canvas->SetWorldCamera(Platform::Camera::main());
        }
    }

    void OnDisable() override {
        BaseUIElement::OnDisable();
        // A deactivated element always gives up its focus.
        OnLostFocus();
    }

    void OnDestroy() override {
        BaseUIElement::OnDestroy();
        if (auto manager = _manager.lock()) {
            manager->RemoveElement(this);
        }
    }

    std::shared_ptr<T> Self() { return std::dynamic_pointer_cast<T>(SharedFromThis()); }

    bool _inFocus = false;
    std::weak_ptr<Manager> _manager;
    std::shared_ptr<Platform::UI::Canvas> _canvas;
    std::shared_ptr<U> _dto;

private:
    // The frame keeps the element alive until its pop and Dispose have run.
    static Platform::Task<> CloseAsync(std::shared_ptr<T> self, std::weak_ptr<Manager> weakManager) {
        try {
            if (auto manager = weakManager.lock()) {
                auto pop = manager->Pop(self, true);
                co_await pop;
            }
            self->Dispose();
        } catch (const std::exception& error) {
            VIDazedize::Utils::CustomLogger::LogError(self.get(), "PopUIElement exception: " +
                                                                      Platform::DescribeException(error));
        }
    }
};

} // namespace VIDazedize::UI::Managers
