#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Render/TextLabel.h"
#include "Platform/Runtime/Vector3.h"
#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tasks/Task.h"
#include "Platform/Tween/Tween.h"

#include <memory>
#include <utility>
#include <vector>

namespace ZiBPlatform {

// Base of every visible board element: fades, shows, hides and scales every sprite and text below it as a
// unit. Main thread only; the awaitables of Fade and Scale resume on the main loop and end when the
// element is destroyed (Fade then logs and completes, Scale ends as cancelled).
class FadeableSpriteSceneObject : public Platform::Component {
public:
    static constexpr float DefaultFadeDuration = 0.35f;

    virtual void SetTransparent();
    virtual void SetOpaque();
    virtual Platform::Task<> Fade(float target, float duration);
    // Ends the fades under way where they are (their awaitables end without a log line), so an element
    // brought back is not faded out after all.
    virtual void StopFade();
    virtual void SetInvisible();
    virtual void SetVisible();
    // Collapses the element and deactivates its object, remembering the full scale.
    virtual void SetZeroScale(bool scaleOut);
    virtual Platform::Task<> Scale(float target, float duration, float delay);
    void SetTargetScale(float target);
    // Switches off every 2D collider below the element, remembering each one's state, and restores them.
    virtual void DisablePhysics();
    virtual void EnablePhysics();

    Platform::Vector3 LocalScaleCache() const noexcept { return _localScaleCache; }

protected:
    FadeableSpriteSceneObject() = default;

    void OnDestroy() override;
    // Cancelled when the element is destroyed.
    Platform::CancellationToken DestroyToken() const { return _destroyed.Token(); }

    std::vector<std::weak_ptr<Platform::SpriteRenderer>> _allSpriteRenderers;
    std::vector<std::weak_ptr<Platform::TextLabel>> _allTexts;
    Platform::Vector3 _localScaleCache = Platform::Vector3::one();
    std::vector<std::pair<std::weak_ptr<Platform::Collider2D>, bool>> _colliderEnabledCache;

private:
    // Sets each renderer's and label's alpha (transparency) or enabled flag (visibility).
    void Apply(const char* what, bool includeInactive, bool alphaNotEnabled, bool on);
    static Platform::Task<> FadeRun(std::shared_ptr<FadeableSpriteSceneObject> self, float target,
                                    float duration);
    static Platform::Task<> ScaleRun(std::shared_ptr<FadeableSpriteSceneObject> self, float target,
                                     float duration, float delay);

    Platform::CancellationTokenSource _destroyed;
    std::vector<std::weak_ptr<Platform::Tween>> _fadeTweens;
    int _fadeStops = 0;
};

} // namespace ZiBPlatform
