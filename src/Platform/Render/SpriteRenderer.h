#pragma once

#include "Platform/Render/Renderer.h"
#include "Platform/Render/Texture2D.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Scene/Cloneable.h"

#include <memory>
#include <string>

namespace Platform {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// How the sprite masks in its sorting range act on a sprite: not at all, showing it only inside them, or
// cutting their shapes out of it (the default here: a plate shows the board through its holes).
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// Draws a sprite, named by its asset key, tinted by a colour. A sliced sprite is drawn at `size` (world
// units) with its borders kept; a simple one at the sprite's own size times the transform's scale. With
// no sprite key a board element draws itself as a vector shape from its own data.
class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
public:
    SpriteRenderer() = default;

    const std::string& sprite() const noexcept { return _sprite; }
    void SetSprite(std::string key) { _sprite = std::move(key); }
    // The sprite's picture with its pixel size; none unless the element's template gives one.
    const std::shared_ptr<Texture2D>& spriteTexture() const noexcept { return _spriteTexture; }
    void SetSpriteTexture(std::shared_ptr<Texture2D> texture) { _spriteTexture = std::move(texture); }
    Color color() const noexcept { return _color; }
    void SetColor(Color color) noexcept { _color = color; }
    SpriteDrawMode drawMode() const noexcept { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) noexcept { _drawMode = mode; }
    Vector2 size() const noexcept { return _size; }
    void SetSize(Vector2 size) noexcept { _size = size; }
    bool flipX() const noexcept { return _flipX; }
    void SetFlipX(bool value) noexcept { _flipX = value; }
    bool flipY() const noexcept { return _flipY; }
    void SetFlipY(bool value) noexcept { _flipY = value; }
    SpriteMaskInteraction maskInteraction() const noexcept { return _maskInteraction; }
    void SetMaskInteraction(SpriteMaskInteraction value) noexcept { _maskInteraction = value; }

protected:
    // `size` centred on the object. A simple sprite's own size is not known without its image, so `size`
    // stands for it as well.
    Bounds localBounds() const override { return Bounds(Vector3::zero(), Vector3(_size.x, _size.y, 0.0f)); }

private:
    std::string _sprite;
    std::shared_ptr<Texture2D> _spriteTexture;
    Color _color = Color::white();
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    Vector2 _size{1.0f, 1.0f};
    bool _flipX = false;
    bool _flipY = false;
    SpriteMaskInteraction _maskInteraction = SpriteMaskInteraction::VisibleOutsideMask;
};

} // namespace Platform
