// Board and level JSON from the backend and the level cache: the first byte picks the reader (a puzzle's
// board, a page of level records, a cached level). Each either reads or fails with a JSON error; what
// reads writes back to a text that reads to the same values.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/Models/ZIBLevelSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
using ZiBPlatform::Gameplay::GameboardData;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::Models::ZIBLevelSettings;

void Board(std::string_view text) {
    GameboardData board;
    try {
        board = GameboardData::FromJson(text);
    } catch (const Platform::JsonException&) {
        return;
    } catch (...) {
        FailUnexpected("board read");
    }
    std::string written = board.ToJson();
    GameboardData again;
    try {
        again = GameboardData::FromJson(written);
    } catch (...) {
        FailUnexpected("board re-read");
    }
    Check(again.ToJson() == written, "a board written and read again writes the same text");
    Check(again.PhysicsPieces.size() == board.PhysicsPieces.size() &&
              again.ScrewHoles.size() == board.ScrewHoles.size(),
          "a board keeps its elements through a round trip");
}

template <class T>
void Record(std::string_view text, const char* what) {
    T value;
    try {
        value = Platform::JsonSerializer::Deserialize<T>(text);
    } catch (const Platform::JsonException&) {
        return;
    } catch (...) {
        FailUnexpected(what);
    }
    std::string written;
    try {
        written = Platform::JsonSerializer::Serialize(value);
        auto again = Platform::JsonSerializer::Deserialize<T>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, std::string(what) + " round-trips");
    } catch (const Platform::JsonException&) {
        // A value that reads but cannot be written again (a date out of range) is no crash.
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
        Board(text);
        break;
    case 1:
        Record<std::vector<std::shared_ptr<ZIBLevelSettings>>>(text, "level records");
        break;
    default:
        Record<LevelData>(text, "cached level");
        break;
    }
    return 0;
}
