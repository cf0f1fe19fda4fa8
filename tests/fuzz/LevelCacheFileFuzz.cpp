// A level cache file as the level cache reads it at start-up: the input is the file's bytes. The read
// never fails and never hangs: it yields the level, or nothing with the file removed so the level is
// fetched again. A level read is written back by the cache to a file that reads to the same level.
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataLocalService.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::LevelDataLocalService;

constexpr int Level = 1;

std::shared_ptr<LevelDataLocalService>& Service() {
    static auto service = [] {
        FuzzSupport::Loop();
        return std::make_shared<LevelDataLocalService>(nullptr);
    }();
    return service;
}

std::vector<LevelData> Read(LevelDataLocalService& service) {
    auto read = service.GetLevelsAboveLevel(Level, 1);
    FuzzSupport::Await(read);
    Check(read.IsCompletedSuccessfully(),
          "a cache read failed or was cancelled instead of skipping the file");
    return read.Result();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& service = *Service();
    const std::string path = service.LevelDataCacheFilePath(Level);
    Platform::Files::CreateDirectory(service.ThemeCacheDirectory());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }

    auto levels = Read(service);
    Check(levels.size() <= 1, "one file gave more than one level");
    if (levels.empty()) {
        Check(!Platform::Files::Exists(path), "a file that is not a level stays in the cache");
        return 0;
    }
    Check(Platform::Files::Exists(path), "a file that reads as a level was removed");
    Check(!levels[0].Gameboards.empty() &&
              ZiBPlatform::Managers::IsAcceptedLevelNumber(levels[0].LevelNumber),
          "a level without boards or with a number out of range was served");

    std::string written;
    try {
        written = Platform::JsonSerializer::Serialize(levels[0]);
    } catch (const Platform::JsonException&) {
        return 0; // a value that reads but has no JSON form again is no crash
    } catch (...) {
        FuzzSupport::FailUnexpected("writing a level read from the cache");
    }
    auto write = service.CacheModel(levels[0]);
    FuzzSupport::Await(write);
    Check(write.IsCompletedSuccessfully(), "the cache could not write a level it had read");
    auto again = Read(service);
    Check(again.size() == 1, "a level the cache wrote does not read back");
    Check(Platform::JsonSerializer::Serialize(again[0]) == written, "a cached level changes across a write");
    return 0;
}
