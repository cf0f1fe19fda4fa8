#pragma once

#include "Platform/Json/JsonTypes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/NullableString.h"
#include "Platform/Runtime/Value.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

// The parts of reading and writing that do not depend on the record: what a type is, the path and depth of
// a reading or writing, and the readers of single values.
namespace Platform {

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

// A pair travels as the managed runtime's tuple does: {"Item1": first, "Item2": second}.
template <class T>
struct IsPair : std::false_type {};
template <class A, class B>
struct IsPair<std::pair<A, B>> : std::true_type {};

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

} // namespace JsonDetail
} // namespace Platform
