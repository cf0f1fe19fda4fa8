#pragma once

#include "Platform/Runtime/Color.h"
#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform::UI {
class Canvas;
class Image;
} // namespace Platform::UI

namespace VIDazedize::UI {

// The dimmer behind the popups and over the screens: a canvas with one full-screen image whose colour fades
// in to the target colour and out to transparent, on tweens that run in real time (a paused game still
// fades). The image's object is active while the blocker is meant to be shown and until its fade-out ends.
//
// Owned by its scene object, which survives scene loads; its manager keeps it and destroys it. Main thread
// only. Every fade targets the image: a new visibility change, and the blocker's destruction, stop the
// running one where it is, so the next fade starts from the colour on screen.
class PopupsBlocker : public Platform::Component {
public:
    // The asset key of the blocker's template.
    static constexpr const char* TemplateKey = "BlockerCanvas";
    // The colour of the hidden blocker.
    static constexpr Platform::Color DefaultDisabledBlockerColor{0.0f, 0.0f, 0.0f, 0.0f};

    static constexpr float ShowFadeSeconds = 0.4f;
    static constexpr float HideHoldSeconds = 0.25f;
    static constexpr float HideFadeSeconds = 0.4f;

    // Registers "BlockerCanvas": the canvas, this component and the inactive full-screen image that takes
    // the taps while it shows.
    static void RegisterTemplate();

    // The canvas draws through the main camera on the sorting layer "PopupsBlocker".
    void SetCamera();
    // Shows (fades to the target colour) or hides (holds the target colour, fades to transparent, then
    // deactivates the image). Nothing happens when the visibility is unchanged and the colour is not dirty.
    void SetBlockerVisible(bool visible);
    // The colour the next show fades to; a different colour marks the blocker dirty.
    void SetBlockerColor(Platform::Color color);

    // The image's colour now: it moves during a fade.
    Platform::Color Color() const;
    Platform::Color TargetColor() const noexcept { return _blockerColor; }
    bool Visible() const noexcept { return _visible; }
    // The target colour changed since the last visibility change.
    bool Dirty() const noexcept { return _dirty; }
    void SetDirty(bool dirty) noexcept { _dirty = dirty; }

    const std::shared_ptr<Platform::UI::Image>& BlockerImage() const noexcept { return _blocker; }
    const std::shared_ptr<Platform::UI::Canvas>& BlockerCanvas() const noexcept { return _canvas; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void StopFades();

    std::shared_ptr<Platform::UI::Image> _blocker;
    std::shared_ptr<Platform::UI::Canvas> _canvas;
    Platform::Color _blockerColor{0.0f, 0.0f, 0.0f, 0.0f};
    bool _visible = false;
    bool _dirty = false;
};

} // namespace VIDazedize::UI
