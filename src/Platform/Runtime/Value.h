#pragma once

#include "Platform/Runtime/Object.h"

#include <any>
#include <atomic>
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
    // The longest text kept in place: what a string holds without its own allocation.
    static constexpr std::size_t ShortText = 15;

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
        } else if constexpr (requires { typename D::BoxesAsText; }) {
            Emplace<std::string>(value.Value());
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
        if (!_ops || (_ops->type != &typeid(T) && *_ops->type != typeid(T))) {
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

    // Kept in the buffer.
    template <class T>
    struct InBuffer {
        static T* Get(const Value& value) noexcept {
            return std::launder(reinterpret_cast<T*>(const_cast<unsigned char*>(value._buffer)));
        }
        static const void* GetConst(const Value& value) noexcept { return Get(value); }
        template <class... A>
        static void Make(Value& value, A&&... args) {
            ::new (static_cast<void*>(value._buffer)) T(std::forward<A>(args)...);
            value._ops = &ops;
        }
        static void Copy(Value& to, const Value& from) { Make(to, *Get(from)); }
        static void Move(Value& to, Value& from) noexcept {
            T* source = Get(from);
            ::new (static_cast<void*>(to._buffer)) T(std::move(*source));
            source->~T();
            to._ops = &ops;
            from._ops = nullptr;
        }
        static void Destroy(Value& value) noexcept {
            Get(value)->~T();
            value._ops = nullptr;
        }
        static constexpr Ops ops{&typeid(T), &Copy, &Move, &Destroy, &GetConst};
    };

    // On the heap, shared by the copies: a value is never changed once boxed, so a copy costs a count.
    template <class T>
    struct Shared {
        struct Block {
            template <class... A>
            explicit Block(A&&... args) : value(std::forward<A>(args)...) {}
            std::atomic<long> references{1};
            T value;
        };
        static Block* Get(const Value& value) noexcept {
            return *std::launder(reinterpret_cast<Block* const*>(value._buffer));
        }
        static const void* GetConst(const Value& value) noexcept { return &Get(value)->value; }
        static void Adopt(Value& value, Block* block) noexcept {
            ::new (static_cast<void*>(value._buffer)) Block*(block);
            value._ops = &ops;
        }
        template <class... A>
        static void Make(Value& value, A&&... args) {
            Adopt(value, new Block(std::forward<A>(args)...));
        }
        static void Copy(Value& to, const Value& from) {
            Block* block = Get(from);
            block->references.fetch_add(1, std::memory_order_relaxed);
            Adopt(to, block);
        }
        static void Move(Value& to, Value& from) noexcept {
            Adopt(to, Get(from));
            from._ops = nullptr;
        }
        static void Destroy(Value& value) noexcept {
            Block* block = Get(value);
            value._ops = nullptr;
            if (block->references.fetch_sub(1, std::memory_order_acq_rel) == 1) {
                delete block;
            }
        }
        static constexpr Ops ops{&typeid(T), &Copy, &Move, &Destroy, &GetConst};
    };

    // Where a T is kept; a text is decided by its length (below).
    template <class T>
    using Holder = std::conditional_t<InPlace<T>, InBuffer<T>, Shared<T>>;

    template <class T, class... A>
    void Emplace(A&&... args) {
        if constexpr (std::is_same_v<T, std::string>) {
            // A short text lives in the buffer; a longer one is shared, so copying it through the bus (an
            // asset key answered to every row of a list) allocates nothing.
            std::string text(std::forward<A>(args)...);
            if (text.size() <= ShortText) {
                InBuffer<std::string>::Make(*this, std::move(text));
            } else {
                Shared<std::string>::Make(*this, std::move(text));
            }
        } else {
            Holder<T>::Make(*this, std::forward<A>(args)...);
        }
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
