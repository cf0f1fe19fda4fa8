#pragma once

#include "Platform/Json/JsonValue.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Platform {

// --- Describing types: member lists and enumeration names (see JsonFieldMacros.h for the short forms).

// A record's members as pointers, in wire order; their names are the record's JsonNames, in the same order.
template <auto... Members>
struct JsonMemberList {};

// A field of a hand-written table (`static auto JsonFields()` returning a tuple of these), for records whose
// JSON names differ from their member names.
template <class C, class M>
struct JsonFieldInfo {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr JsonFieldInfo<C, M> JsonField(const char* name, M C::*member) {
    return {name, member};
}

// Makes the record a reading fills. A record whose public constructors all take arguments keeps a private
// one without arguments for the reader and befriends this.
struct JsonAccess {
    template <class T>
    static T Make() {
        return T{};
    }
    template <class T>
    static std::shared_ptr<T> MakeShared() {
        return std::make_shared<T>(Make<T>());
    }
};

struct JsonEnumEntry {
    long long value;
    const char* name;
};
using JsonEnumTable = std::vector<JsonEnumEntry>;

// A type's own JSON form, for types that are neither records nor containers (dates, decimals, ids):
// specialise with `static JsonValue Write(const T&)` and `static void Read(const JsonValue&, T&)`,
// throwing JsonException for a value that does not fit.
template <class T>
struct JsonAdapter;

// --- Settings.

enum class NullValueHandling { Include, Ignore };

// What a member's declared type is, for write conditions.
enum class JsonMemberKind { Boolean, Enumerable, Other };

struct JsonErrorContext {
    std::string message;
    std::string path;
};

// Decides per member whether it is written.
class JsonContractResolver {
public:
    virtual ~JsonContractResolver() = default;
    virtual bool ShouldWrite(JsonMemberKind kind, std::string_view name, const JsonValue& value) const = 0;
};

// Takes over reading and writing of the types it claims.
class JsonConverter {
public:
    virtual ~JsonConverter() = default;
    virtual bool CanConvert(const std::type_info& type) const = 0;
    virtual void ReadJson(const JsonValue& json, void* target, const std::type_info& type) const = 0;
    virtual JsonValue WriteJson(const void* value, const std::type_info& type) const = 0;
};

struct JsonSerializerSettings {
    NullValueHandling nullValueHandling = NullValueHandling::Include;
    Formatting formatting = Formatting::None;
    // Called each time an error passes a nesting level on its way out, and once more at the top.
    std::function<void(const JsonErrorContext&)> error;
    std::vector<std::shared_ptr<JsonConverter>> converters;
    std::shared_ptr<JsonContractResolver> contractResolver;
    // Enumerations written as their names (their numbers where they have none) rather than as integers: the
    // text form a value compares as, not the wire form.
    bool enumsAsNames = false;
};

} // namespace Platform
