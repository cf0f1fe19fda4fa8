#pragma once

#include "Core/UI/Handlers/HandlerBase.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include <memory>
#include <vector>

namespace VIDazedize::UI::Handlers {

// Spawns one instance of a template per data item under a parent and lets the subclass set each up. While
// InitializeTemplate runs, the number of instances made so far is the new instance's index.
//
// Owned by its scene object; main thread only. The instances belong to the parent; ClearTemplates destroys
// them at the end of the frame. The parent is a transform of the template's own tree, set by its builder.
template <class T, class U>
class HandlerCollectionBase : public HandlerBase {
public:
    std::vector<U> _data;
    std::shared_ptr<T> _template;
    Platform::Transform* _parent = nullptr;

    void Dispose() override {
        _data.clear();
        ClearTemplates();
        HandlerBase::Dispose();
    }
    virtual void Initialize(std::vector<U> data) {
        _data = std::move(data);
        SpawnTemplates(_data);
    }
    virtual void SpawnTemplates(const std::vector<U>& data) {
        ClearTemplates();
        if (!_template) {
            return;
        }
        for (const auto& item : data) {
            auto object = Platform::Instantiate(_template->gameObject(), _parent, false);
            auto instance = object ? object->template GetComponent<T>() : nullptr;
            if (!instance) {
                continue;
            }
            InitializeTemplate(instance, item);
            _instancedTemplates.push_back(std::move(instance));
        }
    }
    virtual void InitializeTemplate(const std::shared_ptr<T>& instance, const U& data) = 0;
    virtual void ClearTemplates() {
        for (const auto& instance : _instancedTemplates) {
            if (instance && !instance->IsDestroyed()) {
                Platform::Destroy(instance->gameObject());
            }
        }
        _instancedTemplates.clear();
    }

    const std::vector<std::shared_ptr<T>>& InstancedTemplates() const noexcept { return _instancedTemplates; }

protected:
    HandlerCollectionBase() = default;

    std::vector<std::shared_ptr<T>> _instancedTemplates;
};

} // namespace VIDazedize::UI::Handlers
