#pragma once

#include "Platform/Scene/Cloneable.h"
#include "Platform/UI/LayoutGroup.h"

namespace Platform::UI {

// Places its children evenly on an arc of a circle around its own centre: child i of n sits `radius` away
// at the angle startAngle + i × step (degrees, counterclockwise from the right), the step being the arc
// (maxAngle − minAngle) over n when the arc is a whole turn (the first and last child would meet) and over
// n − 1 otherwise. Only active children count unless onlyLayoutVisible is off. The children's sizes and
// rotations are left alone. Owned by its scene object; main thread only.
class RadialLayoutGroup : public Cloneable<RadialLayoutGroup, LayoutGroup> {
public:
    float radius() const noexcept { return _radius; }
    void SetRadius(float value) noexcept { _radius = value; }
    float startAngle() const noexcept { return _startAngle; }
    void SetStartAngle(float value) noexcept { _startAngle = value; }
    float minAngle() const noexcept { return _minAngle; }
    void SetMinAngle(float value) noexcept { _minAngle = value; }
    float maxAngle() const noexcept { return _maxAngle; }
    void SetMaxAngle(float value) noexcept { _maxAngle = value; }
    bool onlyLayoutVisible() const noexcept { return _onlyLayoutVisible; }
    void SetOnlyLayoutVisible(bool value) noexcept { _onlyLayoutVisible = value; }

    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override { CalculateRadial(); }
    void SetLayoutVertical() override { CalculateRadial(); }
    // Places the children now (the layout rebuild calls it too).
    void CalculateRadial();

private:
    float _radius = 100.0f;
    float _startAngle = 0.0f;
    float _minAngle = 0.0f;
    float _maxAngle = 360.0f;
    bool _onlyLayoutVisible = true;
};

} // namespace Platform::UI
