#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace Platform {

// A nested record that may be null, held by value: copying the holder copies the record, so two records
// never share (and never change through) one nested record. It reads like a pointer: test it, reach
// through it with -> and *, compare it with nullptr. T may still be incomplete where the holder is declared.
template <class T>
class NullableRecord {
public:
    using element_type = T;

    NullableRecord() = default;
    NullableRecord(std::nullptr_t) noexcept {}
    NullableRecord(T value) : _value(std::make_unique<T>(std::move(value))) {}

    NullableRecord(const NullableRecord& other)
        : _value(other._value ? std::make_unique<T>(*other._value) : nullptr) {}
    NullableRecord(NullableRecord&&) noexcept = default;
    NullableRecord& operator=(const NullableRecord& other) {
        if (this != &other) {
            _value = other._value ? std::make_unique<T>(*other._value) : nullptr;
        }
        return *this;
    }
    NullableRecord& operator=(NullableRecord&&) noexcept = default;
    NullableRecord& operator=(std::nullptr_t) noexcept {
        _value.reset();
        return *this;
    }
    ~NullableRecord() = default;

    // A new record made from the arguments replaces the held one.
    template <class... Args>
    T& emplace(Args&&... args) {
        _value = std::make_unique<T>(std::forward<Args>(args)...);
        return *_value;
    }
    void reset() noexcept { _value.reset(); }

    T* get() noexcept { return _value.get(); }
    const T* get() const noexcept { return _value.get(); }
    T* operator->() noexcept { return _value.get(); }
    const T* operator->() const noexcept { return _value.get(); }
    T& operator*() noexcept { return *_value; }
    const T& operator*() const noexcept { return *_value; }
    explicit operator bool() const noexcept { return static_cast<bool>(_value); }

    friend bool operator==(const NullableRecord& holder, std::nullptr_t) noexcept { return !holder._value; }

private:
    std::unique_ptr<T> _value;
};

template <class T>
struct IsNullableRecord : std::false_type {};
template <class T>
struct IsNullableRecord<NullableRecord<T>> : std::true_type {};

} // namespace Platform
