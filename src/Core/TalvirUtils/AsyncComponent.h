#pragma once

#include "Platform/Scene/Component.h"
#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <memory>

namespace VIDazedize::Utils {

// The base of components that start awaitable work which must end when they are disabled or destroyed.
// Subclasses that override a hook call this class's version.
class AsyncComponent : public Platform::Component {
public:
    ~AsyncComponent() override;

    // Cancelled when the component is destroyed. Throws OperationCanceledException once it is.
    Platform::CancellationToken CustomDestroyCancellationToken() const;
    // Cancelled at the next disabling after the current enabling; taken while disabled it is cancelled
    // already, taken before the first enabling it never is. Throws OperationCanceledException once the
    // component is destroyed.
    Platform::CancellationToken CustomDisableCancellationToken();

protected:
    AsyncComponent();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool isDestroyed = false;

private:
    void ThrowIfDestroyed() const;

    std::unique_ptr<Platform::CancellationTokenSource> _disableCancellation;
    // Stands in for the engine's per-component destroy token.
    Platform::CancellationTokenSource _destroyCancellation;
};

} // namespace VIDazedize::Utils
