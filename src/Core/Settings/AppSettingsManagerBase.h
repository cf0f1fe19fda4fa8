/*
 * Drives the start-up download as a chain of overridable steps. GetAppSettings launches a
 * coroutine that creates the settings object, loads its stored copy and sends a request carrying
 * the copy's last merge time. The answer goes to the success or the error step, which has the
 * settings object build from the server's text or from the stored copy. Both then meet in the same
 * two final hooks, which call the caller's callbacks. T has to offer the loading and initialising
 * methods of AppSettingsBase.
 */
#pragma once

#include "Core/Managers/BaseManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Networking/Networking.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/Exceptions.h"

#include <functional>
#include <memory>
#include <string>

namespace VIDazedize::Settings {

// The manager that owns all settings of the running game: it downloads the server settings at start-up,
// merges them into the stored copy and builds every category object. When the server cannot be reached
// (an error, a time-out), the game starts from the stored copy, or from the built-in defaults when there is
// none, rather than not at all.
template <class T>
class AppSettingsManagerBase : public Managers::BaseManager {
public:
    int ErrorCode() const override { return Managers::ManagerErrorCodes::AppSettings; }
    // Null until GetAppSettings has started its work, and pointing to a new object after each
    // further call. The reference is to the member itself, so code that must hold on to one object
    // needs its own copy of the pointer.
    const std::shared_ptr<T>& AppSettings() const noexcept { return _appSettings; }
    // Tests shorten the download's time-out; the game keeps the default.
    void SetRequestTimeoutSeconds(int seconds) noexcept { _requestTimeoutSeconds = seconds; }

protected:
    // Reports completion at once, without waiting for settings. The download is not started here;
    // GetAppSettings has to be called for that.
    void Initialize() override { OnInitializeComplete(); }

    virtual void GetAppSettings(std::string appSettingsURL, std::string localFile,
                                std::function<void()> onSuccess, std::function<void()> onError) {
        GetAppSettingsAsync(std::static_pointer_cast<AppSettingsManagerBase>(shared_from_this()),
                            std::move(appSettingsURL), std::move(localFile), std::move(onSuccess),
                            std::move(onError))
            .Forget();
    }

    // The lambdas hold a strong pointer, so the manager outlives the asynchronous parse, build and
    // save that end in one of them.
    virtual void OnGetAppSettingsSuccess(std::string body, std::function<void()> onSuccess,
                                         std::function<void()> onError) {
        auto self = std::static_pointer_cast<AppSettingsManagerBase>(shared_from_this());
        _appSettings->Initialize(
            std::move(body), [self, onSuccess] { self->OnAppSettingsInitializedSuccess(onSuccess); },
            [self, onError] { self->OnAppSettingsInitializeError(onError); });
    }

    // A failed download normally still ends in the caller's onSuccess, with settings built from
    // the stored copy or the defaults; onError follows only if that build throws.
    virtual void OnGetAppSettingsError(std::string body, std::function<void()> onSuccess,
                                       std::function<void()> onError) {
        (void)body; // an error body is never logged: it may carry anything
        Utils::CustomLogger::LogError(this, "AppSettings could not be downloaded! Please restart the game!");
        auto self = std::static_pointer_cast<AppSettingsManagerBase>(shared_from_this());
        _appSettings->InitializeFromStoredSettings(
            [self, onSuccess] { self->OnAppSettingsInitializedSuccess(onSuccess); },
            [self, onError] { self->OnAppSettingsInitializeError(onError); });
    }

    virtual void OnAppSettingsInitializeError(std::function<void()> onError) {
        Utils::CustomLogger::LogError(
            this, "There was an error initializing the AppSettings! Please restart the game!");
        onError();
    }

    // An override has to call onSuccess itself, or the caller never learns that the settings are
    // ready.
    virtual void OnAppSettingsInitializedSuccess(std::function<void()> onSuccess) { onSuccess(); }

    std::shared_ptr<T> _appSettings;
    int _requestTimeoutSeconds = Network::APICallDto::DefaultTimeoutDuration;

private:
    // Static, with the manager passed as a shared pointer by value, so the coroutine's own frame
    // keeps it alive across the wait for the file.
    static Platform::Task<> GetAppSettingsAsync(std::shared_ptr<AppSettingsManagerBase> self,
                                                std::string appSettingsURL, std::string localFile,
                                                std::function<void()> onSuccess,
                                                std::function<void()> onError) {
        try {
            self->_appSettings = std::make_shared<T>();
            auto load = self->_appSettings->LoadStoredSettings(std::move(localFile));
            Platform::DateTime lastUpdate = co_await load;
            // The manager may have been disposed during the wait; the request is then not sent and
            // neither callback runs.
            if (self->IsDisposed()) {
                co_return;
            }
            // Values put into the address are escaped.
            auto dto = std::make_shared<Network::APICallDto>();
            // Both added parameters begin with "&", so the address passed in must already contain
            // a query string.
            dto->Url = appSettingsURL +
                       "&lastchecked=" + Platform::Http::EscapeDataString(lastUpdate.ToString("s")) +
                       "&userVersion=" +
                       Platform::Http::EscapeDataString(Platform::Application::Current().version());
            dto->RetryAmount = 3;
            dto->ShowRetryPopupOnFailure = true;
            dto->TimeOutDuration = self->_requestTimeoutSeconds;
            // A weak pointer keeps a pending request from prolonging the manager's life. If the
            // manager is gone or disposed when the answer comes, the answer is dropped and neither
            // callback runs.
            std::weak_ptr<AppSettingsManagerBase> weak = self;
            dto->OnSuccess = [weak, onSuccess, onError](const Network::ApiSuccessResult& result) {
                if (auto manager = weak.lock(); manager && !manager->IsDisposed()) {
                    manager->OnGetAppSettingsSuccess(result.Message, onSuccess, onError);
                }
            };
            dto->OnError = [weak, onSuccess, onError](const Network::APIErrorResult& error) {
                if (auto manager = weak.lock(); manager && !manager->IsDisposed()) {
                    manager->OnGetAppSettingsError(error.Message, onSuccess, onError);
                }
            };
            // The request is not awaited: its result comes back through the two handlers, which is
            // why they are set before the object is moved away.
            Network::Networking::Instance().GetWithURLAsync(std::move(dto));
        } catch (const Platform::OperationCanceledException&) {
            // The loop is shutting down: nothing failed.
            throw;
        } catch (const std::exception& e) {
            // An exception before the request is under way goes straight to onError, without the
            // stored-copy fallback that a failed download gets.
            Utils::CustomLogger::LogError(self.get(),
                                          "GetAppSettings exception: " + Platform::DescribeException(e));
            onError();
        }
    }
};

} // namespace VIDazedize::Settings
