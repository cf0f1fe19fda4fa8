#pragma once

#include "Platform/Json/JsonContext.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// A record's field table: its members' readers and writers, found by name, and the record-level Read and
// Write that JSON_DEFINE puts in the record's own source file.
namespace Platform {
namespace JsonDetail {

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

} // namespace JsonDetail
} // namespace Platform
