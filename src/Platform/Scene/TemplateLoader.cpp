/*
 * Answers a load by waiting one frame and then asking the Templates registry whether the address
 * has a builder.
 */
#include "Platform/Scene/TemplateLoader.h"

#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/Awaitables.h"

namespace Platform {

Task<bool> TemplateLoader::LoadAsync(std::string address, CancellationToken token) {
    auto frame = NextFrame(token);
    co_await frame;
    token.ThrowIfCancellationRequested();
    co_return Templates::Has(address);
}

} // namespace Platform
