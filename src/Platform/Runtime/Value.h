#pragma once

#include "Platform/Runtime/Object.h"

#include <any>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Platform {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Element = T;
};

// A shared pointer to an Object-derived class: such values travel as shared_ptr<Object> so that a reader
// asking for a base class receives them.
template <class T>
constexpr bool IsObjectPtr = [] {
    if constexpr (IsSharedPtr<T>::value) {
        return std::is_base_of_v<Object, typename IsSharedPtr<T>::Element> &&
               !std::is_const_v<typename IsSharedPtr<T>::Element>;
    } else {
        return false;
    }
}();

// An untyped value: nothing, a value of a value type, or a reference. Values of value types match only
// their own type; Object references also match their base classes.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : _value(text ? std::any(std::string(text)) : std::any()) {}
    Value(std::string_view text) : _value(std::string(text)) {}

    template <
        class T, class D = std::decay_t<T>,
        class = std::enable_if_t<!std::is_same_v<D, Value> && !std::is_same_v<D, std::any> &&
                                 !std::is_same_v<D, std::nullptr_t> && !std::is_same_v<D, const char*> &&
                                 !std::is_same_v<D, char*> && !std::is_same_v<D, std::string_view>>>
    Value(T&& value) {
        if constexpr (IsObjectPtr<D>) {
            if (value) {
                _value = std::shared_ptr<Object>(std::forward<T>(value));
            }
        } else if constexpr (IsSharedPtr<D>::value) {
            if (value) {
                _value = D(std::forward<T>(value));
            }
        } else {
            _value = D(std::forward<T>(value));
        }
    }

    bool HasValue() const noexcept { return _value.has_value(); }
    explicit operator bool() const noexcept { return HasValue(); }

    // The stored type (shared_ptr<Object> for every Object reference).
    const std::type_info& Type() const noexcept { return _value.type(); }
    // The run-time type's dotted name ("(null)" for nothing); objects report their own class.
    std::string TypeName() const;

    // The type match rule: exact type, or an Object reference whose class derives from the wanted one.
    template <class T>
    bool TryGet(T& out) const {
        if constexpr (std::is_same_v<T, Value>) {
            out = *this;
            return HasValue();
        } else if constexpr (IsObjectPtr<T>) {
            auto* object = std::any_cast<std::shared_ptr<Object>>(&_value);
            if (!object || !*object) {
                return false;
            }
            auto cast = std::dynamic_pointer_cast<typename IsSharedPtr<T>::Element>(*object);
            if (!cast) {
                return false;
            }
            out = std::move(cast);
            return true;
        } else {
            auto* exact = std::any_cast<T>(&_value);
            if (!exact) {
                return false;
            }
            out = *exact;
            return true;
        }
    }

    template <class T>
    bool Is() const {
        if constexpr (std::is_same_v<T, Value>) {
            return HasValue();
        } else if constexpr (IsObjectPtr<T>) {
            auto* object = std::any_cast<std::shared_ptr<Object>>(&_value);
            return object && *object && dynamic_cast<typename IsSharedPtr<T>::Element*>(object->get());
        } else {
            return std::any_cast<T>(&_value) != nullptr;
        }
    }

    // Pointer to the stored value of exactly type T, or null.
    template <class T>
    const T* Peek() const noexcept {
        return std::any_cast<T>(&_value);
    }

    const std::any& Raw() const noexcept { return _value; }

private:
    std::any _value;
};

} // namespace Platform
