#pragma once

#include "Platform/Runtime/Object.h"

#include <memory>
#include <string>
#include <utility>

namespace Platform {

// The picture behind a sprite, known by its asset key and its size in pixels (a sprite key has no image
// file here; the size is what effects sized from the picture need).
class Texture2D : public Object {
public:
    Texture2D(std::string name, int width, int height)
        : _name(std::move(name)), _width(width), _height(height) {}

    const std::string& name() const noexcept { return _name; }
    int width() const noexcept { return _width; }
    int height() const noexcept { return _height; }

    static std::shared_ptr<Texture2D> Create(std::string name, int width, int height) {
        return std::make_shared<Texture2D>(std::move(name), width, height);
    }

private:
    std::string _name;
    int _width;
    int _height;
};

} // namespace Platform
