// The server's settings answer, read against a stored copy of the settings: the input is the answer,
// optionally followed by a NUL byte and the stored file's text. Whatever both hold, exactly one of the
// pipeline's callbacks runs; the merged table holds each category once and each key once in it; the file
// written back holds no credential and reads back, at the next start, to the copy that was kept.
#include "Core/Settings/AppSettingsBase.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Settings/ZiBAppSettings.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using FuzzSupport::Check;
using Settings = ZiBPlatform::Core::Settings::ZiBAppSettings;
using VIDazedize::Settings::AppSettingsBase;
using VIDazedize::Settings::AppSettingsObject;

// The file's bytes as they are (the text reader may mend bad UTF-8).
std::string RawBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::shared_ptr<Settings> Loaded(const std::string& path) {
    auto settings = std::make_shared<Settings>();
    auto load = settings->LoadStoredSettings(path);
    FuzzSupport::Await(load);
    Check(load.IsCompletedSuccessfully(), "reading the stored settings failed instead of starting empty");
    return settings;
}

void EachCategoryAndKeyOnce(const std::vector<AppSettingsObject>& list, const char* which) {
    std::set<std::string> categories;
    for (const auto& category : list) {
        Check(categories.insert(category.CategoryName).second,
              std::string(which) + " holds category " + category.CategoryName + " twice");
        std::set<std::string> keys;
        for (const auto& setting : category.AppSettings) {
            Check(keys.insert(setting.Key).second, std::string(which) + " holds key " + setting.Key +
                                                       " twice in category " + category.CategoryName);
        }
    }
}

std::vector<AppSettingsObject> WithoutCredentials(std::vector<AppSettingsObject> list) {
    for (auto& category : list) {
        std::erase_if(category.AppSettings, [](const AppSettingsObject::AppSettingsVariableObject& setting) {
            return AppSettingsBase::IsCredentialKey(setting.Key);
        });
    }
    return list;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto split = input.find('\0');
    const std::string answer(input.substr(0, split));
    const std::string path = Platform::Files::Combine(FuzzSupport::Folder(), "VIDazedizeSettings.json");
    std::optional<std::string> stored;
    if (split != std::string_view::npos) {
        Platform::Files::WriteAllText(path, input.substr(split + 1));
        stored = RawBytes(path); // as written (the text writer may mend bad UTF-8)
    } else {
        Platform::Files::Delete(path);
    }

    auto settings = Loaded(path);
    int successes = 0;
    int errors = 0;
    settings->Initialize(
        answer, [&successes] { ++successes; }, [&errors] { ++errors; });
    auto& app = FuzzSupport::Loop();
    while (successes + errors == 0) {
        app.WaitForMainThreadWork(0.01);
        app.RunFrames(1);
    }
    // Work still queued would show a second callback.
    app.RunFrames(2);
    Check(successes + errors == 1, "the settings pipeline answered more than once");
    EachCategoryAndKeyOnce(settings->GetServerAppSettings(), "the merged table");
    EachCategoryAndKeyOnce(settings->GetStoredSettings().settingsList, "the stored copy");

    // A file that is not the one put there was written by the pipeline: it holds no credential, and the
    // next start reads back the copy that was kept, credentials left out.
    if (Platform::Files::Exists(path) && (!stored || RawBytes(path) != *stored)) {
        auto next = Loaded(path);
        for (const auto& category : next->GetStoredSettings().settingsList) {
            for (const auto& setting : category.AppSettings) {
                Check(!AppSettingsBase::IsCredentialKey(setting.Key),
                      "the stored file holds the credential " + setting.Key);
            }
        }
        Check(Platform::JsonSerializer::Serialize(next->GetStoredSettings().settingsList) ==
                  Platform::JsonSerializer::Serialize(
                      WithoutCredentials(settings->GetStoredSettings().settingsList)),
              "the stored file does not read back to the copy that was kept");
    }
    Platform::Files::Delete(path);
    return 0;
}
