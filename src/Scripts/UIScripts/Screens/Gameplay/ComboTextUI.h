#pragma once

#include "Platform/Scene/Component.h"

#include <memory>

namespace Platform {
namespace UI {
class Canvas;
class CanvasGroup;
class RectTransform;
} // namespace UI
} // namespace Platform

namespace ZiBPlatform::UI::Screens {

// One combo text of the gameplay screen: shown where a piece fell, it fades in, drifts part of the way
// towards the screen's centre, waits, fades out and deactivates. The screen keeps a fixed list of them
// per tier and reuses them. Every tween targets the text's own transform, so disabling it stops them all.
// Main thread only.
class ComboTextUI : public Platform::Component {
public:
    // --- set on the template
    float _moveDuration = 1.0f;
    float _fadeDuration = 0.3f;
    float _maxMoveFactor = 0.7f;
    float _waitTime = 0.5f;

    // Shows the text over the world point (x, y, 0).
    void Play(float worldX, float worldY);

    std::string TypeName() const override { return "ZiBPlatform.UI.ComboTextUI"; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    std::shared_ptr<Platform::UI::RectTransform> _rect;
    std::shared_ptr<Platform::UI::CanvasGroup> _canvasGroup;
    std::weak_ptr<Platform::UI::Canvas> _canvas;
};

} // namespace ZiBPlatform::UI::Screens
