#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Platform {

// A map that keeps its entries in the order they were first inserted, as a JSON object read into a
// dictionary keeps its members' order: written back, the members come out as they came in. Lookups are
// linear, for the few entries such objects hold.
template <class K, class V>
class OrderedMap {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) {
            insert_or_assign(entry.first, entry.second);
        }
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    void clear() { _entries.clear(); }

    iterator find(const K& key) {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
    }
    bool contains(const K& key) const { return find(key) != end(); }
    size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    V& at(const K& key) {
        auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("OrderedMap::at");
        }
        return it->second;
    }
    const V& at(const K& key) const {
        auto it = find(key);
        if (it == end()) {
            throw std::out_of_range("OrderedMap::at");
        }
        return it->second;
    }
    V& operator[](const K& key) {
        auto it = find(key);
        if (it == end()) {
            _entries.emplace_back(key, V{});
            return _entries.back().second;
        }
        return it->second;
    }

    // A key already there keeps its place and takes the new value.
    template <class M>
    std::pair<iterator, bool> insert_or_assign(K key, M&& value) {
        auto it = find(key);
        if (it != end()) {
            it->second = std::forward<M>(value);
            return {it, false};
        }
        _entries.emplace_back(std::move(key), std::forward<M>(value));
        return {std::prev(end()), true};
    }
    size_t erase(const K& key) {
        auto it = find(key);
        if (it == end()) {
            return 0;
        }
        _entries.erase(it);
        return 1;
    }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._entries == b._entries; }

private:
    std::vector<value_type> _entries;
};

} // namespace Platform
