#pragma once

#include <functional>
#include <utility>

namespace VIDazedize::Utils {

// One object of a Pool and whether it is handed out. Every change of the flag runs the callback for the
// new value with the object: initialisation for true, finalisation for false.
template <class T>
class PoolObject {
public:
    using PoolCallback = std::function<void(T)>;

    // Starts inactive, so a new object passes through the finalisation callback at once.
    PoolObject(T obj, PoolCallback initialization, PoolCallback finalization)
        : _obj(std::move(obj)), _initializationCallback(std::move(initialization)),
          _finalizationCallback(std::move(finalization)) {
        SetIsActive(false);
    }
    PoolObject(const PoolObject&) = delete;
    PoolObject& operator=(const PoolObject&) = delete;

    void UpdateMethods(PoolCallback initialization, PoolCallback finalization) {
        _initializationCallback = std::move(initialization);
        _finalizationCallback = std::move(finalization);
    }

    const T& GetObj() const noexcept { return _obj; }

    bool isActive() const noexcept { return _isActive; }
    // Runs the callback also when the value does not change.
    void SetIsActive(bool value) {
        _isActive = value;
        const auto& callback = value ? _initializationCallback : _finalizationCallback;
        if (callback) {
            // A copy: the callback may replace the pool's callbacks while it runs.
            auto run = callback;
            run(_obj);
        }
    }

private:
    bool _isActive = false;
    T _obj;
    PoolCallback _initializationCallback;
    PoolCallback _finalizationCallback;
};

} // namespace VIDazedize::Utils
