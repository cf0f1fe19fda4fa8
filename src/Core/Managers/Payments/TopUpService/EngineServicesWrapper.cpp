/*
 * Runs the hosted services' start in a retry loop: a success sets the flag and ends the coroutine,
 * any other std::exception is logged and leads to the next attempt.
 */
#include "Core/Managers/Payments/TopUpService/EngineServicesWrapper.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Sdk/HostedServices.h"

#include <exception>
#include <fmt/format.h>

namespace VIDazedize::Payments {

Platform::Task<> EngineServicesWrapper::Initialize() {
    std::exception_ptr last;
    for (int attempt = 0; attempt < NumberOfInitializeAttempts; ++attempt) {
        try {
            auto start = Platform::HostedServices::Current()->Initialize(Environment);
            co_await start;
            _isInitialized = true;
            co_return;
        } catch (const Platform::OperationCanceledException&) {
            // Cancellation goes straight to the caller and uses up no further attempts.
            throw;
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(
                this,
                fmt::format("EngineServicesWrapper: starting the services in the {0} environment failed. {1}",
                            Environment, e.what()));
            // Each failure replaces the one before, so after the loop the caller gets the third
            // attempt's.
            last = std::current_exception();
        }
    }
    if (last) {
        std::rethrow_exception(last);
    }
}

} // namespace VIDazedize::Payments
