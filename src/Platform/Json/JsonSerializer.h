#pragma once

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonFieldMacros.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {

// --- Describing types: field tables and enumeration names (see JsonFieldMacros.h for the short forms).

template <class C, class M>
struct JsonFieldInfo {
    const char* name;
    M C::*member;
};

template <class C, class M>
constexpr JsonFieldInfo<C, M> JsonField(const char* name, M C::*member) {
    return {name, member};
}

// A read-only member: written from the record's const operation, never read back.
template <class C, class R>
struct JsonComputedInfo {
    const char* name;
    R (C::*getter)() const;
};

template <class C, class R>
constexpr JsonComputedInfo<C, R> JsonComputed(const char* name, R (C::*getter)() const) {
    return {name, getter};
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
};

namespace JsonDetail {

template <class T, class = void>
struct HasFields : std::false_type {};
template <class T>
struct HasFields<T, std::void_t<decltype(T::JsonFields())>> : std::true_type {};

template <class T, class = void>
struct HasComputed : std::false_type {};
template <class T>
struct HasComputed<T, std::void_t<decltype(T::JsonComputedFields())>> : std::true_type {};

template <class T, class = void>
struct HasAdapter : std::false_type {};
template <class T>
struct HasAdapter<T, std::void_t<decltype(JsonAdapter<T>::Write(std::declval<const T&>()))>>
    : std::true_type {};

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(JsonEnumNames(static_cast<E*>(nullptr)))>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T, class = void>
struct IsMap : std::false_type {};
template <class T>
struct IsMap<T, std::void_t<typename T::key_type, typename T::mapped_type>> : std::true_type {};

template <class T, class = void>
struct IsRange : std::false_type {};
template <class T>
struct IsRange<T, std::void_t<typename T::value_type, decltype(std::declval<const T&>().begin()),
                              decltype(std::declval<const T&>().end())>> : std::true_type {};

// A sequence that grows at the back (vector, list, deque) as opposed to a set.
template <class T, class = void>
struct HasPushBack : std::false_type {};
template <class T>
struct HasPushBack<
    T, std::void_t<decltype(std::declval<T&>().push_back(std::declval<typename T::value_type>()))>>
    : std::true_type {};

template <class T>
constexpr bool IsStringLike = std::is_same_v<T, std::string>;

template <class T>
constexpr JsonMemberKind KindOf() {
    if constexpr (std::is_same_v<T, bool>) {
        return JsonMemberKind::Boolean;
    } else if constexpr (IsStringLike<T> || IsRange<T>::value) {
        return JsonMemberKind::Enumerable;
    } else {
        return JsonMemberKind::Other;
    }
}

template <class E>
const JsonEnumTable* EnumTable() {
    if constexpr (HasEnumNames<E>::value) {
        return &JsonEnumNames(static_cast<E*>(nullptr));
    } else {
        return nullptr;
    }
}

std::string EnumName(const JsonEnumTable* table, long long value);
bool EnumValue(const JsonEnumTable* table, std::string_view text, long long& value);

// The parts of reading and writing that are not templates.
class Context {
public:
    explicit Context(const JsonSerializerSettings& settings) : settings(settings) {}
    const JsonSerializerSettings& settings;

    std::string Path() const;
    void PushMember(std::string_view name) { _path.emplace_back(std::string(".") + std::string(name)); }
    void PushIndex(size_t index) { _path.push_back("[" + std::to_string(index) + "]"); }
    void Pop() { _path.pop_back(); }

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailConvert(const JsonValue& json, const std::string& typeName) const;
    // Reports the error passing this level, then lets it go on.
    void Report(const std::exception& error) const;

    // Reference loops: an object on the current path reached again.
    bool Enter(const void* object);
    void Leave(const void* object);

    // Records and collections nest at most JsonValue::MaxDepth deep, as text does: a structure built in
    // memory (a long chain of records, a tree deeper than any text) is refused with a short error instead
    // of running the recursion to the end of the stack.
    void Descend();
    void Ascend() noexcept { --_depth; }

    const JsonConverter* ConverterFor(const std::type_info& type) const;

private:
    std::vector<std::string> _path;
    std::vector<const void*> _open;
    size_t _depth = 0;
};

class DepthScope {
public:
    explicit DepthScope(Context& context) : _context(context) { _context.Descend(); }
    ~DepthScope() { _context.Ascend(); }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    Context& _context;
};

class PathScope {
public:
    PathScope(Context& context, std::string_view member) : _context(context) { _context.PushMember(member); }
    PathScope(Context& context, size_t index) : _context(context) { _context.PushIndex(index); }
    ~PathScope() { _context.Pop(); }
    PathScope(const PathScope&) = delete;
    PathScope& operator=(const PathScope&) = delete;

private:
    Context& _context;
};

JsonValue WriteUntyped(const Value& value, Context& context);
void ReadUntyped(const JsonValue& json, Value& out);

bool ReadBool(const JsonValue& json, const Context& context);
long long ReadSigned(const JsonValue& json, long long min, long long max, const Context& context,
                     const std::string& typeName);
unsigned long long ReadUnsigned(const JsonValue& json, unsigned long long max, const Context& context,
                                const std::string& typeName);
double ReadDouble(const JsonValue& json, const Context& context, const std::string& typeName);
std::string ReadString(const JsonValue& json, const Context& context);

template <class T>
JsonValue Write(const T& value, Context& context);
template <class T>
void Read(const JsonValue& json, T& out, Context& context);

// Types whose value can be "nothing": a JSON null reads as their empty value. Numbers, booleans,
// enumerations and the value types with adapters (dates, decimals) cannot.
template <class T>
constexpr bool IsNullable = !(std::is_arithmetic_v<T> || std::is_enum_v<T> || HasAdapter<T>::value);

// An element of a collection: a JSON null is the empty value where the type allows one.
template <class T>
void ReadElement(const JsonValue& json, T& out, Context& context) {
    if (json.IsNull()) {
        if constexpr (IsNullable<T>) {
            out = JsonAccess::Make<T>();
            return;
        } else {
            context.FailConvert(json, TypeNames::FullNameOf<T>());
        }
    }
    Read(json, out, context);
}

template <class K>
std::string KeyText(const K& key, Context& context) {
    if constexpr (IsStringLike<K>) {
        return key;
    } else if constexpr (std::is_enum_v<K>) {
        return EnumName(EnumTable<K>(), static_cast<long long>(key));
    } else if constexpr (std::is_same_v<K, bool>) {
        return key ? "True" : "False";
    } else if constexpr (std::is_arithmetic_v<K>) {
        return Write(key, context).NumberText();
    } else {
        auto json = Write(key, context);
        return json.IsString() ? json.AsString() : json.Dump();
    }
}

template <class K>
K KeyValue(const std::string& text, Context& context) {
    K key{};
    if constexpr (IsStringLike<K>) {
        key = text;
    } else if constexpr (std::is_enum_v<K>) {
        long long value = 0;
        if (!EnumValue(EnumTable<K>(), text, value)) {
            context.FailConvert(JsonValue(text), TypeNames::FullNameOf<K>());
        }
        key = static_cast<K>(value);
    } else {
        // A key is text in JSON; read it as that text's value of the key type.
        Read(JsonValue(text), key, context);
    }
    return key;
}

template <class T>
void WriteFields(const T& object, JsonValue& out, Context& context) {
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    using M = std::remove_cv_t<std::remove_reference_t<decltype(object.*(field.member))>>;
                    PathScope scope(context, field.name);
                    JsonValue value = Write(object.*(field.member), context);
                    if (value.IsNull() && context.settings.nullValueHandling == NullValueHandling::Ignore) {
                        return;
                    }
                    if (context.settings.contractResolver &&
                        !context.settings.contractResolver->ShouldWrite(KindOf<M>(), field.name, value)) {
                        return;
                    }
                    out.Append(field.name, std::move(value));
                }(),
                ...);
        },
        T::JsonFields());
    if constexpr (HasComputed<T>::value) {
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        PathScope scope(context, field.name);
                        JsonValue value = Write((object.*(field.getter))(), context);
                        if (value.IsNull() &&
                            context.settings.nullValueHandling == NullValueHandling::Ignore) {
                            return;
                        }
                        out.Append(field.name, std::move(value));
                    }(),
                    ...);
            },
            T::JsonComputedFields());
    }
}

template <class T>
bool IsComputedName(std::string_view name) {
    if constexpr (HasComputed<T>::value) {
        return std::apply(
            [&](const auto&... field) {
                return (EqualsIgnoreCase(std::string_view(field.name), name) || ...);
            },
            T::JsonComputedFields());
    } else {
        return false;
    }
}

template <class T>
const auto& FieldNames() {
    static const auto names = std::apply(
        [](const auto&... field) { return std::array<std::string_view, sizeof...(field)>{field.name...}; },
        T::JsonFields());
    return names;
}

template <class T, size_t I = 0, class Fields>
void ReadFieldAt(size_t index, const JsonValue& json, T& object, const Fields& fields, Context& context) {
    if constexpr (I < std::tuple_size_v<Fields>) {
        if (index == I) {
            const auto& field = std::get<I>(fields);
            PathScope scope(context, field.name);
            Read(json, object.*(field.member), context);
        } else {
            ReadFieldAt<T, I + 1>(index, json, object, fields, context);
        }
    }
}

template <class T>
void ReadFields(const JsonValue& json, T& object, Context& context) {
    if (!json.IsObject()) {
        context.FailConvert(json, TypeNames::FullNameOf<T>());
    }
    static const auto fields = T::JsonFields();
    const auto& names = FieldNames<T>();
    try {
        for (const auto& member : json.Members()) {
            // Same name first, else a name that differs only in letter case; members matching nothing and
            // JSON nulls are skipped, so the constructor's values stay.
            auto it = std::find(names.begin(), names.end(), member.name);
            if (it == names.end()) {
                if (IsComputedName<T>(member.name)) {
                    continue;
                }
                it = std::find_if(names.begin(), names.end(),
                                  [&](std::string_view name) { return EqualsIgnoreCase(name, member.name); });
            }
            if (it == names.end() || member.value.IsNull()) {
                continue;
            }
            ReadFieldAt<T>(static_cast<size_t>(it - names.begin()), member.value, object, fields, context);
        }
    } catch (const std::exception& e) {
        context.Report(e);
        throw;
    }
}

template <class T>
JsonValue Write(const T& value, Context& context) {
    if (!context.settings.converters.empty()) {
        if (const auto* converter = context.ConverterFor(typeid(T))) {
            return converter->WriteJson(&value, typeid(T));
        }
    }
    if constexpr (std::is_same_v<T, JsonValue>) {
        return value;
    } else if constexpr (std::is_same_v<T, Value>) {
        return WriteUntyped(value, context);
    } else if constexpr (HasAdapter<T>::value) {
        return JsonAdapter<T>::Write(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return JsonValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T>) {
            return JsonValue(static_cast<unsigned long long>(value));
        } else {
            return JsonValue(static_cast<long long>(value));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        return JsonValue::FromFloat(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return JsonValue(static_cast<double>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return JsonValue(static_cast<long long>(value));
    } else if constexpr (IsStringLike<T>) {
        return JsonValue(value);
    } else if constexpr (IsOptional<T>::value) {
        return value ? Write(*value, context) : JsonValue();
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) {
            return JsonValue();
        }
        if (!context.Enter(value.get())) {
            context.Fail("Self referencing loop detected with type '" +
                         TypeNames::FullNameOf<typename IsSharedPtr<T>::Element>() + "'.");
        }
        JsonValue json = Write(*value, context);
        context.Leave(value.get());
        return json;
    } else if constexpr (IsMap<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeObject();
        for (const auto& [key, item] : value) {
            std::string name = KeyText(key, context);
            PathScope scope(context, name);
            json.Append(std::move(name), Write(item, context));
        }
        return json;
    } else if constexpr (IsRange<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeArray();
        size_t index = 0;
        for (const auto& item : value) {
            PathScope scope(context, index++);
            json.Add(Write(item, context));
        }
        return json;
    } else if constexpr (HasFields<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeObject();
        WriteFields(value, json, context);
        return json;
    } else {
        static_assert(HasFields<T>::value,
                      "this type has no JSON form: give it JSON_FIELDS or a JsonAdapter");
    }
}

template <class T>
void Read(const JsonValue& json, T& out, Context& context) {
    if (!context.settings.converters.empty()) {
        if (const auto* converter = context.ConverterFor(typeid(T))) {
            converter->ReadJson(json, &out, typeid(T));
            return;
        }
    }
    if constexpr (std::is_same_v<T, JsonValue>) {
        out = json;
    } else if constexpr (std::is_same_v<T, Value>) {
        ReadUntyped(json, out);
    } else if constexpr (HasAdapter<T>::value) {
        try {
            JsonAdapter<T>::Read(json, out);
        } catch (const JsonSerializationException&) {
            throw;
        } catch (const std::exception& e) {
            context.Fail(e.what());
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(json, context);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T>) {
            out = static_cast<T>(
                ReadUnsigned(json, std::numeric_limits<T>::max(), context, TypeNames::FullNameOf<T>()));
        } else {
            out =
                static_cast<T>(ReadSigned(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                                          context, TypeNames::FullNameOf<T>()));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(json, context, TypeNames::FullNameOf<T>()));
    } else if constexpr (std::is_enum_v<T>) {
        if (json.IsString()) {
            long long value = 0;
            if (!EnumValue(EnumTable<T>(), json.AsString(), value)) {
                context.FailConvert(json, TypeNames::FullNameOf<T>());
            }
            out = static_cast<T>(value);
        } else {
            out = static_cast<T>(ReadSigned(json, std::numeric_limits<long long>::min(),
                                            std::numeric_limits<long long>::max(), context,
                                            TypeNames::FullNameOf<T>()));
        }
    } else if constexpr (IsStringLike<T>) {
        out = ReadString(json, context);
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            out.reset();
        } else {
            auto value = JsonAccess::Make<typename T::value_type>();
            Read(json, value, context);
            out = std::move(value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename IsSharedPtr<T>::Element;
        if (json.IsNull()) {
            out = nullptr;
        } else {
            auto fresh = JsonAccess::MakeShared<E>();
            Read(json, *fresh, context);
            out = std::move(fresh);
        }
    } else if constexpr (IsMap<T>::value) {
        if (!json.IsObject()) {
            context.FailConvert(json, TypeNames::FullNameOf<T>());
        }
        DepthScope depth(context);
        T fresh;
        try {
            for (const auto& member : json.Members()) {
                PathScope scope(context, member.name);
                auto item = JsonAccess::Make<typename T::mapped_type>();
                ReadElement(member.value, item, context);
                fresh.insert_or_assign(KeyValue<typename T::key_type>(member.name, context), std::move(item));
            }
        } catch (const std::exception& e) {
            context.Report(e);
            throw;
        }
        out = std::move(fresh);
    } else if constexpr (IsRange<T>::value) {
        if (!json.IsArray()) {
            context.FailConvert(json, TypeNames::FullNameOf<T>());
        }
        DepthScope depth(context);
        T fresh;
        try {
            size_t index = 0;
            for (const auto& element : json.Elements()) {
                PathScope scope(context, index++);
                auto item = JsonAccess::Make<typename T::value_type>();
                ReadElement(element, item, context);
                if constexpr (HasPushBack<T>::value) {
                    fresh.push_back(std::move(item));
                } else {
                    fresh.insert(std::move(item));
                }
            }
        } catch (const std::exception& e) {
            context.Report(e);
            throw;
        }
        out = std::move(fresh);
    } else if constexpr (HasFields<T>::value) {
        // A record is always made new: the JSON replaces what the constructor made, never merges into it.
        DepthScope depth(context);
        T fresh = JsonAccess::Make<T>();
        ReadFields(json, fresh, context);
        out = std::move(fresh);
    } else {
        static_assert(HasFields<T>::value,
                      "this type has no JSON form: give it JSON_FIELDS or a JsonAdapter");
    }
}

} // namespace JsonDetail

// Turns values into JSON and back by their field tables, with the system's conventions: compact output,
// members under their declared names, case-insensitive reading, unknown members skipped, JSON nulls
// skipped on reading (constructor values stay), objects and collections replaced, enumerations as
// integers (read from integers or names), floats with a decimal point.
class JsonSerializer {
public:
    template <class T>
    static JsonValue ToJsonValue(const T& value, const JsonSerializerSettings& settings = {}) {
        JsonDetail::Context context(settings);
        try {
            return JsonDetail::Write(value, context);
        } catch (const std::exception& e) {
            context.Report(e);
            throw;
        }
    }

    template <class T>
    static std::string Serialize(const T& value, const JsonSerializerSettings& settings = {}) {
        return ToJsonValue(value, settings).Dump(settings.formatting);
    }

    // Reads a tree into a value (the value is replaced).
    template <class T>
    static void FromJsonValue(const JsonValue& json, T& out, const JsonSerializerSettings& settings = {}) {
        JsonDetail::Context context(settings);
        try {
            if (json.IsNull()) {
                out = JsonAccess::Make<T>();
                return;
            }
            JsonDetail::Read(json, out, context);
        } catch (const std::exception& e) {
            context.Report(e);
            throw;
        }
    }

    // Empty or blank text reads as T's empty value; text that is not JSON throws JsonReaderException.
    template <class T>
    static T Deserialize(std::string_view text, const JsonSerializerSettings& settings = {}) {
        T out = JsonAccess::Make<T>();
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            return out;
        }
        JsonValue json;
        try {
            json = JsonValue::Parse(text);
        } catch (const std::exception& e) {
            JsonDetail::Context context(settings);
            context.Report(e);
            throw;
        }
        FromJsonValue(json, out, settings);
        return out;
    }

    // One stored value: blank text is not JSON, and a JSON null fits only a type that can be nothing;
    // both raise, so the caller can keep its own default instead of a zero value.
    template <class T>
    static T DeserializeValue(std::string_view text, const JsonSerializerSettings& settings = {}) {
        JsonDetail::Context context(settings);
        try {
            JsonValue json = JsonValue::Parse(text);
            T out = JsonAccess::Make<T>();
            if (json.IsNull()) {
                if constexpr (!JsonDetail::IsNullable<T>) {
                    context.FailConvert(json, TypeNames::FullNameOf<T>());
                }
                return out;
            }
            JsonDetail::Read(json, out, context);
            return out;
        } catch (const std::exception& e) {
            context.Report(e);
            throw;
        }
    }
};

// Calls visit(name, member) for every field in the record's table (a derived record's base fields first).
template <class T, class F>
void ForEachJsonField(T& object, F&& visit) {
    std::apply(
        [&](const auto&... field) { (visit(std::string_view(field.name), object.*(field.member)), ...); },
        std::remove_const_t<T>::JsonFields());
}

// Calls visit(member) for the field named exactly `name` (letter case counts); false when there is none.
template <class T, class F>
bool VisitJsonField(T& object, std::string_view name, F&& visit) {
    bool found = false;
    std::apply(
        [&](const auto&... field) {
            (void)((name == field.name ? (visit(object.*(field.member)), found = true) : false) || ...);
        },
        std::remove_const_t<T>::JsonFields());
    return found;
}

} // namespace Platform
