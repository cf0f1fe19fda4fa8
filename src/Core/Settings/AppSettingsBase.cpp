/*
 * Loads, merges, builds and saves the settings around three shared members: the stored copy, the
 * lookup table and the file path. LoadStoredSettings has to finish first, because it sets the path
 * that Save writes to and the list that Initialize merges into. Every build goes through TryBuild,
 * which fills the table before it asks the derived class for the category objects, since those
 * read from the table. BuildFallback is the common way out when the server's answer cannot be
 * used.
 */
#include "Core/Settings/AppSettingsBase.h"

#include "Core/Managers/File/FileManager.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace VIDazedize::Settings {

namespace {

// Keys whose values are secrets of outside services; they live in memory only.
constexpr std::array<std::string_view, 7> kCredentialKeys = {
    "FBClientToken",    "RIREAnalyticsAppToken", "RIREAnalyticsHashKey",  "AppsFlyerAnalyticsDevKey",
    "POSTZendeskToken", "POSTZendeskUser",       "GoogleGeocodingAPIKey",
};

// Takes its argument by value, so the caller's settings keep their credentials in memory. A
// category that loses all its settings here stays in the list with none.
StoredSettings WithoutCredentials(StoredSettings copy) {
    for (auto& category : copy.settingsList) {
        std::erase_if(category.AppSettings, [](const AppSettingsObject::AppSettingsVariableObject& setting) {
            return AppSettingsBase::IsCredentialKey(setting.Key);
        });
    }
    return copy;
}

} // namespace

// Compares the key alone, case-sensitively and without regard to the category, so a listed key is
// kept out of the file wherever it appears.
bool AppSettingsBase::IsCredentialKey(std::string_view key) {
    return std::find(kCredentialKeys.begin(), kCredentialKeys.end(), key) != kCredentialKeys.end();
}

// Folds repeats by merging each category into the first one of the same name: A{x=1}, B{}, A{x=2,
// y=3} becomes A{x=2, y=3}, B{}. Categories without a name are dropped.
std::vector<AppSettingsObject> AppSettingsBase::Normalised(std::vector<AppSettingsObject> list) {
    std::vector<AppSettingsObject> result;
    for (auto& category : list) {
        if (category.CategoryName.empty()) {
            continue;
        }
        auto it = std::find_if(result.begin(), result.end(), [&](const AppSettingsObject& kept) {
            return kept.CategoryName == category.CategoryName;
        });
        if (it == result.end()) {
            // Starts from an empty category instead of copying this one, so that the merge below
            // also folds keys repeated inside a single category.
            result.push_back(AppSettingsObject{category.CategoryName, {}});
            // The push may have reallocated the vector and invalidated the iterator, so it is
            // taken again.
            it = result.end() - 1;
        }
        Merge(*it, category);
    }
    return result;
}

// Nothing is ever removed: stored categories the server leaves out stay as they are. A new
// category is copied whole, with any repeated keys it has, which is why the callers in this class
// pass the server's list through Normalised first.
void AppSettingsBase::Merge(std::vector<AppSettingsObject>& stored,
                            const std::vector<AppSettingsObject>& serverList) {
    for (const auto& serverCategory : serverList) {
        auto it = std::find_if(stored.begin(), stored.end(), [&](const AppSettingsObject& category) {
            return category.CategoryName == serverCategory.CategoryName;
        });
        if (it == stored.end()) {
            stored.push_back(serverCategory);
        } else {
            Merge(*it, serverCategory);
        }
    }
}

// Replaces the whole entry, change stamp included, and keeps its position: a=1, b=2 merged with
// b=5, c=7 gives a=1, b=5, c=7.
void AppSettingsBase::Merge(AppSettingsObject& stored, const AppSettingsObject& server) {
    for (const auto& setting : server.AppSettings) {
        auto it = std::find_if(stored.AppSettings.begin(), stored.AppSettings.end(),
                               [&](const AppSettingsObject::AppSettingsVariableObject& kept) {
                                   return kept.Key == setting.Key;
                               });
        if (it == stored.AppSettings.end()) {
            stored.AppSettings.push_back(setting);
        } else {
            *it = setting;
        }
    }
}

Platform::Task<Platform::DateTime> AppSettingsBase::LoadStoredSettings(std::string localFile) {
    _settingsPath = Managers::FileManager::GetFullPath(localFile);
    auto read = Managers::FileManager::TryLoadFromFile(_settingsPath, false);
    std::optional<std::string> text = co_await read;
    // Cleared before the text is looked at, so a missing file or a failed parse leaves an empty
    // copy, and the time returned is that of a fresh StoredSettings.
    _storedSettings = StoredSettings();
    if (text && !text->empty()) {
        auto parse =
            Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<StoredSettings>(std::move(*text));
        auto [ok, stored] = co_await parse;
        if (ok) {
            // A copy written by an older build may hold repeats; folded here, they cannot fail the lookup.
            stored.settingsList = Normalised(std::move(stored.settingsList));
            _storedSettings = std::move(stored);
        }
    }
    co_return _storedSettings.lastUpdate;
}

// The object must already be owned by a shared_ptr, or shared_from_this throws. The pointer handed
// on keeps it alive until the detached coroutine ends, and the outcome reaches the caller only
// through the callbacks.
void AppSettingsBase::Initialize(std::string serverJson, std::function<void()> onSuccess,
                                 std::function<void()> onError) {
    auto self = shared_from_this();
    InitializeAsync(std::move(self), std::move(serverJson), std::move(onSuccess), std::move(onError))
        .Forget();
}

Platform::Task<> AppSettingsBase::InitializeAsync(std::shared_ptr<AppSettingsBase> self,
                                                  std::string serverJson, std::function<void()> onSuccess,
                                                  std::function<void()> onError) {
    try {
        self->_serverAppSettings = ServerAppSettings();
        // Taken before the text is moved away. The error message reports just this length, because
        // the text itself may hold credentials.
        const size_t length = serverJson.size();
        auto parse = Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<Platform::JsonValue>(
            std::move(serverJson));
        auto [ok, answer] = co_await parse;
        std::vector<AppSettingsObject> serverList;
        // Valid JSON is not enough: an answer of {} parses but is no array, so it takes the same
        // path as broken text.
        if (ok && answer.IsArray()) {
            try {
                Platform::JsonSerializer::FromJsonValue(answer, serverList);
            } catch (const std::exception&) {
                ok = false;
            }
        } else {
            ok = false;
        }
        if (!ok) {
            Utils::CustomLogger::LogError(
                self.get(),
                fmt::format("ServerAppSettings could not be deserialized correctly!\n ({0} characters)",
                            length));
            // A bad answer still ends in onSuccess, since the fallback leaves usable settings
            // behind; onError is for exceptions that reach the handler below.
            self->BuildFallback();
            onSuccess();
            co_return;
        }

        StoredSettings merged = self->_storedSettings;
        // Once saved, this is the time LoadStoredSettings yields at the next start and the manager
        // sends to the server as "lastchecked".
        merged.lastUpdate = Platform::DateTime::UtcNow();
        Merge(merged.settingsList, Normalised(std::move(serverList)));
        if (!self->TryBuild(merged.settingsList)) {
            self->BuildFallback();
            onSuccess();
            co_return;
        }
        // The file is written only once the categories it feeds were built from it.
        self->_storedSettings = merged;
        auto save = self->Save(std::move(merged));
        // Awaited so that onSuccess runs only after the attempt to write the file has ended.
        co_await save;
        onSuccess();
    } catch (const Platform::OperationCanceledException&) {
        // Handled ahead of the general case so that a cancelled run is not logged as an error and
        // does not call onError.
        throw;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(self.get(), "AppSettingsBase Initialize exception: " +
                                                      Platform::DescribeException(e));
        onError();
    }
}

// Runs synchronously, so the callback has been called by the time this returns.
void AppSettingsBase::InitializeFromStoredSettings(std::function<void()> onSuccess,
                                                   std::function<void()> onError) {
    try {
        BuildFallback();
        onSuccess();
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(this, "AppSettingsBase Initialize exception: " +
                                                Platform::DescribeException(e));
        onError();
    }
}

// Unlike Initialize, this changes the stored copy in place and builds nothing: the lookup table
// and the category objects keep their old values until the next build.
Platform::Task<> AppSettingsBase::MergeAndSaveStoredSettings(std::vector<AppSettingsObject> serverList) {
    _storedSettings.lastUpdate = Platform::DateTime::UtcNow();
    Merge(_storedSettings.settingsList, Normalised(std::move(serverList)));
    auto save = Save(_storedSettings);
    co_await save;
}

bool AppSettingsBase::TryBuild(const std::vector<AppSettingsObject>& list) {
    try {
        // Each attempt starts with a fresh table, so entries from an earlier build cannot mix with
        // this list.
        _serverAppSettings = ServerAppSettings();
        _serverAppSettings.Initialize(list);
        InitializeCustomSettingsObjects();
        return true;
    } catch (const std::exception& e) {
        Utils::CustomLogger::LogError(this, "ServerAppSettings could not be deserialized correctly! " +
                                                Platform::DescribeException(e));
        return false;
    }
}

void AppSettingsBase::BuildFallback() {
    if (TryBuild(_storedSettings.settingsList)) {
        return;
    }
    // Drops whatever the failed build left in the table, so that the table does not disagree with
    // the default objects made next.
    _serverAppSettings = ServerAppSettings();
    InitializeDefaultSettingsObjects();
}

// A quit during the text's making ends this as cancelled, with nothing written and nothing logged.
Platform::Task<> AppSettingsBase::Save(StoredSettings copy) {
    // Both callers that write the file go through here, which makes this the one place where
    // credentials are removed.
    auto serialise = Utils::JsonConvertCustom::SerializeObjectAsync(WithoutCredentials(std::move(copy)));
    std::optional<std::string> text = co_await serialise;
    if (!text) {
        co_return;
    }
    // A failed write is logged by the file manager and does not stop the start.
    auto write = Managers::FileManager::WriteToFile(_settingsPath, std::move(*text));
    co_await write;
}

} // namespace VIDazedize::Settings
