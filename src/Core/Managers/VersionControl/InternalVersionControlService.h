#pragma once

#include "Core/Managers/VersionControl/VersionControlService.h"
#include "Platform/Tasks/CancellationToken.h"

#include <memory>
#include <string>
#include <string_view>

namespace VIDazedize::Managers::VersionControl {

// The version check against the backend: the two switches come from the settings, the current version is
// the application's version text. Main thread only.
class InternalVersionControlService : public VersionControlService,
                                      public std::enable_shared_from_this<InternalVersionControlService> {
public:
    // `owner`: the manager's life; once it ends the answer reaches no one.
    InternalVersionControlService(std::shared_ptr<Settings::VersionControlSettingsBase> settings,
                                  Platform::CancellationToken owner);

    bool IsCouldUpdateEnabled() const override;
    bool IsMustUpdateEnabled() const override;
    void ValidateVersion() override;
    std::string GetCurrentVersion() const override;

    // The endpoint for this platform and version, each value percent-encoded; a path alone goes to the
    // backend host.
    std::string VersionUrl() const;
    // What an answer body means: no record (empty, JSON null, or not the answer's JSON) is an Error.
    static VersionCheck ReadAnswer(std::string_view body);

private:
    Platform::CancellationToken _owner;
};

} // namespace VIDazedize::Managers::VersionControl
