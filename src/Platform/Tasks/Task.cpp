/*
 * Forwards a detached task's error to the console, outside the header templates.
 */
#include "Platform/Tasks/Task.h"

#include "Platform/Console/Console.h"

namespace Platform::Detail {

void LogDetachedFailure(const std::exception_ptr& error) {
    Console::LogException(error);
}

} // namespace Platform::Detail
