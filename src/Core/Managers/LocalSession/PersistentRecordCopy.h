#pragma once

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Value.h"

#include <memory>
#include <string_view>
#include <type_traits>

namespace VIDazedize::Managers::LocalSession {

// A copy of a stored record that shares nothing with the original: records it holds by pointer are copied
// too, so a worker can read the copy while the main thread goes on changing the original. It copies what a
// save writes (the static type behind each pointer, as the serialiser reads it) and costs a copy of the
// containers, far less than turning each field into text. A chain of pointers deeper than the serialiser
// would follow is refused as a reference loop.
class PersistentRecordCopy {
public:
    PersistentRecordCopy() = delete;

    template <class T>
    static T Of(const T& record) {
        T copy(record);
        Unshare(copy, 0);
        return copy;
    }

private:
    static constexpr int MaxDepth = 64;

    template <class T>
    static void Unshare(T& value, int depth) {
        using namespace Platform::JsonDetail;
        static_assert(!std::is_same_v<T, Platform::Value>, "an untyped value cannot be copied apart");
        if constexpr (Platform::IsSharedPtr<T>::value) {
            if (!value) {
                return;
            }
            if (depth > MaxDepth) {
                throw Platform::JsonSerializationException(
                    "Self referencing loop detected in a saved record.", "");
            }
            using E = std::remove_const_t<typename Platform::IsSharedPtr<T>::Element>;
            auto copy = std::make_shared<E>(*value);
            Unshare(*copy, depth + 1);
            value = std::move(copy);
        } else if constexpr (IsOptional<T>::value) {
            if (value) {
                Unshare(*value, depth);
            }
        } else if constexpr (IsStringLike<T> || HasAdapter<T>::value) {
            // Plain values.
        } else if constexpr (IsMap<T>::value) {
            for (auto& entry : value) {
                Unshare(entry.second, depth + 1);
            }
        } else if constexpr (IsRange<T>::value) {
            if constexpr (!std::is_const_v<std::remove_reference_t<decltype(*value.begin())>>) {
                for (auto& item : value) {
                    Unshare(item, depth + 1);
                }
            } else {
                // A set's elements cannot be replaced in place.
                static_assert(!Platform::IsSharedPtr<typename T::value_type>::value,
                              "a set of pointers cannot be copied apart");
            }
        } else if constexpr (HasFields<T>::value) {
            Platform::ForEachJsonField(
                value, [depth](std::string_view, auto& member) { Unshare(member, depth + 1); });
        }
    }
};

} // namespace VIDazedize::Managers::LocalSession
