#pragma once

#include "Platform/Runtime/Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform {

enum class JsonType { Null, Boolean, Integer, Float, String, Array, Object };

enum class Formatting { None, Indented };

class JsonValue;

struct JsonMember;

// One JSON value. Numbers keep the text they were read from (or were given), so a decimal reads back with
// every digit and writes out as it came. Objects keep their members in order.
//
// Copying, comparing, writing and destroying walk the tree with a list on the heap, never by recursion, so
// a tree of any depth (one built in memory may be deeper than MaxDepth) costs heap, not stack.
class JsonValue {
public:
    // Text nested deeper than this many arrays and objects is refused by Parse: outside data cannot make a
    // tree that a recursive reader (the typed serialiser) would take to the end of a thread's stack. The
    // game's own documents stay within a dozen levels.
    static constexpr size_t MaxDepth = 512;

    JsonValue() = default;
    JsonValue(std::nullptr_t) {}
    JsonValue(bool value) : _type(JsonType::Boolean), _bool(value) {}
    JsonValue(int value) : _type(JsonType::Integer), _int(value) {}
    JsonValue(long value) : _type(JsonType::Integer), _int(static_cast<std::int64_t>(value)) {}
    JsonValue(long long value) : _type(JsonType::Integer), _int(static_cast<std::int64_t>(value)) {}
    JsonValue(unsigned value) : _type(JsonType::Integer), _int(value) {}
    JsonValue(unsigned long value);
    JsonValue(unsigned long long value);
    // A double: written with the shortest text that reads back to it, always with a decimal point.
    JsonValue(double value);
    JsonValue(const char* text) : _type(JsonType::String), _text(text) {}
    JsonValue(std::string text) : _type(JsonType::String), _text(std::move(text)) {}
    JsonValue(std::string_view text) : _type(JsonType::String), _text(text) {}

    JsonValue(const JsonValue& other);
    JsonValue(JsonValue&& other) noexcept = default;
    JsonValue& operator=(const JsonValue& other);
    JsonValue& operator=(JsonValue&& other) noexcept = default;
    ~JsonValue();

    // A float: its own shortest text ("0.1", not the double's digits).
    static JsonValue FromFloat(float value);
    // A number written exactly as given ("1.50"); the text must be a JSON number.
    static JsonValue FromNumberText(std::string text);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    JsonType Type() const noexcept { return _type; }
    bool IsNull() const noexcept { return _type == JsonType::Null; }
    bool IsBoolean() const noexcept { return _type == JsonType::Boolean; }
    bool IsInteger() const noexcept { return _type == JsonType::Integer; }
    bool IsFloat() const noexcept { return _type == JsonType::Float; }
    bool IsNumber() const noexcept { return IsInteger() || IsFloat(); }
    bool IsString() const noexcept { return _type == JsonType::String; }
    bool IsArray() const noexcept { return _type == JsonType::Array; }
    bool IsObject() const noexcept { return _type == JsonType::Object; }

    bool AsBool() const noexcept { return _bool; }
    // The integer; for an unsigned one beyond the signed range, check IsUnsigned first.
    std::int64_t AsInt64() const noexcept { return _int; }
    bool IsUnsigned() const noexcept { return _unsigned; }
    std::uint64_t AsUInt64() const noexcept { return static_cast<std::uint64_t>(_int); }
    double AsDouble() const noexcept;
    const std::string& AsString() const noexcept { return _text; }
    // The number's text as read or given (for integers, their decimal text).
    std::string NumberText() const;

    // Arrays.
    size_t Size() const noexcept;
    const JsonValue& operator[](size_t index) const;
    JsonValue& operator[](size_t index);
    void Add(JsonValue value);
    const std::vector<JsonValue>& Elements() const;

    // Objects.
    const std::vector<JsonMember>& Members() const;
    // The last member of that name, else the last whose name differs only in letter case; null when none.
    const JsonValue* Find(std::string_view name) const;
    // The last member of exactly that name.
    const JsonValue* FindExact(std::string_view name) const;
    // Replaces the member of that name or appends it.
    void Set(std::string name, JsonValue value);
    // Appends without looking for an existing member.
    void Append(std::string name, JsonValue value);
    bool Remove(std::string_view name);

    bool operator==(const JsonValue& other) const;

    // Reads JSON text (comments allowed). Throws JsonReaderException for text that is not JSON, and for
    // text nested deeper than MaxDepth (the message names the limit and the place, never the text).
    static JsonValue Parse(std::string_view text);
    std::string Dump(Formatting formatting = Formatting::None) const;

private:
    // Takes the other value's kind and scalar, not its elements or members (this value has none).
    void CopyScalars(const JsonValue& other);
    bool HasChildren() const noexcept;
    // The lists the destructor has taken out of the tree and not yet freed.
    struct Detached;
    // Equal as single values: the same kind, the same scalar, containers of the same size (members with
    // the same names).
    bool ShallowEquals(const JsonValue& other) const;

    JsonType _type = JsonType::Null;
    bool _bool = false;
    bool _unsigned = false;
    std::int64_t _int = 0;
    double _double = 0;
    std::string _text; // string contents, or a float's number text
    std::unique_ptr<std::vector<JsonValue>> _elements;
    std::unique_ptr<std::vector<JsonMember>> _members;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Member and enum names compare without their ASCII letter case.
using Text::EqualsIgnoreCase;

} // namespace Platform
