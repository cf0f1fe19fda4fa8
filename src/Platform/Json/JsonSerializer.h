/*
 * Converts C++ values to JSON trees and text and back, choosing the handling for each type at
 * compile time. Two recursive templates form the core: each first asks the context for a
 * converter, then picks one branch by type traits, and containers, pointers and optionals call the
 * same template again for what they hold. The class at the end wraps them with a context per
 * conversion, parses or dumps the text, and reports an escaping exception before rethrowing it.
 * That context carries the settings, the path and the nesting through the recursion. The visitor
 * templates after it walk a record's field list, the base's fields first.
 */
#pragma once

#include "Platform/Json/JsonContext.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonFieldMacros.h"
#include "Platform/Json/JsonRecordTable.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Platform/Json/JsonTypes.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Runtime/NullableString.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"

#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace Platform {
namespace JsonDetail {

// Exactly one branch is compiled for each T, and the first match wins, so the order of the tests
// is part of the behaviour. Narrow cases stand before the wide ones that would also accept them:
// bool before the integers, float before the other floating types, and an adapter before the enum,
// string and container forms.
template <class T>
JsonValue Write(const T& value, Context& context) {
    if (!context.settings.converters.empty()) {
        // The lookup goes by the static type T, and nested values reach it too because they come
        // back through this template. A converter that is found bypasses all the branches below,
        // even for a T that has an adapter.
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
        // bool also satisfies is_integral, so without this earlier branch it would be written as a
        // number.
        return JsonValue(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T>) {
            // Widening to one unsigned and one signed type keeps the sign: an unsigned 64-bit
            // value above the signed maximum would turn negative if it took the signed path.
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
    } else if constexpr (IsOptional<T>::value || IsNullableRecord<T>::value) {
        // The qualified call switches off argument-dependent lookup, so the inner value passes
        // through this template and its converter check instead of going straight to a record's
        // own Write.
        return value ? JsonDetail::Write(*value, context) : JsonValue();
    } else if constexpr (IsSharedPtr<T>::value) {
        if (!value) {
            return JsonValue();
        }
        // Enter and Leave bracket the write of the pointed-to object, so a loop means meeting an
        // object again while it is still being written. A null pointer returns earlier and is
        // never entered.
        if (!context.Enter(value.get())) {
            context.Fail("Self referencing loop detected with type '" +
                         TypeNames::FullNameOf<typename IsSharedPtr<T>::Element>() + "'.");
        }
        JsonValue json;
        if constexpr (IsPolymorphicRecord<typename IsSharedPtr<T>::Element>::value) {
            // The pointer may refer to a type derived from the element type, so the object writes
            // itself here; the plain branch would see only the declared type.
            json = value->JsonWriteShared(context);
        } else {
            json = JsonDetail::Write(*value, context);
        }
        // Leaving after the write lets the same object appear again beside itself: a list holding
        // one pointer twice writes it twice and is not taken for a loop.
        context.Leave(value.get());
        return json;
    } else if constexpr (IsPair<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeObject();
        {
            // The inner block ends this scope before the one for Item2 starts; otherwise the
            // second item's path would be nested under Item1.
            PathScope scope(context, "Item1");
            json.Append("Item1", JsonDetail::Write(value.first, context));
        }
        PathScope scope(context, "Item2");
        json.Append("Item2", JsonDetail::Write(value.second, context));
        return json;
    } else if constexpr (IsMap<T>::value) {
        DepthScope depth(context);
        JsonValue json = JsonValue::MakeObject();
        for (const auto& [key, item] : value) {
            std::string name = KeyText(key, context);
            PathScope scope(context, name);
            // The item is written in its own statement, before the name is moved into the object,
            // so the name is intact while nested writes run under the scope built from it.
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
        // The condition depends on T, so the assertion fires only when this branch is
        // instantiated, that is, for a type that no earlier test accepted.
        static_assert(HasFields<T>::value,
                      "this type has no JSON form: give it JSON_FIELDS or a JsonAdapter");
    }
}

// Mirrors the branch order of Write. Optionals, pointers, pairs, maps and ranges are built in a
// fresh object and moved into out at the end, so an exception part way leaves the old contents in
// place. Records are handed out itself and are filled in place.
template <class T>
void Read(const JsonValue& json, T& out, Context& context) {
    if (!context.settings.converters.empty()) {
        if (const auto* converter = context.ConverterFor(typeid(T))) {
            // The converter gets an untyped pointer, so the type passed beside it is its only
            // statement of what out really is.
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
            // A serialization exception goes on unchanged; any other standard exception from the
            // adapter is handed to the context as a message, so that it is raised with the
            // context's knowledge of the place.
            throw;
        } catch (const std::exception& e) {
            context.Fail(e.what());
        }
    } else if constexpr (std::is_same_v<T, bool>) {
        out = ReadBool(json, context);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (std::is_unsigned_v<T>) {
            // The limits of T go along with the call because the cast back would silently wrap a
            // larger number: 300 cast to an 8-bit unsigned type becomes 44.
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
            // Reading into a new value rather than the one already held keeps old members from
            // showing through where the JSON leaves them out.
            auto value = JsonAccess::Make<typename T::value_type>();
            JsonDetail::Read(json, value, context);
            out = std::move(value);
        }
    } else if constexpr (IsNullableRecord<T>::value) {
        if (json.IsNull()) {
            out = nullptr;
        } else {
            auto fresh = JsonAccess::Make<typename T::element_type>();
            JsonDetail::Read(json, fresh, context);
            out = T(std::move(fresh));
        }
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename IsSharedPtr<T>::Element;
        if (json.IsNull()) {
            out = nullptr;
        } else if constexpr (IsPolymorphicRecord<E>::value) {
            // The element type makes its own object here, since the branch below always creates
            // exactly an E and could not produce a derived type.
            out = E::JsonReadShared(json, context);
        } else {
            auto fresh = JsonAccess::MakeShared<E>();
            JsonDetail::Read(json, *fresh, context);
            out = std::move(fresh);
        }
    } else if constexpr (IsPair<T>::value) {
        if (!json.IsObject()) {
            context.FailConvert(json, typeid(T));
        }
        DepthScope depth(context);
        // A missing or null item keeps its empty value, as a missing member of a record does.
        T fresh{JsonAccess::Make<typename T::first_type>(), JsonAccess::Make<typename T::second_type>()};
        // Items are found by name, so their order in the object does not matter, and other members
        // are ignored.
        if (const auto* first = json.Find("Item1"); first && !first->IsNull()) {
            PathScope scope(context, "Item1");
            JsonDetail::Read(*first, fresh.first, context);
        }
        if (const auto* second = json.Find("Item2"); second && !second->IsNull()) {
            PathScope scope(context, "Item2");
            JsonDetail::Read(*second, fresh.second, context);
        }
        out = std::move(fresh);
    } else if constexpr (IsMap<T>::value) {
        if (!json.IsObject()) {
            context.FailConvert(json, typeid(T));
        }
        DepthScope depth(context);
        // Collects the entries apart from out, so reading replaces the map: keys held before the
        // call do not survive it.
        T fresh;
        try {
            for (const auto& member : json.Members()) {
                PathScope scope(context, member.name);
                auto item = JsonAccess::Make<typename T::mapped_type>();
                ReadElement(member.value, item, context);
                // When two members convert to the same key, the later one replaces the earlier.
                fresh.insert_or_assign(KeyValue<typename T::key_type>(member.name, context), std::move(item));
            }
        } catch (const std::exception& e) {
            // The member's PathScope is already gone when this handler runs, while the DepthScope,
            // declared outside the try, is still open. The report therefore belongs to the map
            // itself, and rethrowing lets each enclosing level report in turn.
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
                // Sequences append and keep the JSON order; containers without push_back insert
                // under their own rules, so [3,3,5] read into a std::set gives 3 and 5.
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
        // A new context for each call keeps the path and the entered pointers of one conversion
        // out of the next.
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
            // A null at the root is settled before Read, so out becomes T's empty value and no
            // converter is asked about it.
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
        // Parsing has its own try and a context made only for the report. FromJsonValue stays
        // outside it because it already reports its own errors, which would otherwise be reported
        // twice at the top.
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
        // One context and one try cover both parsing and reading, so a malformed text and a value
        // that does not fit are reported the same way.
        JsonDetail::Context context(settings);
        try {
            JsonValue json = JsonValue::Parse(text);
            T out = JsonAccess::Make<T>();
            if (json.IsNull()) {
                // Decided at compile time: the text null read as int fails here, whereas
                // Deserialize returns 0 for it. A nullable T returns its empty value.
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

// The fold over the comma operator runs left to right, so index pairs the first name with the
// first member pointer, the second with the second, and so on. JsonNames must therefore hold a
// name for every listed member, in the same order.
template <class D, class T, class F, auto... Members>
void VisitMembers(T& object, F& visit, JsonMemberList<Members...>) {
    size_t index = 0;
    (visit(std::string_view(D::JsonNames[index++]), object.*Members), ...);
}

// D climbs the chain of JsonBase types while object keeps its full type T, so base members are
// reached through the derived object. A void JsonBase ends the climb. A record with a JsonFields
// table takes the other branch, which visits just that table.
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
    // Removing const lets the field list be looked up on the plain type; object itself stays
    // const, so a const record hands const members to the visitor.
    JsonDetail::VisitFields<std::remove_const_t<T>>(object, visit);
}

// Calls visit(member) for the field named exactly `name` (letter case counts); false when there is none.
template <class T, class F>
bool VisitJsonField(T& object, std::string_view name, F&& visit) {
    bool found = false;
    // The lambda is compiled for every field's type, not just the one that matches, so visit must
    // accept them all. The walk cannot stop early; the flag makes later fields do nothing, and if
    // a base and a derived field share a name, the base's is the one visited.
    ForEachJsonField(object, [&](std::string_view fieldName, auto& member) {
        if (!found && fieldName == name) {
            found = true;
            visit(member);
        }
    });
    return found;
}

} // namespace Platform
