#pragma once

#include "Platform/Render/Texture2D.h"
#include "Platform/Runtime/Object.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace Platform {

// A named drawing style of a renderer (the board's disabled, highlighted and lightning looks) with the
// named shader values an effect drives ("_threshold", "_fillAmount", ...). Renderers share one instance
// unless one asks for its own copy (Renderer::material); the drawing backend picks its look by name.
// An unset property reads as 0 (or no texture). Main thread only.
class Material : public Object {
public:
    explicit Material(std::string name) : _name(std::move(name)) {}
    // A copy of another material's properties under a new name.
    Material(const Material& source, std::string name)
        : Object(source), _name(std::move(name)), _floats(source._floats), _ints(source._ints),
          _textures(source._textures) {}

    const std::string& name() const noexcept { return _name; }

    bool HasFloat(const std::string& property) const { return _floats.contains(property); }
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    float GetFloat(const std::string& property) const {
        auto found = _floats.find(property);
        return found == _floats.end() ? 0.0f : found->second;
    }
    bool HasInt(const std::string& property) const { return _ints.contains(property); }
    void SetInt(const std::string& property, int value) { _ints[property] = value; }
    int GetInt(const std::string& property) const {
        auto found = _ints.find(property);
        return found == _ints.end() ? 0 : found->second;
    }
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
        _textures[property] = std::move(texture);
    }
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const {
        auto found = _textures.find(property);
        return found == _textures.end() ? nullptr : found->second;
    }

    static std::shared_ptr<Material> Create(std::string name) {
        return std::make_shared<Material>(std::move(name));
    }

private:
    std::string _name;
    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, int, std::less<>> _ints;
    std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> _textures;
};

} // namespace Platform
