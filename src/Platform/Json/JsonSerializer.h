#pragma once

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonFieldMacros.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/NullableString.h"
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

namespace JsonDetail {

// A record described by JSON_FIELDS (its member list) or by a hand-written JsonFields() table.
template <class T, class = void>
struct HasMemberList : std::false_type {};
template <class T>
struct HasMemberList<T, std::void_t<typename T::JsonMembers>> : std::true_type {};

template <class T, class = void>
struct HasFieldTable : std::false_type {};
template <class T>
struct HasFieldTable<T, std::void_t<decltype(T::JsonFields())>> : std::true_type {};

template <class T>
struct HasFields : std::bool_constant<HasMemberList<T>::value || HasFieldTable<T>::value> {};

// A record whose Read and Write are defined once, in its own source file (JSON_RECORD and JSON_DEFINE).
template <class T, class = void>
struct IsOutOfLine : std::false_type {};
template <class T>
struct IsOutOfLine<T, std::void_t<typename T::JsonOutOfLine>>
    : std::bool_constant<std::is_same_v<typename T::JsonOutOfLine, T>> {};

template <class T, class = void>
struct HasComputed : std::false_type {};
template <class T>
struct HasComputed<T, std::void_t<typename T::JsonComputed>> : std::true_type {};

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
    } else if constexpr (IsStringLike<T> || std::is_same_v<T, NullableString> || IsRange<T>::value) {
        return JsonMemberKind::Enumerable;
    } else {
        return JsonMemberKind::Other;
    }
}

template <class P>
struct MemberPointer;
template <class C, class M>
struct MemberPointer<M C::*> {
    using Type = M;
};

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
    explicit Context(const JsonSerializerSettings& settings);
    const JsonSerializerSettings& settings;

    // The path is kept as views and indices and made into text only for an error: the names viewed are the
    // records' own names or the keys of the JSON being read or the map being written, all alive meanwhile.
    std::string Path() const;
    void PushMember(std::string_view name) { _path.push_back({name, 0}); }
    void PushIndex(size_t index) { _path.push_back({std::string_view(), index + 1}); }
    void Pop() { _path.pop_back(); }

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailConvert(const JsonValue& json, const std::type_info& type) const;
    [[noreturn]] void FailConvert(const JsonValue& json, const std::string& typeName) const;
    // Reports the error passing this level, then lets it go on.
    void Report(const std::exception& error) const;

    // Reference loops: an object on the current path reached again.
    bool Enter(const void* object);
    void Leave(const void* object);

    // Records and collections nest at most JsonValue::MaxDepth deep, as text does, and never closer to the
    // end of the thread's stack than a safe reserve: a structure built in memory (a long chain of records, a
    // tree deeper than any text), or a deep one read on a thread with a small stack, is refused with a short
    // error instead of running the recursion to the end of the stack.
    void Descend();
    void Ascend() noexcept { --_depth; }

    const JsonConverter* ConverterFor(const std::type_info& type) const;

private:
    struct Step {
        std::string_view name;
        size_t index; // 1 + the element's index, or 0 for a member
    };
    std::vector<Step> _path;
    std::vector<const void*> _open;
    size_t _depth = 0;
    // The lowest address the recursion may reach on this thread (0 when the stack's bounds are unknown).
    std::uintptr_t _stackLimit = 0;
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

// A base record whose entries differ by type: held by shared_ptr, it is written as its dynamic type
// (`JsonValue JsonWriteShared(Context&) const`, virtual) and read as the type its JSON names
// (`static std::shared_ptr<T> JsonReadShared(const JsonValue&, Context&)`), rather than cut to the base.
template <class T, class = void>
struct IsPolymorphicRecord : std::false_type {};
template <class T>
struct IsPolymorphicRecord<
    T, std::void_t<decltype(T::JsonReadShared(std::declval<const JsonValue&>(), std::declval<Context&>())),
                   decltype(std::declval<const T&>().JsonWriteShared(std::declval<Context&>()))>>
    : std::true_type {};

JsonValue WriteUntyped(const Value& value, Context& context);
void ReadUntyped(const JsonValue& json, Value& out);

bool ReadBool(const JsonValue& json, const Context& context);
long long ReadSigned(const JsonValue& json, long long min, long long max, const Context& context,
                     const std::type_info& type);
unsigned long long ReadUnsigned(const JsonValue& json, unsigned long long max, const Context& context,
                                const std::type_info& type);
double ReadDouble(const JsonValue& json, const Context& context, const std::type_info& type);
float ReadFloat(const JsonValue& json, const Context& context);
std::string ReadString(const JsonValue& json, const Context& context);
long long ReadEnum(const JsonValue& json, const JsonEnumTable* table, long long min, long long max,
                   const Context& context, const std::type_info& type);

// A record's members, flattened (a derived record's base members first), each with its reader and writer
// for the record's type, and its names found by a table rather than a chain of comparisons.
struct RecordField {
    std::string_view name;
    JsonMemberKind kind;
    void (*read)(const JsonValue& json, void* record, Context& context);
    JsonValue (*write)(const void* record, Context& context);
};

class RecordTable {
public:
    std::vector<RecordField> fields;
    // Read-only members: written after the fields, and a member of that name is never read.
    std::vector<RecordField> computed;

    // Builds the name index; called once the fields are in.
    void Index();
    // The field a JSON member fills: the same name first, else (unless it names a computed member) the first
    // whose name differs only in letter case; `next` is where the following member is tried first, since
    // members mostly come in the record's own order.
    const RecordField* Find(std::string_view name, size_t& next) const;

private:
    std::vector<std::pair<std::string_view, size_t>> _sorted;
    bool _unique = true;
};

void ReadFields(const JsonValue& json, void* record, const RecordTable& table, Context& context,
                const std::type_info& type);
void WriteFields(const void* record, const RecordTable& table, JsonValue& out, Context& context);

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
            context.FailConvert(json, typeid(T));
        }
    }
    JsonDetail::Read(json, out, context);
}

template <class E>
constexpr long long EnumMin() {
    using U = std::underlying_type_t<E>;
    return static_cast<long long>(std::numeric_limits<U>::min());
}
template <class E>
constexpr long long EnumMax() {
    using U = std::underlying_type_t<E>;
    if constexpr (std::numeric_limits<U>::max() >
                  static_cast<unsigned long long>(std::numeric_limits<long long>::max())) {
        return std::numeric_limits<long long>::max();
    } else {
        return static_cast<long long>(std::numeric_limits<U>::max());
    }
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
        return JsonDetail::Write(key, context).NumberText();
    } else {
        auto json = JsonDetail::Write(key, context);
        return json.IsString() ? json.AsString() : json.Dump();
    }
}

template <class K>
K KeyValue(const std::string& text, Context& context) {
    K key{};
    if constexpr (IsStringLike<K>) {
        key = text;
    } else {
        // A key is text in JSON; read it as that text's value of the key type.
        JsonDetail::Read(JsonValue(text), key, context);
    }
    return key;
}

// --- The member list's readers and writers, one per member, for the record type R.

template <class R, auto Member>
void ReadMember(const JsonValue& json, void* record, Context& context) {
    JsonDetail::Read(json, static_cast<R*>(record)->*Member, context);
}

template <class R, auto Member>
JsonValue WriteMember(const void* record, Context& context) {
    return JsonDetail::Write(static_cast<const R*>(record)->*Member, context);
}

template <class R, auto Getter>
JsonValue WriteComputed(const void* record, Context& context) {
    return JsonDetail::Write((static_cast<const R*>(record)->*Getter)(), context);
}

template <class R, auto... Members>
void AddMembers(std::vector<RecordField>& fields, const char* const* names, JsonMemberList<Members...>) {
    size_t index = 0;
    (fields.push_back(RecordField{names[index++],
                                  KindOf<std::remove_cv_t<typename MemberPointer<decltype(Members)>::Type>>(),
                                  &ReadMember<R, Members>, &WriteMember<R, Members>}),
     ...);
}

template <class R, auto... Getters>
void AddComputed(std::vector<RecordField>& fields, const char* const* names, JsonMemberList<Getters...>) {
    size_t index = 0;
    (fields.push_back(
         RecordField{names[index++], JsonMemberKind::Other, nullptr, &WriteComputed<R, Getters>}),
     ...);
}

template <class R, class Table, size_t I>
void ReadTableField(const JsonValue& json, void* record, Context& context) {
    static const Table table = R::JsonFields();
    JsonDetail::Read(json, static_cast<R*>(record)->*(std::get<I>(table).member), context);
}

template <class R, class Table, size_t I>
JsonValue WriteTableField(const void* record, Context& context) {
    static const Table table = R::JsonFields();
    return JsonDetail::Write(static_cast<const R*>(record)->*(std::get<I>(table).member), context);
}

template <class R, class Table, size_t... I>
void AddTableFields(std::vector<RecordField>& fields, const Table& table, std::index_sequence<I...>) {
    (fields.push_back(RecordField{
         std::get<I>(table).name,
         KindOf<std::remove_cv_t<
             std::remove_reference_t<decltype(std::declval<R&>().*(std::get<I>(table).member))>>>(),
         &ReadTableField<R, Table, I>, &WriteTableField<R, Table, I>}),
     ...);
}

// The fields of D (R itself or one of its bases) as members of R.
template <class R, class D>
void AddFields(std::vector<RecordField>& fields) {
    if constexpr (HasMemberList<D>::value) {
        if constexpr (!std::is_void_v<typename D::JsonBase>) {
            AddFields<R, typename D::JsonBase>(fields);
        }
        AddMembers<R>(fields, D::JsonNames, typename D::JsonMembers{});
    } else {
        const auto table = D::JsonFields();
        AddTableFields<R>(fields, table, std::make_index_sequence<std::tuple_size_v<decltype(table)>>{});
    }
}

template <class R>
RecordTable MakeTable() {
    RecordTable table;
    AddFields<R, R>(table.fields);
    if constexpr (HasComputed<R>::value) {
        AddComputed<R>(table.computed, R::JsonComputedNames, typename R::JsonComputed{});
    }
    table.Index();
    return table;
}

template <class R>
const RecordTable& TableOf() {
    static const RecordTable table = MakeTable<R>();
    return table;
}

// A record is always made new: the JSON replaces what the constructor made, never merges into it.
template <class T>
void ReadRecord(const JsonValue& json, T& out, Context& context) {
    DepthScope depth(context);
    T fresh = JsonAccess::Make<T>();
    ReadFields(json, &fresh, TableOf<T>(), context, typeid(T));
    out = std::move(fresh);
}

template <class T>
JsonValue WriteRecord(const T& value, Context& context) {
    DepthScope depth(context);
    JsonValue json = JsonValue::MakeObject();
    WriteFields(&value, TableOf<T>(), json, context);
    return json;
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
        if (context.settings.enumsAsNames) {
            return JsonValue(EnumName(EnumTable<T>(), static_cast<long long>(value)));
        }
        return JsonValue(static_cast<long long>(value));
    } else if constexpr (IsStringLike<T>) {
        return JsonValue(value);
    } else if constexpr (std::is_same_v<T, NullableString>) {
        return value.IsNull() ? JsonValue() : JsonValue(value.Value());
    } else if constexpr (IsOptional<T>::value) {
        return value ? JsonDetail::Write(*value, context) : JsonValue();
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) {
            return JsonValue();
        }
        if (!context.Enter(value.get())) {
            context.Fail("Self referencing loop detected with type '" +
                         TypeNames::FullNameOf<typename IsSharedPtr<T>::Element>() + "'.");
        }
        JsonValue json;
        if constexpr (IsPolymorphicRecord<typename IsSharedPtr<T>::Element>::value) {
            json = value->JsonWriteShared(context);
        } else {
            json = JsonDetail::Write(*value, context);
        }
        context.Leave(value.get());
        return json;
    } else if constexpr (IsMap<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeObject();
        for (const auto& [key, item] : value) {
            std::string name = KeyText(key, context);
            PathScope scope(context, name);
            JsonValue written = JsonDetail::Write(item, context);
            json.Append(std::move(name), std::move(written));
        }
        return json;
    } else if constexpr (IsRange<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeArray();
        size_t index = 0;
        for (const auto& item : value) {
            PathScope scope(context, index++);
            json.Add(JsonDetail::Write(item, context));
        }
        return json;
    } else if constexpr (IsOutOfLine<T>::value) {
        // The record's own Write, defined in its source file (a converter for it was looked for above).
        return Write(value, context);
    } else if constexpr (HasFields<T>::value) {
        return WriteRecord(value, context);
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
            out = static_cast<T>(ReadUnsigned(json, std::numeric_limits<T>::max(), context, typeid(T)));
        } else {
            out = static_cast<T>(ReadSigned(json, std::numeric_limits<T>::min(),
                                            std::numeric_limits<T>::max(), context, typeid(T)));
        }
    } else if constexpr (std::is_same_v<T, float>) {
        out = ReadFloat(json, context);
    } else if constexpr (std::is_floating_point_v<T>) {
        out = static_cast<T>(ReadDouble(json, context, typeid(T)));
    } else if constexpr (std::is_enum_v<T>) {
        // Only values the enumeration's underlying type holds: 4294967297 is not 1 of a 32-bit enumeration.
        out = static_cast<T>(ReadEnum(json, EnumTable<T>(), EnumMin<T>(), EnumMax<T>(), context, typeid(T)));
    } else if constexpr (IsStringLike<T>) {
        out = ReadString(json, context);
    } else if constexpr (std::is_same_v<T, NullableString>) {
        out = json.IsNull() ? NullableString() : NullableString(ReadString(json, context));
    } else if constexpr (IsOptional<T>::value) {
        if (json.IsNull()) {
            out.reset();
        } else {
            auto value = JsonAccess::Make<typename T::value_type>();
            JsonDetail::Read(json, value, context);
            out = std::move(value);
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename IsSharedPtr<T>::Element;
        if (json.IsNull()) {
            out = nullptr;
        } else if constexpr (IsPolymorphicRecord<E>::value) {
            out = E::JsonReadShared(json, context);
        } else {
            auto fresh = JsonAccess::MakeShared<E>();
            JsonDetail::Read(json, *fresh, context);
            out = std::move(fresh);
        }
    } else if constexpr (IsMap<T>::value) {
        if (!json.IsObject()) {
            context.FailConvert(json, typeid(T));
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
            context.FailConvert(json, typeid(T));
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
    } else if constexpr (IsOutOfLine<T>::value) {
        // The record's own Read, defined in its source file (a converter for it was looked for above).
        Read(json, out, context);
    } else if constexpr (HasFields<T>::value) {
        ReadRecord(json, out, context);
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
                    context.FailConvert(json, typeid(T));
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

namespace JsonDetail {

template <class D, class T, class F, auto... Members>
void VisitMembers(T& object, F& visit, JsonMemberList<Members...>) {
    size_t index = 0;
    (visit(std::string_view(D::JsonNames[index++]), object.*Members), ...);
}

template <class D, class T, class F>
void VisitFields(T& object, F& visit) {
    if constexpr (HasMemberList<D>::value) {
        if constexpr (!std::is_void_v<typename D::JsonBase>) {
            VisitFields<typename D::JsonBase>(object, visit);
        }
        VisitMembers<D>(object, visit, typename D::JsonMembers{});
    } else {
        std::apply(
            [&](const auto&... field) { (visit(std::string_view(field.name), object.*(field.member)), ...); },
            D::JsonFields());
    }
}

} // namespace JsonDetail

// Calls visit(name, member) for every field in the record's list (a derived record's base fields first).
template <class T, class F>
void ForEachJsonField(T& object, F&& visit) {
    JsonDetail::VisitFields<std::remove_const_t<T>>(object, visit);
}

// Calls visit(member) for the field named exactly `name` (letter case counts); false when there is none.
template <class T, class F>
bool VisitJsonField(T& object, std::string_view name, F&& visit) {
    bool found = false;
    ForEachJsonField(object, [&](std::string_view fieldName, auto& member) {
        if (!found && fieldName == name) {
            found = true;
            visit(member);
        }
    });
    return found;
}

} // namespace Platform
