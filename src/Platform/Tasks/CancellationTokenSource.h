#pragma once

#include "Platform/Tasks/CancellationToken.h"

#include <initializer_list>
#include <memory>
#include <vector>

namespace Platform {

// Owns a cancellation flag; hands out tokens that observe it. Move-only.
class CancellationTokenSource {
public:
    CancellationTokenSource();
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    ~CancellationTokenSource();

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancellationRequested() const noexcept { return _state && _state->IsCancellationRequested(); }
    // Runs the registered callbacks synchronously, latest first; a second call does nothing.
    void Cancel();
    // Drops the links to parent tokens. The source's own tokens keep their state.
    void Dispose();

    // A source that is cancelled when any of the given tokens is.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);

private:
    std::shared_ptr<Detail::CancellationState> _state;
    std::vector<CancellationTokenRegistration> _links;
};

} // namespace Platform
