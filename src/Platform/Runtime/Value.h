#pragma once

#include "Platform/Runtime/Object.h"

#include <any>
#include <cstddef>
#include <memory>
#include <new>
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
// their own type; Object references also match their base classes. Values up to the size of a string or a
// function (and every reference) are kept in place, so boxing them allocates nothing; larger ones go to
// the heap.
class Value {
public:
    static constexpr std::size_t InlineSize = 32;
    static constexpr std::size_t InlineAlign = alignof(void*);

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(const char* text) {
        if (text) {
            Emplace<std::string>(text);
        }
    }
    Value(std::string_view text) { Emplace<std::string>(text); }

    template <
        class T, class D = std::decay_t<T>,
        class = std::enable_if_t<!std::is_same_v<D, Value> && !std::is_same_v<D, std::any> &&
                                 !std::is_same_v<D, std::nullptr_t> && !std::is_same_v<D, const char*> &&
                                 !std::is_same_v<D, char*> && !std::is_same_v<D, std::string_view>>>
    Value(T&& value) {
        if constexpr (IsObjectPtr<D>) {
            if (value) {
                Emplace<std::shared_ptr<Object>>(std::forward<T>(value));
            }
        } else if constexpr (IsSharedPtr<D>::value) {
            if (value) {
                Emplace<D>(std::forward<T>(value));
            }
        } else {
            Emplace<D>(std::forward<T>(value));
        }
    }

    Value(const Value& other) {
        if (other._ops) {
            other._ops->copy(*this, other);
        }
    }
    Value(Value&& other) noexcept { TakeFrom(other); }
    Value& operator=(const Value& other) {
        if (this != &other) {
            Value copy(other);
            Reset();
            TakeFrom(copy);
        }
        return *this;
    }
    Value& operator=(Value&& other) noexcept {
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    ~Value() { Reset(); }

    bool HasValue() const noexcept { return _ops != nullptr; }
    explicit operator bool() const noexcept { return HasValue(); }

    // The stored type (shared_ptr<Object> for every Object reference; void for nothing).
    const std::type_info& Type() const noexcept { return _ops ? *_ops->type : typeid(void); }
    // The run-time type's dotted name ("(null)" for nothing); objects report their own class.
    std::string TypeName() const;

    // The type match rule: exact type, or an Object reference whose class derives from the wanted one.
    template <class T>
    bool TryGet(T& out) const {
        if constexpr (std::is_same_v<T, Value>) {
            out = *this;
            return HasValue();
        } else if constexpr (IsObjectPtr<T>) {
            auto* object = Peek<std::shared_ptr<Object>>();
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
            auto* exact = Peek<T>();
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
            auto* object = Peek<std::shared_ptr<Object>>();
            return object && *object && dynamic_cast<typename IsSharedPtr<T>::Element*>(object->get());
        } else {
            return Peek<T>() != nullptr;
        }
    }

    // Pointer to the stored value of exactly type T, or null.
    template <class T>
    const T* Peek() const noexcept {
        if (!_ops || (_ops != &Held<T>::ops && *_ops->type != typeid(T))) {
            return nullptr;
        }
        return static_cast<const T*>(_ops->get(*this));
    }

    // The stored value of exactly type T; std::bad_cast when it holds anything else.
    template <class T>
    const T& As() const {
        if (const T* value = Peek<T>()) {
            return *value;
        }
        throw std::bad_cast();
    }

private:
    struct Ops {
        const std::type_info* type;
        void (*copy)(Value& to, const Value& from);
        // Leaves from empty.
        void (*move)(Value& to, Value& from) noexcept;
        void (*destroy)(Value& value) noexcept;
        const void* (*get)(const Value& value) noexcept;
    };

    template <class T>
    static constexpr bool InPlace = sizeof(T) <= InlineSize &&
                                    alignof(T) <= InlineAlign&& std::is_nothrow_move_constructible_v<T>;

    template <class T>
    struct Held {
        static T* Get(Value& value) noexcept {
            if constexpr (InPlace<T>) {
                return std::launder(reinterpret_cast<T*>(value._buffer));
            } else {
                return *std::launder(reinterpret_cast<T**>(value._buffer));
            }
        }
        static const void* GetConst(const Value& value) noexcept { return Get(const_cast<Value&>(value)); }
        template <class... A>
        static void Make(Value& value, A&&... args) {
            if constexpr (InPlace<T>) {
                ::new (static_cast<void*>(value._buffer)) T(std::forward<A>(args)...);
            } else {
                ::new (static_cast<void*>(value._buffer)) T*(new T(std::forward<A>(args)...));
            }
            value._ops = &ops;
        }
        static void Copy(Value& to, const Value& from) { Make(to, *Get(const_cast<Value&>(from))); }
        static void Move(Value& to, Value& from) noexcept {
            if constexpr (InPlace<T>) {
                T* source = Get(from);
                ::new (static_cast<void*>(to._buffer)) T(std::move(*source));
                source->~T();
            } else {
                ::new (static_cast<void*>(to._buffer)) T*(Get(from));
            }
            to._ops = &ops;
            from._ops = nullptr;
        }
        static void Destroy(Value& value) noexcept {
            if constexpr (InPlace<T>) {
                Get(value)->~T();
            } else {
                delete Get(value);
            }
            value._ops = nullptr;
        }
        static constexpr Ops ops{&typeid(T), &Copy, &Move, &Destroy, &GetConst};
    };

    template <class T, class... A>
    void Emplace(A&&... args) {
        Held<T>::Make(*this, std::forward<A>(args)...);
    }
    void Reset() noexcept {
        if (_ops) {
            _ops->destroy(*this);
        }
    }
    void TakeFrom(Value& other) noexcept {
        if (other._ops) {
            other._ops->move(*this, other);
        }
    }

    alignas(InlineAlign) unsigned char _buffer[InlineSize];
    const Ops* _ops = nullptr;
};

} // namespace Platform
