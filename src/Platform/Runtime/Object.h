#pragma once

#include <atomic>
#include <memory>
#include <string>

namespace Platform {

// A small token that outlives its object: anything that must not touch a freed or destroyed object
// (bus listeners, tween targets, delayed calls) keeps the token and checks it first.
struct ObjectLife {
    std::atomic<bool> destroyed{false}; // Destroy was called, or the object is gone
    std::atomic<bool> freed{false};     // the destructor ran

    bool IsDestroyed() const noexcept { return destroyed.load(std::memory_order_acquire); }
    bool IsFreed() const noexcept { return freed.load(std::memory_order_acquire); }
};

// Base of every class the system treats as a reference type.
class Object {
public:
    Object() : _life(std::make_shared<ObjectLife>()) {}
    Object(const Object&) : _life(std::make_shared<ObjectLife>()) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    // The dotted full name of the run-time class.
    virtual std::string TypeName() const;

    const std::shared_ptr<ObjectLife>& Life() const noexcept { return _life; }
    bool IsDestroyed() const noexcept { return _life->IsDestroyed(); }

protected:
    void MarkDestroyed() noexcept { _life->destroyed.store(true, std::memory_order_release); }

private:
    std::shared_ptr<ObjectLife> _life;
};

} // namespace Platform
