#pragma once

#include "Platform/Tasks/Task.h"

namespace VIDazedize::Payments {

// Starts the engine's hosted services, which the store needs, in the "production" environment.
class EngineServicesWrapper {
public:
    static constexpr const char* Environment = "production";
    static constexpr int NumberOfInitializeAttempts = 3;

    // Up to three attempts; the last failure is rethrown when all fail.
    Platform::Task<> Initialize();
    bool IsInitialized() const noexcept { return _isInitialized; }

private:
    bool _isInitialized = false;
};

} // namespace VIDazedize::Payments
