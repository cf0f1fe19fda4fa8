#pragma once

#include "Platform/Render/Renderer.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"

#include <string>

namespace Platform {

// Cuts its sprite's shape out of the sprites drawn on the sorting layers from `backSortingLayerID` to
// `frontSortingLayerID` (both included) when a custom range is set, out of every layer otherwise, as far as
// each sprite's mask interaction lets it (a sprite set to VisibleInsideMask shows only inside the masks, one
// set to None ignores them). A plate hole uses one to show the board through the plate.
class SpriteMask : public Cloneable<SpriteMask, Renderer> {
public:
    SpriteMask() = default;

    const std::string& sprite() const noexcept { return _sprite; }
    void SetSprite(std::string key) { _sprite = std::move(key); }
    // Radius of the cut-out in the object's local units, for masks drawn as vector shapes.
    float radius() const noexcept { return _radius; }
    void SetRadius(float radius) noexcept { _radius = radius; }

    bool isCustomRangeActive() const noexcept { return _customRange; }
    void SetCustomRangeActive(bool value) noexcept { _customRange = value; }
    int frontSortingLayerID() const noexcept { return _front; }
    void SetFrontSortingLayerID(int id) noexcept { _front = id; }
    int backSortingLayerID() const noexcept { return _back; }
    void SetBackSortingLayerID(int id) noexcept { _back = id; }

    // Whether the mask cuts sprites drawn on that layer.
    bool Affects(int sortingLayerID) const;

private:
    std::string _sprite;
    float _radius = 0.5f;
    bool _customRange = false;
    int _front = SortingLayer::DefaultLayerId;
    int _back = SortingLayer::DefaultLayerId;
};

} // namespace Platform
