// A live-op cache file as the live-op cache reads it at start-up: the input is the file's bytes. The read
// never fails and never hangs: it yields the level, or nothing with the file removed so the level is
// fetched again. A level read writes back to a file that reads to the same record.
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Managers/LiveOpLevels/LiveopLevelDataLocalService.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using FuzzSupport::Check;
using ZiBPlatform::Managers::LiveOpLevelData;
using ZiBPlatform::Managers::LiveopLevelDataLocalService;

const LiveOpLevelData Entry{"L1", "lo-fuzz"};

std::shared_ptr<LiveopLevelDataLocalService>& Service() {
    static auto service = [] {
        FuzzSupport::Loop();
        return std::make_shared<LiveopLevelDataLocalService>(nullptr);
    }();
    return service;
}

std::vector<LiveopLevelDataLocalService::LevelPtr> Read(LiveopLevelDataLocalService& service) {
    auto read = service.ResolveModels({Entry});
    FuzzSupport::Await(read);
    Check(read.IsCompletedSuccessfully(),
          "a cache read failed or was cancelled instead of skipping the file");
    return read.Result();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& service = *Service();
    const std::string path =
        *LiveopLevelDataLocalService::LevelDataCacheFilePath(Entry.LiveopID, Entry.LevelID);
    Platform::Files::CreateDirectory(LiveopLevelDataLocalService::CacheDirectory());
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto levels = Read(service);
    Check(levels.size() <= 1, "one file gave more than one level");
    if (levels.empty()) {
        Check(!Platform::Files::Exists(path), "a file that is not the level stays in the cache");
        return 0;
    }
    Check(levels[0]->Id == Entry.LevelID, "a file of another level was taken");
    std::string written;
    try {
        written = Platform::JsonSerializer::Serialize(*levels[0]);
    } catch (const Platform::JsonException&) {
        return 0; // a value that reads but has no JSON form again is no crash
    } catch (...) {
        FuzzSupport::FailUnexpected("writing a level read from the cache");
    }
    auto write = service.CacheModel(Entry.LiveopID, levels[0]);
    FuzzSupport::Await(write);
    Check(write.IsCompletedSuccessfully(), "the cache could not write a level it had read");
    auto again = Read(service);
    Check(again.size() == 1, "a level the cache wrote does not read back");
    Check(Platform::JsonSerializer::Serialize(*again[0]) == written, "a cached level changes across a write");
    return 0;
}
