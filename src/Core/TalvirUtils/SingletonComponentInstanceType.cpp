/*
 * Lets a singleton's setup hook complete only once per object.
 */
#include "Core/TalvirUtils/SingletonComponentInstanceType.h"

#include "Platform/Runtime/Exceptions.h"

namespace VIDazedize::Utils {

void SingletonComponentInstanceType::InitializeSingleton() {
    if (_isInitialized) {
        throw Platform::InvalidOperationException("Instance already initialized.");
    }
    CustomInitializeSingleton();
    // Set last, so a hook that throws leaves the flag false.
    _isInitialized = true;
}

} // namespace VIDazedize::Utils
