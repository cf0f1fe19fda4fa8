#pragma once

#include "Platform/Physics/Bounds.h"
#include "Platform/Render/Material.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Transform.h"

#include <algorithm>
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

    // The world-space box around what this renderer draws: its local box carried through the transform
    // (rotation and scale included), as an axis-aligned box. Enabled or not.
    Bounds bounds() const {
        Bounds local = localBounds();
        Vector3 lo = local.min();
        Vector3 hi = local.max();
        Vector3 first = transform().TransformPoint(lo);
        Vector3 low = first;
        Vector3 high = first;
        for (int corner = 1; corner < 8; ++corner) {
            Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
            Vector3 w = transform().TransformPoint(p);
            low = Vector3(std::min(low.x, w.x), std::min(low.y, w.y), std::min(low.z, w.z));
            high = Vector3(std::max(high.x, w.x), std::max(high.y, w.y), std::max(high.z, w.z));
        }
        return Bounds((low + high) * 0.5f, high - low);
    }

protected:
    Renderer() = default;
    // The box in the object's local space; a renderer without a size of its own is a point at its origin.
    virtual Bounds localBounds() const { return {}; }
    // The copy draws with the same material; its own material() then makes its own instance of it.
    void AfterClone(const CloneMap& map) override {
        Component::AfterClone(map);
        _ownsMaterial = false;
    }

private:
    int _sortingLayerID = SortingLayer::DefaultLayerId;
    int _sortingOrder = 0;
    std::shared_ptr<Material> _material;
    bool _ownsMaterial = false;
};

} // namespace Platform
