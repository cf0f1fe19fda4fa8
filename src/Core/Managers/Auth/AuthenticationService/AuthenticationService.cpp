/*
 * Keeps the callbacks a login service reports to and calls them when a login ends.
 * AssignEventListeners has to run before a login whose outcome matters, because RaiseLoginSuccess
 * and RaiseError do nothing when no callback is stored.
 */
#include "Core/Managers/Auth/AuthenticationService/AuthenticationService.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Runtime/Exceptions.h"

#include <utility>

namespace VIDazedize::Managers::Authentication {

void AuthenticationService::AssignEventListeners(LoginSuccess onUserLoginSuccess,
                                                 LoginError onAuthenicationErrorReceived) {
    // The whole list goes, including callbacks a service appended itself, such as the one
    // PlayFabAuthService::Signup pushes.
    _onUserLoginSuccess.clear();
    if (onUserLoginSuccess) {
        _onUserLoginSuccess.push_back(std::move(onUserLoginSuccess));
    }
    _onAuthenicationErrorReceived = std::move(onAuthenicationErrorReceived);
}

void AuthenticationService::RaiseLoginSuccess(const std::shared_ptr<User>& user) {
    // A copy: a callback may append another.
    const auto callbacks = _onUserLoginSuccess;
    for (const auto& callback : callbacks) {
        try {
            callback(user);
        } catch (const std::exception& e) {
            Utils::CustomLogger::LogError(typeid(*this),
                                          "An exception occurred in a login success callback: " +
                                              Platform::DescribeException(e));
        }
    }
}

void AuthenticationService::RaiseError(const std::string& report) {
    // Calling an empty std::function would throw std::bad_function_call, so an error without a
    // listener is dropped here.
    if (_onAuthenicationErrorReceived) {
        _onAuthenicationErrorReceived(report);
    }
}

} // namespace VIDazedize::Managers::Authentication
