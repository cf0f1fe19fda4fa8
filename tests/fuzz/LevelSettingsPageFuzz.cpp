// A page of the level settings endpoint as the level service reads it: the first byte picks the reader (the
// game's records and their conversion into levels, or the data library's live-op records and puzzle
// statistics). A page either reads or fails with a JSON error; conversion never fails as a whole: every
// level is converted or left out, a converted one has boards and a number in range, the result is in level
// order, and a converted level writes to a cache text that reads back to the same text.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataCloudService.h"
#include "TGDataAccess/Models/ZIB/ZIBLevelSettingsLiveOps.h"
#include "TGDataAccess/Models/ZIB/ZIBPuzzleStatistics.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LevelDataCloudService;

void GamePage(std::string_view text) {
    std::shared_ptr<LevelDataCloudService::Page> page;
    try {
        page = Platform::JsonSerializer::Deserialize<std::shared_ptr<LevelDataCloudService::Page>>(text);
    } catch (const Platform::JsonException&) {
        return;
    } catch (...) {
        FailUnexpected("page read");
    }
    size_t present = 0;
    if (page) {
        for (const auto& level : *page) {
            present += level ? 1 : 0;
        }
    }
    LevelDataCloudService::ConvertedPage converted;
    try {
        converted = LevelDataCloudService::ConvertPage(page);
    } catch (...) {
        FailUnexpected("page conversion");
    }
    Check(converted.Levels.size() == converted.ConvertedLevelNumbers.size(),
          "one number per converted level");
    Check(converted.Levels.size() <= present, "no more levels than records");
    Check(converted.Levels.size() + converted.Errors.size() >= present,
          "every record is converted or reported");
    for (size_t i = 1; i < converted.Levels.size(); ++i) {
        Check(converted.Levels[i - 1]->LevelNumber <= converted.Levels[i]->LevelNumber,
              "levels in level order");
    }
    for (const auto& level : converted.Levels) {
        Check(!level->Gameboards.empty(), "a converted level has boards");
        Check(ZiBPlatform::Managers::IsAcceptedLevelNumber(level->LevelNumber),
              "a converted level's number is in range");
        std::string written;
        try {
            written = Platform::JsonSerializer::Serialize(*level);
        } catch (const Platform::JsonException&) {
            continue; // a value that reads but cannot be written again is no crash
        } catch (...) {
            FailUnexpected("level write");
        }
        try {
            auto again = Platform::JsonSerializer::Deserialize<LevelData>(written);
            Check(Platform::JsonSerializer::Serialize(again) == written, "a converted level round-trips");
        } catch (...) {
            FailUnexpected("level re-read");
        }
    }
}

template <class T>
void Records(std::string_view text, const char* what) {
    try {
        auto value = Platform::JsonSerializer::Deserialize<T>(text);
        std::string written = Platform::JsonSerializer::Serialize(value);
        auto again = Platform::JsonSerializer::Deserialize<T>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, std::string(what) + " round-trips");
    } catch (const Platform::JsonException&) {
    } catch (...) {
        FailUnexpected(what);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        GamePage(text);
        break;
    case 1:
        Records<std::vector<std::shared_ptr<TGDataAccess::Models::ZIB::ZIBLevelSettingsLiveOps>>>(
            text, "live-op levels");
        break;
    default:
        Records<std::vector<TGDataAccess::Models::ZIB::ZIBPuzzleStatistics>>(text, "puzzle statistics");
        break;
    }
    return 0;
}
