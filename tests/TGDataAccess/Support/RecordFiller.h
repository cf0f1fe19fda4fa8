/*
 * One running count feeds the generated values. Fill steps it on entry, picks a branch from the
 * static type, and the branches for wrappers, pairs, containers and records call Fill again on
 * what they hold until scalars are reached. A type that no branch names is walked as a record
 * through ForEachJsonField, so it has to be one that function accepts. Filled makes a new
 * RecordFiller for each call, so the count starts over for every record.
 */
#pragma once

#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/NullableRecord.h"
#include "Platform/Json/OrderedMap.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/TimeSpan.h"
#include "Platform/Runtime/Version.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace TGDataAccessTests {

// Gives every member of a record a value that differs from its default and from the other members', nested
// records and lists included (one element each), so that a round trip that drops or mixes up a member shows.
class RecordFiller {
public:
    template <class T>
    void Fill(T& value, int depth = 0) {
        // Stepping before the branch makes the first count 1, and wrappers and records use up a
        // count too. A record whose first two members are an int and a string takes 1 itself, then
        // gives them 2 and "text3".
        ++_counter;
        if constexpr (std::is_same_v<T, bool>) {
            value = true;
        } else if constexpr (std::is_enum_v<T>) {
            value = static_cast<T>(_counter);
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(_counter);
        } else if constexpr (std::is_floating_point_v<T>) {
            // The half keeps a fraction in the value: count 3 gives 3.5, which an integer could
            // not hold.
            value = static_cast<T>(_counter) + static_cast<T>(0.5);
        } else if constexpr (std::is_same_v<T, std::string> ||
                             std::is_same_v<T, ::Platform::NullableString>) {
            value = "text" + std::to_string(_counter);
        } else if constexpr (std::is_same_v<T, ::Platform::Decimal>) {
            value = ::Platform::Decimal::Parse(std::to_string(_counter) + ".250");
        } else if constexpr (std::is_same_v<T, ::Platform::DateTime>) {
            // Dates differ from one another only in their ticks: counts 3 and 5 lie two ticks
            // apart.
            value =
                ::Platform::DateTime(2024, 3, 4, 5, 6, 7, ::Platform::DateTimeKind::Utc).AddTicks(_counter);
        } else if constexpr (std::is_same_v<T, ::Platform::TimeSpan>) {
            // The count is widened before multiplying, because from count 215 on the product no
            // longer fits a 32-bit int.
            value = ::Platform::TimeSpan(static_cast<std::int64_t>(_counter) * 10'000'000);
        } else if constexpr (std::is_same_v<T, ::Platform::Version>) {
            value = ::Platform::Version::Parse("1.2." + std::to_string(_counter));
        } else if constexpr (std::is_same_v<T, ::Platform::JsonValue>) {
            value = ::Platform::JsonValue::MakeObject();
            value.Append("carried", ::Platform::JsonValue(static_cast<long long>(_counter)));
        } else if constexpr (IsOptional<T>::value) {
            typename T::value_type inner = ::Platform::JsonAccess::Make<typename T::value_type>();
            Fill(inner, depth);
            value = std::move(inner);
        } else if constexpr (IsSharedPtr<T>::value) {
            using E = typename T::element_type;
            // Depth rises only here and in the nullable record branch. A record that points to its
            // own type gets four nested copies, at depths 1 to 4, and the pointer in the last one
            // is left as it was made, which ends the recursion.
            if (depth < MaxDepth) {
                auto inner = ::Platform::JsonAccess::MakeShared<E>();
                Fill(*inner, depth + 1);
                value = std::move(inner);
            }
        } else if constexpr (::Platform::IsNullableRecord<T>::value) {
            if (depth < MaxDepth) {
                auto inner = ::Platform::JsonAccess::Make<typename T::element_type>();
                Fill(inner, depth + 1);
                value = T(std::move(inner));
            }
        } else if constexpr (::Platform::JsonDetail::IsPair<T>::value) {
            Fill(value.first, depth);
            Fill(value.second, depth);
        } else if constexpr (IsMap<T>::value) {
            typename T::key_type key{};
            typename T::mapped_type item{};
            Fill(key, depth);
            Fill(item, depth);
            // Entries the map already held are dropped, so exactly the one generated pair remains.
            value.clear();
            value.insert_or_assign(std::move(key), std::move(item));
        } else if constexpr (IsVector<T>::value) {
            auto item = ::Platform::JsonAccess::Make<typename T::value_type>();
            Fill(item, depth);
            // Elements put there by the record's own construction go first, leaving a list of one.
            value.clear();
            value.push_back(std::move(item));
        } else {
            ::Platform::ForEachJsonField(value, [&](std::string_view, auto& member) { Fill(member, depth); });
        }
    }

private:
    static constexpr int MaxDepth = 4;

    template <class T>
    struct IsOptional : std::false_type {};
    template <class T>
    struct IsOptional<std::optional<T>> : std::true_type {};
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class T>
    struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
    template <class T>
    struct IsMap : std::false_type {};
    // This matches maps with the default comparator and allocator only; a std::map with others
    // would fall through to the record branch.
    template <class K, class V>
    struct IsMap<std::map<K, V>> : std::true_type {};
    template <class K, class V>
    struct IsMap<::Platform::OrderedMap<K, V>> : std::true_type {};
    template <class T>
    struct IsVector : std::false_type {};
    template <class T>
    struct IsVector<std::vector<T>> : std::true_type {};

    int _counter = 0;
};

// A record filled by RecordFiller.
template <class T>
T Filled() {
    T value = ::Platform::JsonAccess::Make<T>();
    RecordFiller().Fill(value);
    return value;
}

} // namespace TGDataAccessTests
