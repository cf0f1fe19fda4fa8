#pragma once

#include "Platform/Tasks/Task.h"

#include <memory>
#include <string>
#include <vector>

namespace Platform {

// The engine's hosted-services core, which the in-app purchase SDK needs started. Main thread only.
class HostedServices {
public:
    virtual ~HostedServices() = default;
    // Starts the services for the named environment; fails with the reason.
    virtual Task<> Initialize(std::string environment) = 0;

    static std::shared_ptr<HostedServices> Current();
    static void SetCurrent(std::shared_ptr<HostedServices> services);
    static void ResetForTests();
};

// The stand-in: starts at once and records each environment it was started with, unless a test made the
// next starts fail.
class LocalHostedServices : public HostedServices {
public:
    Task<> Initialize(std::string environment) override;

    // --- test hooks
    void FailNext(int count) { _failures = count; }
    const std::vector<std::string>& Environments() const noexcept { return _environments; }

private:
    int _failures = 0;
    std::vector<std::string> _environments;
};

} // namespace Platform
