#pragma once

#include "Platform/Render/Material.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {

// Base of the components that draw: where they sort and with which material. Data only; a drawing
// backend reads it. Main thread only; the renderer is owned by its scene object.
class Renderer : public Component {
public:
    int sortingLayerID() const noexcept { return _sortingLayerID; }
    void SetSortingLayerID(int id) noexcept { _sortingLayerID = id; }
    int sortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    // The sorting value of the layer, then the order within it: what draws first.
    int sortingLayerValue() const { return SortingLayer::GetLayerValueFromID(_sortingLayerID); }

    const std::shared_ptr<Material>& sharedMaterial() const noexcept { return _material; }
    // A new shared material; the next material() copies it again.
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        _material = std::move(material);
        _ownsMaterial = false;
    }
    // This renderer's own material: on first use a copy of the shared one ("<name> (Instance)", a fresh
    // "Default" when none is set), which then replaces it here and is kept, so property changes touch this
    // renderer only.
    const std::shared_ptr<Material>& material() {
        if (!_ownsMaterial || !_material) {
            _material = _material ? std::make_shared<Material>(*_material, _material->name() + " (Instance)")
                                  : Material::Create("Default (Instance)");
            _ownsMaterial = true;
        }
        return _material;
    }

protected:
    Renderer() = default;

private:
    int _sortingLayerID = SortingLayer::DefaultLayerId;
    int _sortingOrder = 0;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

} // namespace Platform
