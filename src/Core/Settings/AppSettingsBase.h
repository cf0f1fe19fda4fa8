#pragma once

#include "Core/Settings/AppSettingsObject.h"
#include "Core/Settings/ServerAppSettings.h"
#include "Core/Settings/StoredSettings.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Tasks/Task.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VIDazedize::Settings {

// The settings of one application: the stored copy, the merged lookup table and the category objects
// built from it.
//
// One start of the pipeline: the stored copy is loaded; the server's answer is checked and folded (a
// category sent twice is merged into its first occurrence, a key sent twice keeps its last value); it is
// merged into a copy of the stored settings key by key; the categories are built from that copy; only then
// is the copy written back to the file. An answer that is not a list of categories, or a build that fails,
// leaves the file as it was and starts from the stored copy (or from the built-in defaults when there is
// none), so one bad answer cannot poison later starts. Credentials the server sends are used but never
// written to the file.
class AppSettingsBase : public Platform::Object, public std::enable_shared_from_this<AppSettingsBase> {
public:
    ~AppSettingsBase() override = default;

    // Sets the file's path, reads it (a missing, empty or unreadable file is an empty copy) and yields its
    // last merge time.
    Platform::Task<Platform::DateTime> LoadStoredSettings(std::string localFile);
    // Parses, merges, builds and saves; then exactly one callback runs.
    void Initialize(std::string serverJson, std::function<void()> onSuccess, std::function<void()> onError);
    // Builds the categories from the stored copy alone (the server could not be asked); the file stays.
    void InitializeFromStoredSettings(std::function<void()> onSuccess, std::function<void()> onError);
    // Merges the list into the stored copy and writes the file.
    Platform::Task<> MergeAndSaveStoredSettings(std::vector<AppSettingsObject> serverList);

    // The merged list of categories, including those no class reads.
    const std::vector<AppSettingsObject>& GetServerAppSettings() const {
        return _serverAppSettings.AppSettingsObjectsList();
    }
    const StoredSettings& GetStoredSettings() const noexcept { return _storedSettings; }
    const std::string& SettingsPath() const noexcept { return _settingsPath; }

    // The setting keys that carry credentials: never stored in the file.
    static bool IsCredentialKey(std::string_view key);
    // A list with every category once and every key once per category (later values win).
    static std::vector<AppSettingsObject> Normalised(std::vector<AppSettingsObject> list);
    // The merge rule: categories and keys matched exactly; matches replaced in place, the rest appended.
    static void Merge(std::vector<AppSettingsObject>& stored,
                      const std::vector<AppSettingsObject>& serverList);
    static void Merge(AppSettingsObject& stored, const AppSettingsObject& server);

protected:
    virtual void InitializeCustomSettingsObjects() = 0;
    virtual void InitializeDefaultSettingsObjects() = 0;

    ServerAppSettings _serverAppSettings;
    StoredSettings _storedSettings;
    std::string _settingsPath;

private:
    static Platform::Task<> InitializeAsync(std::shared_ptr<AppSettingsBase> self, std::string serverJson,
                                            std::function<void()> onSuccess, std::function<void()> onError);
    // Builds the lookup table and the categories from a list; false (after logging) when that fails.
    bool TryBuild(const std::vector<AppSettingsObject>& list);
    // Builds from the stored copy, else from the defaults; never fails.
    void BuildFallback();
    Platform::Task<> Save(StoredSettings copy);
};

} // namespace VIDazedize::Settings
