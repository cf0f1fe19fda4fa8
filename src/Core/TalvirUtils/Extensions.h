#pragma once

#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace VIDazedize::Utils {

namespace Detail {

template <class T>
struct IsFunctionLike : std::false_type {};
template <class S>
struct IsFunctionLike<std::function<S>> : std::true_type {};
template <class S>
struct IsFunctionLike<Platform::Delegate<S>> : std::true_type {};

template <class T>
concept Range = requires(const T& t) {
    t.begin();
    t.end();
    typename T::value_type;
};

} // namespace Detail

// Reference types read as "no object" when nothing matches; value types raise instead.
template <class T>
constexpr bool IsReferenceArg =
    std::is_same_v<T, Platform::Value> || Platform::IsSharedPtr<T>::value || std::is_same_v<T, std::string> ||
    Detail::IsFunctionLike<T>::value || std::is_same_v<T, std::type_index> || Detail::Range<T>;

// Reading the elements of an argument array in order through the array's own cursor. Matching is by
// exact type, the untyped Value, or (for Object references) a derived class; never by conversion.
class Extensions {
public:
    // The next element as T. A reference type that finds no match reads as empty; a value type raises
    // NullReferenceException. The cursor advances in every case.
    template <class T>
    static T GetNextArg(const Platform::ArgsPtr& args) {
        T out{};
        if (ReadNext(args, out)) {
            return out;
        }
        if constexpr (IsReferenceArg<T>) {
            return T{};
        } else {
            throw Platform::NullReferenceException("No argument of type " +
                                                   Platform::TypeNames::FullNameOf<T>() + " at index " +
                                                   std::to_string(args->Cursor()));
        }
    }

    // As GetNextArg; for a reference type, an empty result releases the cursor.
    template <class T>
    static T GetNextArgOrDispose(const Platform::ArgsPtr& args) {
        if constexpr (IsReferenceArg<T>) {
            T out{};
            if (ReadNext(args, out)) {
                return out;
            }
            args->ReleaseCursor();
            return T{};
        } else {
            return GetNextArg<T>(args);
        }
    }

    // As GetNextArg, then releases the cursor whatever the result (a value-type read that raises does not).
    template <class T>
    static T GetNextArgAndDispose(const Platform::ArgsPtr& args) {
        T out = GetNextArgOrDispose<T>(args);
        args->ReleaseCursor();
        return out;
    }

    // The elements after the last one read, up to the first empty one; releases the cursor.
    static Platform::ArgsPtr GetRemainingArgsAndDispose(const Platform::ArgsPtr& args);

    // Releases the cursor: the next read starts at element 0 again.
    static void Dispose(const Platform::ArgsPtr& args);

    template <class T>
    static Platform::ArgsPtr ToArgs(T value) {
        return Platform::Args::Of(std::move(value));
    }

private:
    template <class T>
    static bool ReadNext(const Platform::ArgsPtr& args, T& out) {
        if (!args) {
            throw Platform::ArgumentNullException("args");
        }
        int index = args->AdvanceCursor();
        return static_cast<size_t>(index) < args->Length() && args->Items()[index].TryGet(out);
    }
};

} // namespace VIDazedize::Utils
