/*
 * Base of the version check: it keeps the settings and one callback, and a derived class does the
 * asking and hands its result to Report.
 */
#pragma once

#include "Core/Managers/VersionControl/VersionCheck.h"
#include "Core/Settings/VersionControlSettingsBase.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace VIDazedize::Managers::VersionControl {

// Asks whether this application version must or could be updated; the answer goes to the registered
// callback, once per ValidateVersion.
class VersionControlService {
public:
    using ResultCallback = std::function<void(VersionCheck)>;

    // The settings may be null; the derived class has to test them before use.
    explicit VersionControlService(std::shared_ptr<Settings::VersionControlSettingsBase> settings)
        : _settings(std::move(settings)) {}
    virtual ~VersionControlService() = default;

    virtual bool IsCouldUpdateEnabled() const = 0;
    virtual bool IsMustUpdateEnabled() const = 0;
    // There is a single slot: a second registration replaces the first.
    virtual void RegisterCallback(ResultCallback callback) { _callback = std::move(callback); }
    virtual void ValidateVersion() = 0;
    virtual std::string GetCurrentVersion() const = 0;

protected:
    // For derived classes to deliver a result. With no callback registered the result is dropped.
    void Report(VersionCheck result) const {
        if (_callback) {
            _callback(result);
        }
    }

    std::shared_ptr<Settings::VersionControlSettingsBase> _settings;
    ResultCallback _callback;
};

} // namespace VIDazedize::Managers::VersionControl
