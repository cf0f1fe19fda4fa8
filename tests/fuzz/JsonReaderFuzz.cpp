// The JSON reader: a text from outside (a server answer, a stored file) either reads or fails with
// JsonReaderException; what reads writes back to a text that reads to the same tree; and a record of every
// field kind the system stores reads from the tree or fails with a JSON error, never anything worse.
#include "FuzzCheck.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/Guid.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Value.h"
#include "Platform/Runtime/Version.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;

enum class Shade { Light, Dark = 3, Deep = -2 };
JSON_ENUM(Shade, Light, Dark, Deep)

struct Inner {
    int Count = 0;
    std::string Name;
    std::vector<double> Weights;
    JSON_FIELDS(Inner, Count, Name, Weights)
};

// One field of each kind the stored records and settings hold.
struct Probe {
    bool Flag = false;
    int Small = 0;
    std::int64_t Big = 0;
    unsigned Positive = 0;
    std::uint64_t Huge = 0;
    short Tiny = 0;
    double Real = 0;
    float Single = 0;
    std::string Text;
    Shade Colour = Shade::Light;
    std::optional<int> Maybe;
    std::vector<int> Numbers;
    std::set<std::string> Tags;
    std::map<std::string, int> Scores;
    std::map<int, std::string> ByLevel;
    std::map<Shade, bool> ByShade;
    std::shared_ptr<Inner> Shared;
    std::vector<Inner> Items;
    Platform::DateTime When;
    Platform::TimeSpan Span;
    Platform::Decimal Price;
    Platform::Guid Id;
    Platform::Version Build;
    Platform::Value Loose;
    Platform::JsonValue Raw;
    JSON_FIELDS(Probe, Flag, Small, Big, Positive, Huge, Tiny, Real, Single, Text, Colour, Maybe, Numbers,
                Tags, Scores, ByLevel, ByShade, Shared, Items, When, Span, Price, Id, Build, Loose, Raw)
};

std::string Dump(const Platform::JsonValue& value, Platform::Formatting formatting) {
    try {
        return value.Dump(formatting);
    } catch (...) {
        FailUnexpected("JsonValue::Dump");
    }
}

void ReadBack(const Platform::JsonValue& value) {
    const std::string compact = Dump(value, Platform::Formatting::None);
    for (auto formatting : {Platform::Formatting::None, Platform::Formatting::Indented}) {
        const std::string written =
            formatting == Platform::Formatting::None ? compact : Dump(value, formatting);
        Platform::JsonValue again;
        try {
            again = Platform::JsonValue::Parse(written);
        } catch (const Platform::JsonReaderException& e) {
            FuzzSupport::Fail(std::string("the writer's text does not read back: ") + e.what());
        } catch (...) {
            FailUnexpected("JsonValue::Parse of the writer's text");
        }
        Check(Dump(again, Platform::Formatting::None) == compact,
              "the written text reads back to another tree");
    }
    const Platform::JsonValue copy = value;
    Check(Dump(copy, Platform::Formatting::None) == compact, "a copy of the tree writes another text");
}

void ReadTyped(const Platform::JsonValue& value) {
    Probe probe;
    try {
        Platform::JsonSerializer::FromJsonValue(value, probe);
    } catch (const Platform::JsonException&) {
        return;
    } catch (...) {
        FailUnexpected("JsonSerializer::FromJsonValue");
    }
    // What was read writes out and reads in again to the same text.
    std::string first;
    try {
        first = Platform::JsonSerializer::Serialize(probe);
    } catch (const Platform::JsonException&) {
        return; // a value read may be one the writer refuses (a reference loop cannot arise here)
    } catch (...) {
        FailUnexpected("JsonSerializer::Serialize");
    }
    Probe again;
    try {
        again = Platform::JsonSerializer::Deserialize<Probe>(first);
    } catch (const std::exception& e) {
        FuzzSupport::Fail(std::string("a record written by the serialiser does not read back: ") + e.what());
    }
    Check(Platform::JsonSerializer::Serialize(again) == first, "a record read back writes another text");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Platform::JsonValue value;
    try {
        value = Platform::JsonValue::Parse(text);
    } catch (const Platform::JsonReaderException&) {
        return 0;
    } catch (...) {
        FailUnexpected("JsonValue::Parse");
    }
    // No JSON text holds a raw NUL byte (a string must escape it, and nothing may follow the value).
    Check(text.find('\0') == std::string_view::npos, "a text holding a NUL byte was read");
    ReadBack(value);
    ReadTyped(value);
    return 0;
}
