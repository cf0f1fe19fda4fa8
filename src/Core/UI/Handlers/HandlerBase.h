#pragma once

#include "Platform/Scene/Component.h"

namespace VIDazedize::UI::Handlers {

// A scene component that owns things it must let go of on request.
class HandlerBase : public Platform::Component {
public:
    virtual void Dispose() {}

protected:
    HandlerBase() = default;
};

} // namespace VIDazedize::UI::Handlers
