/*
 * Flattens a record into one run of bytes plus a list of held copies, and reads both back into a
 * new record. Writing and reading are two recursive walks that choose a branch by the static type
 * of each value, and the bytes carry no field names or type marks. The reader therefore finds its
 * place purely by repeating the writer's steps, so a change to what one walk stores for a type
 * needs the matching change in the other. Numbers keep their in-memory form, which suits passing
 * an image between threads of one process, not storing it.
 */
#pragma once

#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/Value.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace VIDazedize::Managers::LocalSession {

namespace PersistentRecordImageDetail {
// Picks out std::vector, with any allocator, because its elements lie side by side and can be
// copied as one block.
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
} // namespace PersistentRecordImageDetail

// What a save writes of a record, taken apart from it in one block of bytes, so a worker can rebuild the
// record while the main thread goes on changing the original. Taking it walks the record once and copies
// its numbers and texts into a single allocation, where a copy of the record would allocate every text,
// node and pointee again; the allocations are the worker's, when it rebuilds. Records held by pointer are
// taken by the static type the serialiser reads, and a chain of pointers deeper than it would follow is
// refused as a reference loop. Values of their own JSON form that are not plain bytes are kept as copies.
//
// The rebuilt record serialises as the original did when the image was taken: it holds every member of
// every field table, in the order the containers held them.
template <class T>
class PersistentRecordImage {
public:
    // Holds nothing yet: rebuilding a record that has a number or text from it throws, since the
    // first read finds no bytes.
    PersistentRecordImage() = default;

    // `sizeHint`: the size of an earlier image, so the block is allocated once.
    static PersistentRecordImage Of(const T& record, std::size_t sizeHint = 0) {
        PersistentRecordImage image;
        image._bytes.Reserve(sizeHint);
        image.Put(record, 0);
        return image;
    }

    // May run on any thread, more than once.
    T Rebuild() const {
        // Take writes into an existing object, so T needs a constructor without arguments. The
        // reader's position is local to the call, which lets several rebuilds use one image.
        T record{};
        Reader reader{*this};
        reader.Take(record);
        // Leftovers mean that Put and Take disagree about some type, so the values already taken
        // may be misplaced too; the record is refused rather than returned.
        if (!reader.AtEnd()) {
            throw Platform::JsonSerializationException("A saved record's image was not read whole.", "");
        }
        return record;
    }

    // Counts the bytes without the held copies, which is the measure Reserve expects when this
    // comes back as a size hint.
    std::size_t Size() const noexcept { return _bytes.size; }

private:
    // Depth grows by one per pointer and per field. In a list of nodes linked by a pointer field,
    // the pointers sit at depths 1, 3, 5 and so on, so the 33rd, at depth 65, is refused.
    static constexpr int MaxDepth = 64;

    // Grows by doubling; unlike a string it leaves new space unwritten. Copyable, as a job's state must be.
    struct Bytes {
        std::unique_ptr<unsigned char[]> data;
        std::size_t size = 0;
        std::size_t capacity = 0;

        Bytes() = default;
        Bytes(Bytes&&) noexcept = default;
        Bytes& operator=(Bytes&&) noexcept = default;
        Bytes(const Bytes& other) { Append(other.data.get(), other.size); }
        Bytes& operator=(const Bytes& other) {
            // Without this check, assigning a block to itself would set its own size to zero and
            // lose the content. Otherwise the space already allocated is used again when it is
            // large enough.
            if (this != &other) {
                size = 0;
                Append(other.data.get(), other.size);
            }
            return *this;
        }

        void Reserve(std::size_t wanted) {
            if (wanted <= capacity) {
                return;
            }
            auto grown = std::make_unique_for_overwrite<unsigned char[]>(wanted);
            if (size > 0) {
                std::memcpy(grown.get(), data.get(), size);
            }
            data = std::move(grown);
            capacity = wanted;
        }
        // Where the next `count` bytes go.
        unsigned char* Room(std::size_t count) {
            // Subtracting keeps the comparison from overflowing, as size stays at or below
            // capacity. Growing moves the block, so a pointer returned earlier must not be used
            // after another call.
            if (count > capacity - size) [[unlikely]] {
                Grow(count);
            }
            unsigned char* at = data.get() + size;
            size += count;
            return at;
        }
        void Append(const void* from, std::size_t count) {
            if (count > 0) {
                std::memcpy(Room(count), from, count);
            }
        }
        [[gnu::noinline]] void Grow(std::size_t count) {
            // An empty block asked for 8 bytes gets 264. A full block of 264 asked for 1000 more
            // gets 1520, because doubling to 528 would not hold them.
            Reserve(std::max(capacity * 2, size + count + 256));
        }
    };

    // Recognised by the hasher type that the standard unordered containers declare.
    template <class V>
    static constexpr bool IsUnordered = requires {
        typename V::hasher;
    };

    // Numbers, flags and values of plain bytes.
    template <class V>
    static constexpr bool IsRaw = std::is_arithmetic_v<V> || std::is_enum_v<V> ||
                                  (Platform::JsonDetail::HasAdapter<V>::value &&
                                   std::is_trivially_copyable_v<V>);

    template <class V>
    void PutRaw(const V& value) {
        // A fixed size: the compiler writes it in place.
        std::memcpy(_bytes.Room(sizeof value), &value, sizeof value);
    }

    // A vector of numbers is one block.
    template <class V>
    static constexpr bool ContiguousRaw() {
        if constexpr (PersistentRecordImageDetail::IsVector<V>::value) {
            using Item = typename V::value_type;
            // A std::vector<bool> packs its flags and has no array of bool to copy, so it goes
            // item by item.
            return !std::is_same_v<Item, bool> && IsRaw<Item>;
        } else {
            return false;
        }
    }
    template <class V>
    static constexpr bool IsContiguousRaw = ContiguousRaw<V>();

    void PutCount(std::size_t count) { PutRaw(static_cast<std::uint64_t>(count)); }

    template <class V>
    void Put(const V& value, int depth) {
        using namespace Platform::JsonDetail;
        static_assert(!std::is_same_v<V, Platform::Value>, "an untyped value cannot be taken apart");
        // The same order of kinds as the serialiser's.
        if constexpr (std::is_same_v<V, Platform::JsonValue> ||
                      (HasAdapter<V>::value && !std::is_trivially_copyable_v<V>)) {
            // Leaves no trace in the bytes: the reader finds the value by its position in the
            // list. The copy is made now, on the thread taking the image.
            _held.push_back(std::make_shared<const V>(value));
        } else if constexpr (IsRaw<V>) {
            PutRaw(value);
        } else if constexpr (IsStringLike<V>) {
            // The length comes first, so a text may contain zero bytes. "AB" takes 10 bytes: 8 for
            // the count and 2 for the characters.
            PutCount(value.size());
            _bytes.Append(value.data(), value.size());
        } else if constexpr (std::is_same_v<V, Platform::NullableString>) {
            // The flag keeps a missing text apart from an empty one, which is stored as a true
            // flag and a count of zero.
            PutRaw(value.HasValue());
            if (value.HasValue()) {
                Put(value.Value(), depth);
            }
        } else if constexpr (IsOptional<V>::value || Platform::IsNullableRecord<V>::value) {
            PutRaw(static_cast<bool>(value));
            if (value) {
                Put(*value, depth);
            }
        } else if constexpr (IsPair<V>::value) {
            Put(value.first, depth);
            Put(value.second, depth);
        } else if constexpr (Platform::IsSharedPtr<V>::value) {
            PutRaw(value != nullptr);
            if (value) {
                // Checked at pointers because a cycle has to pass through one; without it a loop
                // would recurse until the stack ran out. A null pointer is accepted at any depth.
                if (depth > MaxDepth) {
                    throw Platform::JsonSerializationException(
                        "Self referencing loop detected in a saved record.", "");
                }
                using E = std::remove_const_t<typename Platform::IsSharedPtr<V>::Element>;
                // A pointee reached by two pointers is written twice and comes back as two
                // separate objects.
                Put(static_cast<const E&>(*value), depth + 1);
            }
        } else if constexpr (IsMap<V>::value) {
            static_assert(!IsUnordered<V>, "an unordered map would be rebuilt in another order");
            PutCount(value.size());
            for (const auto& [key, item] : value) {
                Put(key, depth + 1);
                Put(item, depth + 1);
            }
        } else if constexpr (IsRange<V>::value) {
            static_assert(!IsUnordered<V>, "an unordered set would be rebuilt in another order");
            PutCount(value.size());
            if constexpr (IsContiguousRaw<V>) {
                // Three 4-byte numbers take 20 bytes: the 8-byte count, then 12 bytes in one copy.
                _bytes.Append(value.data(), value.size() * sizeof(typename V::value_type));
                return;
            }
            for (const auto& item : value) {
                if constexpr (std::is_same_v<typename V::value_type, bool>) {
                    PutRaw(static_cast<bool>(item));
                } else {
                    Put(item, depth + 1);
                }
            }
        } else if constexpr (HasFields<V>::value) {
            // Members follow one another in field-table order without names; the reader walks the
            // same table.
            Platform::ForEachJsonField(
                value, [this, depth](std::string_view, const auto& member) { this->Put(member, depth + 1); });
        } else {
            static_assert(HasFields<V>::value,
                          "this type has no JSON form: give it JSON_FIELDS or a JsonAdapter");
        }
    }

    class Reader {
    public:
        // Refers to the image's bytes and list without owning them, so the image must outlive the
        // reader and stay unchanged meanwhile.
        explicit Reader(const PersistentRecordImage& image)
            : _at(image._bytes.data.get()), _end(image._bytes.data.get() + image._bytes.size),
              _held(image._held) {}

        // Both sources are checked, since an unread held copy would leave no bytes behind to show
        // it.
        bool AtEnd() const noexcept { return _at == _end && _nextHeld == _held.size(); }

        // Each branch consumes exactly what Put wrote for the same type. Whatever the record's
        // constructor put in `out` is replaced, including by an empty value.
        template <class V>
        void Take(V& out) {
            using namespace Platform::JsonDetail;
            if constexpr (std::is_same_v<V, Platform::JsonValue> ||
                          (HasAdapter<V>::value && !std::is_trivially_copyable_v<V>)) {
                if (_nextHeld == _held.size()) {
                    Truncated();
                }
                // The list has no type information, so this cast relies on the walk reaching
                // values in the order Put held them. The value is copied, not moved, so the image
                // can be rebuilt again.
                out = *static_cast<const V*>(_held[_nextHeld++].get());
            } else if constexpr (IsRaw<V>) {
                TakeRaw(out);
            } else if constexpr (IsStringLike<V>) {
                const std::size_t count = TakeCount();
                const auto* from = Advance(count);
                out.assign(reinterpret_cast<const char*>(from), count);
            } else if constexpr (IsOptional<V>::value) {
                if (TakeFlag()) {
                    typename V::value_type value{};
                    Take(value);
                    out = std::move(value);
                } else {
                    out.reset();
                }
            } else if constexpr (std::is_same_v<V, Platform::NullableString>) {
                if (TakeFlag()) {
                    std::string text;
                    Take(text);
                    out = std::move(text);
                } else {
                    out = nullptr;
                }
            } else if constexpr (Platform::IsNullableRecord<V>::value) {
                if (TakeFlag()) {
                    auto value = Platform::JsonAccess::Make<typename V::element_type>();
                    Take(value);
                    out = V(std::move(value));
                } else {
                    out = nullptr;
                }
            } else if constexpr (IsPair<V>::value) {
                Take(out.first);
                Take(out.second);
            } else if constexpr (Platform::IsSharedPtr<V>::value) {
                if (TakeFlag()) {
                    using E = std::remove_const_t<typename Platform::IsSharedPtr<V>::Element>;
                    // Built as non-const even for a pointer to const, so that its content can be
                    // filled in before it is handed over.
                    auto fresh = std::make_shared<E>();
                    Take(*fresh);
                    out = std::move(fresh);
                } else {
                    out = nullptr;
                }
            } else if constexpr (IsMap<V>::value) {
                // A constructor may have filled the map with defaults; kept, they would mix with
                // the saved entries.
                out.clear();
                for (std::size_t i = TakeCount(); i > 0; --i) {
                    typename V::key_type key{};
                    Take(key);
                    typename V::mapped_type item{};
                    Take(item);
                    // Entries arrive in the order the original map held them, so the end is the
                    // right place to hint.
                    out.emplace_hint(out.end(), std::move(key), std::move(item));
                }
            } else if constexpr (IsRange<V>::value) {
                out.clear();
                const std::size_t count = TakeCount();
                if constexpr (IsContiguousRaw<V>) {
                    using Item = typename V::value_type;
                    // Dividing avoids an overflow: a count of 2^62 with 4-byte items would
                    // multiply to 0 in 64 bits and pass a size check. It also comes before the
                    // resize, so a wrong count allocates nothing.
                    if (count > static_cast<std::size_t>(_end - _at) / sizeof(Item)) {
                        Truncated();
                    }
                    out.resize(count);
                    if (count > 0) {
                        std::memcpy(static_cast<void*>(out.data()), Advance(count * sizeof(Item)),
                                    count * sizeof(Item));
                    }
                    return;
                }
                if constexpr (requires { out.reserve(count); }) {
                    // Each item takes at least a byte, so a count cannot ask for more than is there.
                    out.reserve(std::min<std::size_t>(count, static_cast<std::size_t>(_end - _at)));
                }
                for (std::size_t i = 0; i < count; ++i) {
                    typename V::value_type item{};
                    Take(item);
                    if constexpr (Platform::JsonDetail::HasPushBack<V>::value) {
                        out.push_back(std::move(item));
                    } else {
                        out.insert(out.end(), std::move(item));
                    }
                }
            } else if constexpr (HasFields<V>::value) {
                Platform::ForEachJsonField(out,
                                           [this](std::string_view, auto& member) { this->Take(member); });
            }
        }

    private:
        [[noreturn]] static void Truncated() {
            throw Platform::JsonSerializationException("A saved record's image ended early.", "");
        }

        const unsigned char* Advance(std::size_t count) {
            // Compares with what is left before moving, so the position cannot pass the end and a
            // failed read leaves it where it was.
            if (count > static_cast<std::size_t>(_end - _at)) {
                Truncated();
            }
            const auto* from = _at;
            _at += count;
            return from;
        }

        template <class V>
        void TakeRaw(V& out) {
            // Values are packed without alignment, so they are copied out rather than read through
            // a typed pointer.
            std::memcpy(static_cast<void*>(&out), Advance(sizeof out), sizeof out);
        }

        bool TakeFlag() {
            bool flag = false;
            TakeRaw(flag);
            return flag;
        }

        std::size_t TakeCount() {
            std::uint64_t count = 0;
            TakeRaw(count);
            return static_cast<std::size_t>(count);
        }

        const unsigned char* _at;
        const unsigned char* _end;
        const std::vector<std::shared_ptr<const void>>& _held;
        std::size_t _nextHeld = 0;
    };

    Bytes _bytes;
    // In the order Put met them. Copies of an image share these values, which works because they
    // are const.
    std::vector<std::shared_ptr<const void>> _held;
};

} // namespace VIDazedize::Managers::LocalSession
