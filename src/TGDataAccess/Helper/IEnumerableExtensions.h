#pragma once

#include "Platform/Runtime/RangeExceptions.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace TGDataAccess::Helper {

// The batches of a source, made as they are asked for: each holds `size` elements in source order, the last
// the rest. Each begin() starts a new pass over the source. A source given as an lvalue is referred to, not
// copied. Written without the standard range adaptors, which clang 14 cannot read in libstdc++ 12.
template <class S>
class BatchView {
    using Source = std::remove_cvref_t<S>;
    using Stored = std::conditional_t<std::is_lvalue_reference_v<S>, Source*, Source>;
    using SourceIterator = decltype(std::begin(std::declval<Source&>()));
    using SourceEnd = decltype(std::end(std::declval<Source&>()));

public:
    using Batch = std::vector<std::remove_cvref_t<decltype(*std::declval<SourceIterator&>())>>;

    BatchView(S&& source, std::size_t size) : _source(Store(std::forward<S>(source))), _size(size) {}

    class Iterator {
    public:
        using value_type = Batch;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(SourceIterator it, SourceEnd end, std::size_t size)
            : _it(std::move(it)), _end(std::move(end)), _size(size) {
            Fill();
        }

        const Batch& operator*() const { return _batch; }
        const Batch* operator->() const { return &_batch; }
        Iterator& operator++() {
            Fill();
            return *this;
        }
        void operator++(int) { ++*this; }
        friend bool operator==(const Iterator& it, std::default_sentinel_t) { return it._batch.empty(); }
        friend bool operator!=(const Iterator& it, std::default_sentinel_t end) { return !(it == end); }

    private:
        void Fill() {
            _batch = Batch();
            _batch.reserve(_size);
            while (_batch.size() < _size && _it != _end) {
                _batch.push_back(*_it);
                ++_it;
            }
        }

        SourceIterator _it{};
        SourceEnd _end{};
        std::size_t _size = 0;
        Batch _batch;
    };

    Iterator begin() { return Iterator(std::begin(Get()), std::end(Get()), _size); }
    std::default_sentinel_t end() const { return {}; }

private:
    static Stored Store(S&& source) {
        if constexpr (std::is_lvalue_reference_v<S>) {
            return std::addressof(source);
        } else {
            return Source(std::move(source));
        }
    }
    Source& Get() {
        if constexpr (std::is_lvalue_reference_v<S>) {
            return *_source;
        } else {
            return _source;
        }
    }

    Stored _source;
    std::size_t _size;
};

struct IEnumerableExtensions {
    // ArgumentOutOfRangeException for a size below 1.
    template <class S>
    static auto Batch(S&& source, int size) {
        if (size < 1) {
            throw ::Platform::ArgumentOutOfRangeException("size");
        }
        return BatchView<S>(std::forward<S>(source), static_cast<std::size_t>(size));
    }
};

} // namespace TGDataAccess::Helper
