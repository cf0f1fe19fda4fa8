#include "Core/TalvirUtils/Extensions.h"

#include <vector>

namespace VIDazedize::Utils {

Platform::ArgsPtr Extensions::GetRemainingArgsAndDispose(const Platform::ArgsPtr& args) {
    std::vector<Platform::Value> rest;
    for (;;) {
        auto element = GetNextArgOrDispose<Platform::Value>(args);
        if (!element.HasValue()) {
            break;
        }
        rest.push_back(std::move(element));
    }
    return std::make_shared<Platform::Args>(std::move(rest));
}

void Extensions::Dispose(const Platform::ArgsPtr& args) {
    if (!args) {
        throw Platform::ArgumentNullException("args");
    }
    args->ReleaseCursor();
}

} // namespace VIDazedize::Utils
