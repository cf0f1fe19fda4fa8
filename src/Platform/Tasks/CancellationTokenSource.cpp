/*
 * Owns the shared state that tokens observe and can chain it to parent tokens. A linked source
 * registers a callback with the parents it visits and keeps the registrations in _links; clearing
 * them cuts the chain without cancelling anything.
 */
#include "Platform/Tasks/CancellationTokenSource.h"

namespace Platform {

CancellationTokenSource::CancellationTokenSource() : _state(std::make_shared<Detail::CancellationState>()) {}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        Dispose();
        _state = std::move(other._state);
        _links = std::move(other._links);
    }
    return *this;
}

CancellationTokenSource::~CancellationTokenSource() {
    Dispose();
}

void CancellationTokenSource::Cancel() {
    if (_state) {
        _state->Cancel();
    }
}

void CancellationTokenSource::Dispose() {
    _links.clear();
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    // The parents' callbacks hold the state weakly, so a long-lived parent does not keep it alive;
    // the local source itself may be moved on return.
    std::weak_ptr<Detail::CancellationState> weak = source._state;
    for (const auto& token : tokens) {
        if (token.IsCancellationRequested()) {
            source.Cancel();
            break;
        }
        source._links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) {
                state->Cancel();
            }
        }));
    }
    return source;
}

} // namespace Platform
