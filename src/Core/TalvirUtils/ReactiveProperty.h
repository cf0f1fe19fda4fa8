#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/Value.h"

#include <algorithm>
#include <cmath>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace VIDazedize::Utils::ReactivePropertyDetail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// No object (a null reference or an empty optional): never equal to anything, itself included.
template <class T>
bool IsAbsent(const T& value) {
    if constexpr (std::is_pointer_v<T> || Platform::IsSharedPtr<T>::value) {
        return value == nullptr;
    } else if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else {
        return false;
    }
}

// The type's own equality: numbers by value (NaN equal to NaN, as the managed runtime's Equals has it), a
// shared object by identity unless its class defines ==, and a type without == never equal.
template <class T>
bool AreEqual(const T& current, const T& next) {
    if constexpr (std::is_floating_point_v<T>) {
        return current == next || (std::isnan(current) && std::isnan(next));
    } else if constexpr (Platform::IsSharedPtr<T>::value) {
        using Element = typename Platform::IsSharedPtr<T>::Element;
        if (current == next) {
            return true;
        }
        if constexpr (std::equality_comparable<Element>) {
            return current && next && *current == *next;
        } else {
            return false;
        }
    } else if constexpr (std::equality_comparable<T>) {
        return current == next;
    } else {
        return false;
    }
}

} // namespace VIDazedize::Utils::ReactivePropertyDetail

// A value holder that announces its changes on the event bus and answers a bus request with its value.
// Bound to two keys: a change key, fired with [new value, old value], and a request key, answered with the
// current value. Main thread only, like the bus.
//
// In the global namespace, where the game code names it. Not copyable: the bus holds a handler bound to
// this very holder, which is why the destructor removes it too.
template <class T>
class ReactiveProperty {
public:
    // Stores the initial value silently: no keys are bound yet.
    explicit ReactiveProperty(T value) : _value(std::move(value)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;
    virtual ~ReactiveProperty() { ClearRequestHandler(); }

    const T& Value() const noexcept { return _value; }
    // Stores a changed value and announces it; a value equal to the current one does nothing. Errors of
    // the change key's listeners reach the caller, with the new value already stored.
    void SetValue(T value) {
        if (!VIDazedize::Utils::ReactivePropertyDetail::IsAbsent(_value) &&
            VIDazedize::Utils::ReactivePropertyDetail::AreEqual(_value, value)) {
            return;
        }
        T oldValue = std::move(_value);
        _value = std::move(value);
        NotifyChange(std::move(oldValue));
    }

    // Binds both keys and registers the request handler; nothing is announced.
    void SetReactiveEvents(std::string onValueChangedEvent, std::string onValueRequestedEvent) {
        _valueChangedEvent = std::move(onValueChangedEvent);
        _valueRequestEvent = std::move(onValueRequestedEvent);
        AssignEventRequest();
    }

    // Fires the change key with [current value, oldValue]; owners call it to announce a change made inside
    // the held object, or to force an announcement.
    void NotifyChange(T oldValue) {
        if (_valueChangedEvent.empty()) {
            return;
        }
        Bus().Trigger(_valueChangedEvent, _value, std::move(oldValue));
    }

    // Removes the request handler. The holder still stores and announces values afterwards.
    virtual void Dispose() { ClearRequestHandler(); }

protected:
    void AssignEventRequest() {
        if (_valueRequestEvent.empty()) {
            return;
        }
        Bus().SetRequestListener(_valueRequestEvent, Handler());
        if (std::find(_answeredKeys.begin(), _answeredKeys.end(), _valueRequestEvent) ==
            _answeredKeys.end()) {
            _answeredKeys.push_back(_valueRequestEvent);
        }
    }

private:
    ::Platform::Value GetValue(const ::Platform::ArgsPtr& /*args*/) { return ::Platform::Value(_value); }

    VIDazedize::Managers::RequestHandler Handler() {
        return VIDazedize::Managers::RequestHandler::Bind(this, &ReactiveProperty::GetValue);
    }

    // Every key the handler went to: a holder bound twice leaves no handler behind on the first key.
    void ClearRequestHandler() {
        if (_answeredKeys.empty()) {
            return;
        }
        auto handler = Handler();
        for (const auto& key : _answeredKeys) {
            Bus().ClearRequestListener(key, handler);
        }
        _answeredKeys.clear();
    }

    static VIDazedize::Managers::EventManager& Bus() {
        return VIDazedize::Managers::EventManager::Instance();
    }

    T _value;
    std::string _valueChangedEvent;
    std::string _valueRequestEvent;
    std::vector<std::string> _answeredKeys;
};
