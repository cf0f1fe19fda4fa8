#pragma once

#include "Platform/Runtime/Object.h"

namespace VIDazedize::UI {

// The model of one cell of a virtualised list or a cloned row. CellViewHeight -1 asks for the delegate's
// default length; 0 or more is the cell's own. Shared between the caller's list and the cell showing it.
class BaseModel : public Platform::Object {
public:
    ~BaseModel() override = default;

    float CellViewHeight() const noexcept { return _cellViewHeight; }
    void SetCellViewHeight(float value) noexcept { _cellViewHeight = value; }

    virtual bool Equals(const BaseModel& other) const = 0;

protected:
    BaseModel() = default;
    BaseModel(const BaseModel&) = default;

private:
    float _cellViewHeight = -1.0f;
};

} // namespace VIDazedize::UI
