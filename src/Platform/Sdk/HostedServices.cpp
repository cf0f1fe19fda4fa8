/*
 * Simulates starting the hosted services, with failures on demand. Initialize records and logs the
 * environment first, then either throws or completes.
 */
#include "Platform/Sdk/HostedServices.h"

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Platform/Sdk/SdkSlot.h"

#include <utility>

namespace Platform {

std::shared_ptr<HostedServices> HostedServices::Current() {
    return SdkSlot<HostedServices, LocalHostedServices>::Get();
}

void HostedServices::SetCurrent(std::shared_ptr<HostedServices> services) {
    SdkSlot<HostedServices, LocalHostedServices>::Set(std::move(services));
}

void HostedServices::ResetForTests() {
    SetCurrent(nullptr);
}

Task<> LocalHostedServices::Initialize(std::string environment) {
    _environments.push_back(environment);
    JsonValue data = JsonValue::MakeObject();
    data.Append("environment", JsonValue(environment));
    SdkEventSink::Write("HostedServices", "Initialize", std::move(data));
    // Attempts that fail are already recorded by now. After FailNext(2), two calls throw as the
    // counter goes 2, 1, 0, and the third succeeds.
    if (_failures > 0) {
        --_failures;
        throw InvalidOperationException("The hosted services could not start.");
    }
    co_return;
}

} // namespace Platform
