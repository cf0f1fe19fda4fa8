#pragma once

#include "Core/TalvirUtils/Sequence.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "Platform/Runtime/TypeNames.h"
#include "Platform/Runtime/Value.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_set>
#include <utility>
#include <vector>

// The enumerations the conversions take; their definitions carry the JSON tables, which readers of
// arguments do not need.
namespace VIDazedize::Managers::Currencies {
enum class CurrencyType : int;
} // namespace VIDazedize::Managers::Currencies
namespace TGDataAccess::Models {
enum class FeaturePrizeType : int;
enum class UserResourceType : int;
} // namespace TGDataAccess::Models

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

// std::hash of whatever key it is given: the default key hash of UnionBy.
struct DefaultKeyHash {
    template <class K>
    std::size_t operator()(const K& key) const {
        return std::hash<K>{}(key);
    }
};

} // namespace Detail

// Reference types read as "no object" when nothing matches; value types raise instead.
template <class T>
constexpr bool IsReferenceArg =
    std::is_same_v<T, Platform::Value> || Platform::IsSharedPtr<T>::value || std::is_same_v<T, std::string> ||
    Detail::IsFunctionLike<T>::value || std::is_same_v<T, std::type_index> || Detail::Range<T>;

// Small stateless helpers.
//   [ARGS]        reading the elements of an argument array in order through the array's own cursor.
//                 Matching is by exact type, the untyped Value, or (for Object references) a derived class;
//                 never by conversion.
//   [SEQUENCES]   arrays, lists and lazy sequences
//   [DICTIONARIES]
//   [TEXT]        text and numbers, the e-mail check
//   [CONVERSIONS] currencies and resources
// None keeps state; each acts on the caller's collections on the caller's thread, without locking.
class Extensions {
public:
    // ---- [ARGS]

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

    // ---- [SEQUENCES]

    // A new array of the base array's elements followed by the new ones; the base array itself when there
    // is nothing new. Throws ArgumentNullException("originalArray") for an absent base array. Subclasses
    // extend their base's bus registration records this way.
    template <class T>
    static std::shared_ptr<std::vector<T>> Concat(const std::shared_ptr<std::vector<T>>& originalArray,
                                                  const std::shared_ptr<std::vector<T>>& newArray) {
        if (!originalArray) {
            throw Platform::ArgumentNullException("originalArray");
        }
        if (!newArray || newArray->empty()) {
            return originalArray;
        }
        auto joined = std::make_shared<std::vector<T>>();
        joined->reserve(originalArray->size() + newArray->size());
        joined->insert(joined->end(), originalArray->begin(), originalArray->end());
        joined->insert(joined->end(), newArray->begin(), newArray->end());
        return joined;
    }
    // The same for arrays held by value: the base array moved through untouched when there is nothing new.
    template <class T>
    static std::vector<T> Concat(std::vector<T> originalArray, const std::vector<T>& newArray) {
        originalArray.insert(originalArray.end(), newArray.begin(), newArray.end());
        return originalArray;
    }

    // Appends, in order, each item the list does not yet contain (by ==); an item repeated in the input is
    // added once.
    template <class List, class Items>
    static void AddUnique(List& list, const Items& items) {
        for (const auto& item : items) {
            if (std::find(list.begin(), list.end(), item) == list.end()) {
                list.push_back(item);
            }
        }
    }

    // Appends each item for which no element already in the collection satisfies predicate(existing, item);
    // items added earlier in the same call count as existing.
    template <class Collection, class Items, class Predicate>
    static void AddUniqueBy(Collection& collection, const Items& items, Predicate predicate) {
        for (const auto& item : items) {
            const bool present = std::any_of(collection.begin(), collection.end(),
                                             [&](const auto& existing) { return predicate(existing, item); });
            if (!present) {
                collection.push_back(item);
            }
        }
    }

    // Leaves the item at that index: inserted there when the index is below the count, otherwise appended
    // after as many default values as it takes. Throws ArgumentOutOfRangeException for a negative index.
    template <class List, class V>
    static void InsertOrAdd(List& list, int index, V&& item) {
        if (index < 0) {
            throw Platform::ArgumentOutOfRangeException("index");
        }
        const auto at = static_cast<std::size_t>(index);
        if (at < list.size()) {
            list.insert(list.begin() + index, std::forward<V>(item));
            return;
        }
        list.resize(at);
        list.push_back(std::forward<V>(item));
    }

    // Lazily, the elements in groups of partitionSize (element i in group i / partitionSize), in order; the
    // last group may be shorter. A list given by reference is read as it is when the groups are read, and
    // must not change meanwhile. Throws ArgumentOutOfRangeException for a size below 1.
    template <class R>
    static auto Partition(R&& sequence, int partitionSize) {
        if (partitionSize < 1) {
            throw Platform::ArgumentOutOfRangeException("partitionSize");
        }
        return PartitionOf(Hold(std::forward<R>(sequence)), static_cast<std::size_t>(partitionSize));
    }

    // Lazily, the first sequence's elements and then the second's, skipping every element whose key was
    // already produced. The comparer's hash must agree with its equality, as in any hashed set.
    template <class R1, class R2, class KeySelector, class KeyEqual = std::equal_to<>,
              class KeyHash = Detail::DefaultKeyHash>
    static auto UnionBy(R1&& first, R2&& second, KeySelector keySelector, KeyEqual keyComparer = {},
                        KeyHash keyHash = {}) {
        return UnionByOf(Hold(std::forward<R1>(first)), Hold(std::forward<R2>(second)),
                         std::move(keySelector), std::move(keyComparer), std::move(keyHash));
    }

    // ---- [DICTIONARIES]

    // The stored value, or the provider's result when the key is absent (not stored).
    template <class Dictionary, class Key, class Provider>
    static typename Dictionary::mapped_type GetValueOrDefault(const Dictionary& dictionary, const Key& key,
                                                              Provider defaultValueProvider) {
        auto found = dictionary.find(key);
        if (found != dictionary.end()) {
            return found->second;
        }
        return defaultValueProvider();
    }

    // For each source key: the source list's elements appended to the target's list when the target has
    // the key, otherwise the source's entry added to the target. Lists held by shared pointer are then
    // shared with the source; an absent list raises NullReferenceException.
    template <class Dictionary>
    static void MergeDictionaries(Dictionary& target, const Dictionary& source) {
        for (const auto& [key, list] : source) {
            auto found = target.find(key);
            if (found == target.end()) {
                target.emplace(key, list);
                continue;
            }
            if constexpr (Platform::IsSharedPtr<typename Dictionary::mapped_type>::value) {
                if (!found->second || !list) {
                    throw Platform::NullReferenceException();
                }
                // Copy first: the two entries may hold the same list.
                auto added = *list;
                found->second->insert(found->second->end(), added.begin(), added.end());
            } else {
                auto added = list;
                found->second.insert(found->second.end(), added.begin(), added.end());
            }
        }
    }

    // Removes the entries whose (key, value) pair satisfies the predicate; every match is collected
    // before the first removal, so the dictionary never changes while it is walked.
    template <class Dictionary, class Predicate>
    static void RemoveWhere(Dictionary& dictionary, Predicate predicate) {
        std::vector<typename Dictionary::key_type> matches;
        for (const auto& entry : dictionary) {
            if (predicate(entry)) {
                matches.push_back(entry.first);
            }
        }
        for (const auto& key : matches) {
            dictionary.erase(key);
        }
    }

    // ---- [TEXT]

    enum class EmailValidationErrorType : int { Empty = 0, Invalid = 1, Valid = 2 };

    // The path without the last "." of its last component and what follows; unchanged when there is none.
    static std::string RemoveExtension(std::string_view path);
    // The text between the first start marker and the first end marker after it; empty when the source
    // lacks either marker. Throws ArgumentOutOfRangeException when the end marker occurs only before the
    // start marker.
    static std::string GetBetween(std::string_view source, std::string_view start, std::string_view end);
    // The last run of decimal digits as a 32-bit integer; none without a run or when the run does not fit.
    static std::optional<int> GetLastNumber(std::string_view text);
    // Lazily, consecutive pieces of at most maxChunkSize characters (UTF-8 sequences are never split);
    // nothing for an empty text. Throws ArgumentOutOfRangeException for a size below 1.
    static Sequence<std::string> Chunks(std::string text, int maxChunkSize);
    // Maps 0..1 onto -1..1.
    static float Translate01RangeToMinus11Range(float value) noexcept { return value - (1 - value); }
    // Empty for an empty text; Valid only for a bare, well-formed address with a "." and not ending in one.
    static EmailValidationErrorType ValidateEmail(std::string_view email);

    // ---- [CONVERSIONS] (values that name no currency or resource give None and Invalid)

    static Managers::Currencies::CurrencyType GetCurrencyType(TGDataAccess::Models::UserResourceType type);
    static Managers::Currencies::CurrencyType GetCurrencyType(TGDataAccess::Models::FeaturePrizeType type);
    static TGDataAccess::Models::UserResourceType GetResourceType(Managers::Currencies::CurrencyType type);
    static TGDataAccess::Models::UserResourceType
    GetResourceType(TGDataAccess::Models::FeaturePrizeType type);

private:
    // What a lazy producer reads: a named list through a pointer, a temporary moved in. (Not
    // std::views::all: clang 14 cannot meet libstdc++ 12's view constraints.)
    template <class R>
    struct Held {
        R* range;
        auto begin() const { return std::begin(*range); }
        auto end() const { return std::end(*range); }
    };
    template <class R>
    static auto Hold(R&& range) {
        if constexpr (std::is_lvalue_reference_v<R>) {
            return Held<std::remove_reference_t<R>>{&range};
        } else {
            return std::remove_cvref_t<R>(std::move(range));
        }
    }
    template <class V>
    using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<V&>()))>;

    template <class V>
    static Sequence<std::vector<ElementOf<V>>> PartitionOf(V source, std::size_t size) {
        std::vector<ElementOf<V>> group;
        for (auto&& element : source) {
            group.push_back(element);
            if (group.size() == size) {
                co_yield group;
                group.clear();
            }
        }
        if (!group.empty()) {
            co_yield group;
        }
    }

    template <class V1, class V2, class KeySelector, class KeyEqual, class KeyHash>
    static Sequence<ElementOf<V1>> UnionByOf(V1 first, V2 second, KeySelector keySelector,
                                             KeyEqual keyComparer, KeyHash keyHash) {
        using T = ElementOf<V1>;
        using K = std::decay_t<std::invoke_result_t<KeySelector&, const T&>>;
        std::unordered_set<K, KeyHash, KeyEqual> produced(0, std::move(keyHash), std::move(keyComparer));
        for (const T& element : first) {
            if (produced.insert(keySelector(element)).second) {
                co_yield element;
            }
        }
        for (const T& element : second) {
            if (produced.insert(keySelector(element)).second) {
                co_yield element;
            }
        }
    }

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
