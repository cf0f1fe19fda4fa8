#pragma once

#include "Platform/Runtime/ScriptableObject.h"

#include <string>
#include <vector>

namespace VIDazedize::Utils {

// A settings asset holding a list of tag options that content fields pick their values from.
class TagsAsset : public Platform::ScriptableObject {
public:
    explicit TagsAsset(std::vector<std::string> options = {});

    const std::vector<std::string>& Options() const noexcept { return _options; }

private:
    std::vector<std::string> _options;
};

} // namespace VIDazedize::Utils
