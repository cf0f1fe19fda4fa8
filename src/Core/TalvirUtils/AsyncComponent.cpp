#include "Core/TalvirUtils/AsyncComponent.h"

#include "Platform/Runtime/Exceptions.h"

namespace VIDazedize::Utils {

AsyncComponent::AsyncComponent()
    : _disableCancellation(std::make_unique<Platform::CancellationTokenSource>()) {}

AsyncComponent::~AsyncComponent() {
    // A component destroyed before it ever woke gets no OnDestroy; its destroy token still fires.
    _destroyCancellation.Cancel();
}

void AsyncComponent::ThrowIfDestroyed() const {
    if (isDestroyed || IsDestroyed()) {
        throw Platform::OperationCanceledException();
    }
}

Platform::CancellationToken AsyncComponent::CustomDestroyCancellationToken() const {
    ThrowIfDestroyed();
    return _destroyCancellation.Token();
}

Platform::CancellationToken AsyncComponent::CustomDisableCancellationToken() {
    ThrowIfDestroyed();
    if (!_disableCancellation) {
        _disableCancellation = std::make_unique<Platform::CancellationTokenSource>();
    }
    return _disableCancellation->Token();
}

void AsyncComponent::Awake() {}

void AsyncComponent::OnEnable() {
    // Replaced without cancelling: a token taken before this enabling is left as it is.
    if (_disableCancellation) {
        _disableCancellation->Dispose();
    }
    _disableCancellation = std::make_unique<Platform::CancellationTokenSource>();
}

void AsyncComponent::OnDisable() {
    if (_disableCancellation) {
        _disableCancellation->Cancel();
    }
}

void AsyncComponent::OnDestroy() {
    isDestroyed = true;
    if (_disableCancellation) {
        _disableCancellation->Dispose();
        _disableCancellation.reset();
    }
    _destroyCancellation.Cancel();
}

} // namespace VIDazedize::Utils
