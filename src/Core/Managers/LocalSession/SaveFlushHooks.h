#pragma once

#include "Platform/Runtime/Object.h"

#include <functional>
#include <memory>

namespace VIDazedize::Managers::LocalSession {

// Runs a flush when the application pauses, loses focus or quits: after those moments no further frame
// may come, so a save left for the next frame would be lost.
class SaveFlushHooks {
public:
    SaveFlushHooks() = default;
    SaveFlushHooks(const SaveFlushHooks&) = delete;
    SaveFlushHooks& operator=(const SaveFlushHooks&) = delete;
    ~SaveFlushHooks() { Stop(); }

    // Subscribes to the running application's notifications; the owner's life ends the subscriptions too.
    void Start(const Platform::Object* owner, std::function<void()> flush);
    // The owner's own flush, for as long as the owner lives.
    template <class M>
    void Start(const std::shared_ptr<M>& owner, void (M::*flush)()) {
        Start(owner.get(), [weak = std::weak_ptr<M>(owner), flush] {
            if (auto alive = weak.lock()) {
                ((*alive).*flush)();
            }
        });
    }
    void Stop();

private:
    const Platform::Object* _owner = nullptr;
    bool _started = false;
};

} // namespace VIDazedize::Managers::LocalSession
