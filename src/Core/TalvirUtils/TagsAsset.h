#pragma once

#include "Platform/Runtime/ScriptableObject.h"

#include <string>
#include <vector>

namespace VIDazedize::Utils {

// A settings asset holding a list of tag options that content fields pick their values from.
class TagsAsset : public Platform::ScriptableObject {
public:
    // Cleared whenever any tags asset is validated after an edit, so content tooling knows to read the
    // options again; nothing at run time reads it. Main thread, like the tooling.
    static inline bool Valid = false;

    explicit TagsAsset(std::vector<std::string> options = {});

    const std::vector<std::string>& Options() const noexcept { return _options; }

    // Called by content tooling after the asset was edited.
    virtual void OnValidate() { Valid = false; }

private:
    std::vector<std::string> _options;
};

} // namespace VIDazedize::Utils
