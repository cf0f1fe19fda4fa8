#pragma once

#include "Core/TalvirUtils/Pool/PoolObject.h"
#include "Platform/Runtime/Object.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace VIDazedize::Utils {

// A pool of objects of one type made by a factory: handed out first in, first out, put back at the end,
// never destroyed or trimmed. A dynamic pool makes a new object when none is waiting; a fixed one then
// answers none (T's empty value). Main thread only.
template <class T>
class Pool : public Platform::Object {
public:
    using CallbackFactory = std::function<T()>;
    using PoolCallback = typename PoolObject<T>::PoolCallback;
    using Entry = std::shared_ptr<PoolObject<T>>;

    Pool(int initialStock, CallbackFactory factoryMethod, PoolCallback initialize = {},
         PoolCallback finalize = {}, bool isDinamic = true)
        : _isDinamic(isDinamic) {
        UpdateMethods(std::move(factoryMethod), std::move(initialize), std::move(finalize));
        // A negative stock makes nothing, and the count says so.
        _count = std::max(initialStock, 0);
        for (int i = 0; i < initialStock; ++i) {
            _inactivePoolList.push_back(MakeEntry());
        }
    }

    // Replaces the factory and both callbacks (an empty callback clears it) and gives the callbacks to
    // every entry, those handed out first.
    void UpdateMethods(CallbackFactory factoryMethod, PoolCallback initialize = {},
                       PoolCallback finalize = {}) {
        _factoryMethod = std::move(factoryMethod);
        _init = std::move(initialize);
        _finalize = std::move(finalize);
        for (const auto& entry : _activePoolList) {
            entry->UpdateMethods(_init, _finalize);
        }
        for (const auto& entry : _inactivePoolList) {
            entry->UpdateMethods(_init, _finalize);
        }
    }

    // The next object, or T's empty value when none is waiting and the pool may not grow.
    T GetObjectFromPool() {
        auto entry = GetPoolObject();
        return entry ? entry->GetObj() : T{};
    }

    // The next entry, or null when none is waiting and the pool may not grow.
    Entry GetPoolObject() {
        Entry entry;
        if (!_inactivePoolList.empty()) {
            entry = _inactivePoolList.front();
            _inactivePoolList.erase(_inactivePoolList.begin());
        } else if (_isDinamic) {
            entry = MakeEntry();
            ++_count;
        } else {
            return nullptr;
        }
        entry->SetIsActive(true);
        _activePoolList.push_back(entry);
        return entry;
    }

    // Puts back the first handed-out entry holding an object equal to obj; other objects are ignored.
    void DisablePoolObject(const T& obj) {
        auto it = std::find_if(_activePoolList.begin(), _activePoolList.end(),
                               [&obj](const Entry& entry) { return entry->GetObj() == obj; });
        if (it == _activePoolList.end()) {
            return;
        }
        Entry entry = *it;
        entry->SetIsActive(false);
        // Found again: the callback may have changed the list.
        auto still = std::find(_activePoolList.begin(), _activePoolList.end(), entry);
        if (still != _activePoolList.end()) {
            _activePoolList.erase(still);
            _inactivePoolList.push_back(entry);
        }
    }
    void DisablePoolObject(const Entry& entry) {
        // Held here: the argument may be an element of the list that changes below.
        if (auto held = entry) {
            DisablePoolObject(held->GetObj());
        }
    }

    // Moves the entry to the list the flag names when it is in the other one, then sets its flag (its
    // callback runs even when nothing moved).
    void SetObjectState(const Entry& entry, bool isActive) {
        if (!entry) {
            return;
        }
        auto waiting = std::find(_inactivePoolList.begin(), _inactivePoolList.end(), entry);
        auto handedOut = std::find(_activePoolList.begin(), _activePoolList.end(), entry);
        if (waiting != _inactivePoolList.end() && isActive) {
            _inactivePoolList.erase(waiting);
            _activePoolList.push_back(entry);
        } else if (handedOut != _activePoolList.end() && !isActive) {
            _activePoolList.erase(handedOut);
            _inactivePoolList.push_back(entry);
        }
        entry->SetIsActive(isActive);
    }

    // The pool's own lists, in hand-out order and in waiting order.
    std::vector<Entry>& GetActivePoolObjects() noexcept { return _activePoolList; }
    std::vector<Entry>& GetInactivePoolObjects() noexcept { return _inactivePoolList; }

    // How many objects the pool has made; it never decreases.
    int Count() const noexcept { return _count; }

    // Free for the pool's user; the pool never reads it.
    float TemplateHeight = 0.0f;

private:
    Entry MakeEntry() { return std::make_shared<PoolObject<T>>(_factoryMethod(), _init, _finalize); }

    std::vector<Entry> _activePoolList;
    std::vector<Entry> _inactivePoolList;
    int _count = 0;
    bool _isDinamic = true;
    PoolCallback _init;
    PoolCallback _finalize;
    CallbackFactory _factoryMethod;
};

} // namespace VIDazedize::Utils
