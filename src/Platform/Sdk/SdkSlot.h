#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace Platform {

// The one instance of an outside-SDK interface that the game uses: the one set, else a `Local` stand-in
// made on first use. Thread-safe; what it hands out stays alive while a caller holds it.
template <class Sdk, class Local>
class SdkSlot {
public:
    static std::shared_ptr<Sdk> Get() {
        std::lock_guard lock(Lock());
        if (!Slot()) {
            Slot() = std::make_shared<Local>();
        }
        return Slot();
    }
    static void Set(std::shared_ptr<Sdk> sdk) {
        std::lock_guard lock(Lock());
        Slot() = std::move(sdk);
    }

private:
    static std::mutex& Lock() {
        static std::mutex lock;
        return lock;
    }
    static std::shared_ptr<Sdk>& Slot() {
        static std::shared_ptr<Sdk> sdk;
        return sdk;
    }
};

} // namespace Platform
