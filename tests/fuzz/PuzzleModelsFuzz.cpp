// The picture-puzzle collection records as the backend would send them: the first byte picks the record
// (a picture, a user's collection, a history record). Each either reads or fails with a JSON error; what
// reads writes back to a text that reads to the same values.
#include "FuzzCheck.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "TGDataAccess/Models/Puzzles/Puzzle.h"
#include "TGDataAccess/Models/Puzzles/UserPuzzles.h"
#include "TGDataAccess/Models/Puzzles/UserPuzzlesHistory.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
namespace Puzzles = TGDataAccess::Models::Puzzles;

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
        Record<Puzzles::Puzzle>(text, "puzzle");
        break;
    case 1:
        Record<Puzzles::UserPuzzles>(text, "user puzzles");
        break;
    default:
        Record<Puzzles::UserPuzzlesHistory>(text, "puzzle history");
        break;
    }
    return 0;
}
