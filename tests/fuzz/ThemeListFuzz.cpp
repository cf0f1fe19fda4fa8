// A theme answer as the theme manager takes it: the first byte picks the saved start theme and replay mode,
// the second the saved level, the rest is the list's JSON. The reader either reads a usable list or raises a
// JSON or format error; the level operations of a read record raise only their range and overflow errors.
// The manager, given the text as its packaged list file (the backend's answer failing),
// either reports 556020 or 556030 for a list that is unusable or empty, or completes with every theme in
// place: indexes rewritten to positions, ranges following each other from level 1, a current theme set.
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/URLSettingsBase.h"
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/ThemeManager/ThemeManager.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::RequestHandler;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::Managers::ThemeManager;

// The answers of the managers the theme manager asks, set up once on the fuzz loop.
struct Neighbours : Platform::Object {
    std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase> levels =
        std::make_shared<VIDazedize::Settings::LevelDataSettingsBase>();
    std::shared_ptr<VIDazedize::Settings::URLSettingsBase> urls =
        std::make_shared<VIDazedize::Settings::URLSettingsBase>();
    std::shared_ptr<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO> record;
    std::vector<int> failures;

    static Neighbours& Instance() {
        static Neighbours instance;
        return instance;
    }

    Neighbours() {
        FuzzSupport::Loop();
        // The packaged list is the input: the theme call cannot be made (no such scheme).
        std::filesystem::create_directories(std::filesystem::path(FuzzSupport::Folder()) / "Themes");
        setenv("ZIB_ASSETS_DIR", FuzzSupport::Folder().c_str(), 1);
        urls->ThemeEndpoint = "zib-fuzz:themes";
        auto& bus = VIDazedize::Managers::EventManager::Instance();
        const auto answer = [&bus, this](VIDazedize::Managers::EventKey key, auto value) {
            bus.SetRequestListener(key,
                                   RequestHandler(this, std::string(key.Text()),
                                                  [value](const Platform::ArgsPtr&) { return value(); }));
        };
        answer(CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings,
               [this] { return Platform::Value(levels); });
        answer(CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings,
               [this] { return Platform::Value(urls); });
        answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this] { return Platform::Value(record); });
        answer(ZiBPlatformEvents::User::Request_CurrentLevel,
               [this] { return Platform::Value(record->CurrentLevel); });
        answer(CoreEvents::Assets::Request_IsAssetAvailable, [] { return Platform::Value(true); });
        answer(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync, [] {
            return Platform::Value(Platform::Task<Platform::Value>::FromResult(Platform::Value("sprite")));
        });
        bus.AddEventListener(CoreEvents::CoreEngine::Trigger_ManagerFailed,
                             EventListener(this, "failed", [this](const Platform::ArgsPtr& args) {
                                 failures.push_back(args->Length() ? *(*args)[0].Peek<int>() : 0);
                             }));
    }
};

// The reader alone, and the level operations of every record it reads.
ThemeManager::ThemeList Read(const std::string& text, bool& readable) {
    readable = false;
    ThemeManager::ThemeList themes;
    try {
        themes = ThemeManager::ReadThemeList(text);
        readable = true;
    } catch (const Platform::JsonException&) {
    } catch (const Platform::FormatException&) {
    } catch (...) {
        FuzzSupport::FailUnexpected("reading the theme list");
    }
    for (const auto& theme : themes) {
        try {
            const auto [first, last] = theme->AbsoluteLevelNumbersInTheme();
            Check(last - first + 1 == theme->LevelCount, "a theme's range is not its level count");
            for (int level = first; level <= last && level < first + 12; ++level) {
                try {
                    theme->GetLevelDescriptor(level);
                } catch (const Platform::ArgumentOutOfRangeException&) {
                }
                theme->IsLevelPuzzleThemed(level, level % 4 - 1);
                theme->IsLevelRewardMultipliable(level);
            }
        } catch (const Platform::OverflowException&) {
        } catch (...) {
            FuzzSupport::FailUnexpected("a theme's level operations");
        }
    }
    return themes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    auto& neighbours = Neighbours::Instance();
    const std::string text(reinterpret_cast<const char*>(data) + 2, size - 2);
    bool readable = false;
    auto themes = Read(text, readable);

    {
        std::ofstream out(std::filesystem::path(FuzzSupport::Folder()) / ThemeManager::PackagedThemesPath,
                          std::ios::binary | std::ios::trunc);
        out << text;
    }
    // The manager reads the file as text, its mark dropped and its ill-formed UTF-8 repaired: what it is
    // held to is the list that text gives.
    const std::string stored = Platform::PackagedAssets::ReadAllText(ThemeManager::PackagedThemesPath);
    if (stored != text) {
        themes = Read(stored, readable);
    }
    neighbours.record = std::make_shared<ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO>();
    neighbours.record->CurrentLevel = data[1];
    neighbours.record->IsReplayModeActive = (data[0] & 4) != 0;
    switch (data[0] & 3) {
    case 1: // the last theme of the list, moved to the front with its themed puzzles
        neighbours.record->OverrideSThmI = themes.empty() ? std::string() : themes.back()->Key;
        break;
    case 2:
        neighbours.record->OverrideSThmI = "New York";
        break;
    default:
        break;
    }
    neighbours.failures.clear();
    auto manager = std::make_shared<ThemeManager>();
    manager->StartInitializing();
    auto& app = FuzzSupport::Loop();
    while (!manager->IsInitialized() && neighbours.failures.empty()) {
        app.WaitForMainThreadWork(0.01);
        app.RunFrames(1);
    }
    if (!readable || themes.empty()) {
        Check(!manager->IsInitialized(), "an unusable theme list completed the start-up");
        Check(neighbours.failures == std::vector<int>{readable ? 556030 : 556020},
              "an unusable theme list reported another code");
    } else {
        Check(neighbours.failures.empty(), "a usable theme list failed the start-up");
        const auto& placed = manager->Themes();
        Check(placed.size() == themes.size(), "themes were lost or added");
        long long start = 1;
        for (size_t i = 0; i < placed.size(); ++i) {
            Check(placed[i]->Index == static_cast<int>(i), "an index is not the theme's position");
            Check(manager->ThemeStartingIndexes().at(placed[i]->Id) == start,
                  "ranges do not follow each other");
            start += placed[i]->LevelCount;
        }
        Check(manager->StartTheme() == placed.front(), "the start theme is not the first");
        Check(manager->CurrentTheme() != nullptr, "no current theme");
        Check(std::find(placed.begin(), placed.end(), manager->CurrentTheme()) != placed.end(),
              "the current theme is not one of the list");
    }
    manager->Dispose();
    // What the manager left running ends before the next input.
    app.RunFrames(2);
    return 0;
}
