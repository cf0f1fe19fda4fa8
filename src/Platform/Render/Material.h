#pragma once

#include "Platform/Runtime/Object.h"

#include <memory>
#include <string>
#include <utility>

namespace Platform {

// A named drawing style of a renderer (the board's disabled, highlighted and lightning looks). Renderers
// share one instance; the drawing backend picks its look by name.
class Material : public Object {
public:
    explicit Material(std::string name) : _name(std::move(name)) {}
    const std::string& name() const noexcept { return _name; }

    static std::shared_ptr<Material> Create(std::string name) {
        return std::make_shared<Material>(std::move(name));
    }

private:
    std::string _name;
};

} // namespace Platform
