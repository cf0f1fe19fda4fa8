#pragma once

#include "Platform/Runtime/RangeExceptions.h"

#include <cstddef>
#include <iterator>
#include <ranges>
#include <utility>
#include <vector>

namespace TGDataAccess::Helper {

// The batches of a source, made as they are asked for: each holds `size` elements in source order, the last
// the rest. Each begin() starts a new pass over the source.
template <std::ranges::input_range R>
class BatchView {
public:
    using Batch = std::vector<std::ranges::range_value_t<R>>;

    BatchView(R source, std::size_t size) : _source(std::move(source)), _size(size) {}

    class Iterator {
    public:
        using value_type = Batch;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(std::ranges::iterator_t<R> it, std::ranges::sentinel_t<R> end, std::size_t size)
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

    private:
        void Fill() {
            _batch = Batch();
            _batch.reserve(_size);
            while (_batch.size() < _size && _it != _end) {
                _batch.push_back(*_it);
                ++_it;
            }
        }

        std::ranges::iterator_t<R> _it{};
        std::ranges::sentinel_t<R> _end{};
        std::size_t _size = 0;
        Batch _batch;
    };

    Iterator begin() { return Iterator(std::ranges::begin(_source), std::ranges::end(_source), _size); }
    std::default_sentinel_t end() const { return {}; }

private:
    R _source;
    std::size_t _size;
};

struct IEnumerableExtensions {
    // ArgumentOutOfRangeException for a size below 1.
    template <std::ranges::viewable_range S>
    static auto Batch(S&& source, int size) {
        if (size < 1) {
            throw ::Platform::ArgumentOutOfRangeException("size");
        }
        return BatchView<std::views::all_t<S>>(std::views::all(std::forward<S>(source)),
                                               static_cast<std::size_t>(size));
    }
};

} // namespace TGDataAccess::Helper
