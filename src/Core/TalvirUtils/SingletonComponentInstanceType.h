#pragma once

#include "Platform/Scene/Component.h"

namespace VIDazedize::Utils {

// The non-generic base of the single-instance scene components.
class SingletonComponentInstanceType : public Platform::Component {
public:
    bool IsInitialized() const noexcept { return _isInitialized; }
    // Throws InvalidOperationException "Instance already initialized." when called twice.
    void InitializeSingleton();

protected:
    virtual void CustomInitializeSingleton() {}

private:
    bool _isInitialized = false;
};

} // namespace VIDazedize::Utils
