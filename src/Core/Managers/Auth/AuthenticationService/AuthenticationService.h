#pragma once

#include "Core/Managers/Auth/LoginUserInfoDTO.h"
#include "Core/Managers/Auth/SignupUserInfoDTO.h"
#include "Core/Managers/Auth/User.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Managers::Authentication {

// Base of the login services: each logs in through one outside service and hands the logged-in player to
// the success callbacks, or a readable error report to the error callback. Main thread only; the
// services' own callbacks arrive there too. A service never outlives its answers: a callback that comes
// after the service is gone does nothing.
class AuthenticationService : public std::enable_shared_from_this<AuthenticationService> {
public:
    using LoginSuccess = std::function<void(std::shared_ptr<User>)>;
    using LoginError = std::function<void(const std::string&)>;

    virtual ~AuthenticationService() = default;

    virtual void LoginAsGuest() = 0;
    virtual void LoginWithRememberMe() = 0;
    virtual void LoginWithEmailAndPassword(LoginUserInfoDTO credentials) = 0;
    virtual void Signup(SignupUserInfoDTO credentials) = 0;
    virtual void SignOut() = 0;
    virtual void LinkAccount(std::string userId) = 0;
    virtual void OnBackendCompleteRegistrationSuccess() = 0;
    // Stores the two callbacks, replacing any stored before.
    virtual void AssignEventListeners(LoginSuccess onUserLoginSuccess,
                                      LoginError onAuthenicationErrorReceived);

protected:
    // Each success callback in order; one that throws is logged and the others still run.
    void RaiseLoginSuccess(const std::shared_ptr<User>& user);
    void RaiseError(const std::string& report);

    std::vector<LoginSuccess> _onUserLoginSuccess;
    LoginError _onAuthenicationErrorReceived;
};

} // namespace VIDazedize::Managers::Authentication
