#pragma once

#include <atomic>
#include <mutex>

namespace VIDazedize::Utils {

// One process-wide instance of a plain class, created on first use from any thread. A subclass keeps its
// constructor private and befriends SimpleSingletonBase<T>, so Instance() is the only way to get one.
template <class T>
class SimpleSingletonBase {
public:
    static T& Instance() {
        T* instance = StaticInstance.load(std::memory_order_acquire);
        if (instance) {
            return *instance;
        }
        std::lock_guard lock(CreationLock);
        instance = StaticInstance.load(std::memory_order_relaxed);
        if (!instance) {
            instance = CreateInstanceOfT();
            StaticInstance.store(instance, std::memory_order_release);
        }
        return *instance;
    }

    static bool HasInstance() noexcept { return StaticInstance.load(std::memory_order_acquire) != nullptr; }

    // Tests only: frees the instance; the next Instance() creates a new one. Nobody may hold it meanwhile.
    static void ResetInstanceForTests() {
        std::lock_guard lock(CreationLock);
        delete StaticInstance.exchange(nullptr);
    }

protected:
    SimpleSingletonBase() = default;
    virtual ~SimpleSingletonBase() = default;
    SimpleSingletonBase(const SimpleSingletonBase&) = delete;
    SimpleSingletonBase& operator=(const SimpleSingletonBase&) = delete;

private:
    static T* CreateInstanceOfT() { return new T(); }

    static inline std::atomic<T*> StaticInstance{nullptr};
    static inline std::mutex CreationLock;
};

} // namespace VIDazedize::Utils
