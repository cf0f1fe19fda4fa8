#pragma once

#include "Platform/Tasks/CancellationToken.h"
#include "Platform/Tasks/Task.h"

#include <string>

namespace Platform {

// The stand-in for the engine's asynchronous loading of addressable templates: a load by address
// completes on a later frame, as a real asset load would, never inside the call. Templates are the
// builders registered in Templates; once loaded, Templates::Instantiate makes instances of them.
class TemplateLoader {
public:
    // Completes on the next frame: true when a template is registered under the address by then, false
    // when none is. A cancelled token ends the load as cancelled (OperationCanceledException) at that frame;
    // so does the loop's shutdown. Main thread only.
    static Task<bool> LoadAsync(std::string address, CancellationToken token = {});
};

} // namespace Platform
