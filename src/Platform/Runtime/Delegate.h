#pragma once

#include "Platform/Runtime/Object.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace Platform {

// Who a delegate belongs to and which operation it runs. Two delegates with the same identity are equal,
// so a freshly bound delegate removes the one registered earlier. An `Object` owner is told apart by its
// life token, not only by its address: a new object at a freed one's address is another owner. The identity
// holds the token, so the token's own address stays taken while the identity exists.
struct DelegateIdentity {
    const void* owner = nullptr;
    std::shared_ptr<ObjectLife> life; // null when the owner is not an Object
    std::array<std::uintptr_t, 2> operation{};
    const std::type_info* operationType = nullptr;

    bool operator==(const DelegateIdentity& other) const noexcept {
        if (owner != other.owner || life != other.life || operation != other.operation) {
            return false;
        }
        if (operationType == other.operationType) {
            return true;
        }
        return operationType && other.operationType && *operationType == *other.operationType;
    }

    // An identity no other delegate has; copies of the delegate share it.
    static DelegateIdentity Unique() noexcept;
    // A named operation of an owner, for lambdas.
    static DelegateIdentity Named(const void* owner, std::shared_ptr<ObjectLife> life,
                                  std::string_view operation) noexcept;
    template <class M>
    static DelegateIdentity Member(const void* owner, std::shared_ptr<ObjectLife> life, M method) noexcept {
        static_assert(sizeof(M) <= sizeof(std::array<std::uintptr_t, 2>), "member pointer too large");
        DelegateIdentity id;
        id.owner = owner;
        id.life = std::move(life);
        std::memcpy(id.operation.data(), &method, sizeof(M));
        id.operationType = &typeid(M);
        return id;
    }
};

template <class Signature>
class Delegate;

// A callable with an identity (owner + operation) and the owner's life token.
template <class R, class... A>
class Delegate<R(A...)> {
public:
    Delegate() = default;

    // An anonymous delegate: its identity is unique, shared only by its copies.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, A...>>>
    Delegate(F&& fn) : _fn(std::forward<F>(fn)), _id(DelegateIdentity::Unique()) {}

    // A lambda with an explicit identity: owner + operation name.
    template <class Owner, class F>
    Delegate(Owner* owner, std::string_view operation, F&& fn)
        : _fn(std::forward<F>(fn)), _id(DelegateIdentity::Named(owner, LifeOf(owner), operation)) {}

    // A member function of an owner.
    template <class C, class M>
    static Delegate Bind(C* owner, M method) {
        static_assert(std::is_member_function_pointer_v<M>, "Bind takes a member function");
        Delegate d;
        d._fn = [owner, method](A... args) -> R {
            return std::invoke(method, owner, std::forward<A>(args)...);
        };
        d._id = DelegateIdentity::Member(static_cast<const void*>(owner), LifeOf(owner), method);
        return d;
    }

    explicit operator bool() const noexcept { return static_cast<bool>(_fn); }
    bool operator==(const Delegate& other) const noexcept { return _id == other._id; }

    R operator()(A... args) const { return _fn(std::forward<A>(args)...); }

    const DelegateIdentity& Identity() const noexcept { return _id; }
    // True when the owner is a destroyed scene object or component, or is gone.
    bool IsOwnerDestroyed() const noexcept { return _id.life && _id.life->IsDestroyed(); }
    bool IsOwnerFreed() const noexcept { return _id.life && _id.life->IsFreed(); }

private:
    template <class Owner>
    static std::shared_ptr<ObjectLife> LifeOf(Owner* owner) {
        if constexpr (std::is_base_of_v<Object, std::remove_cv_t<Owner>>) {
            return owner ? owner->Life() : nullptr;
        } else {
            return nullptr;
        }
    }

    std::function<R(A...)> _fn;
    DelegateIdentity _id;
};

} // namespace Platform
