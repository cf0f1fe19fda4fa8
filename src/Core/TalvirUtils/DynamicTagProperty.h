#pragma once

#include <string>
#include <utility>
#include <vector>

namespace VIDazedize::Utils {

// Describes a text field whose value is one of the options of a tags asset class: content tooling reads
// it to offer the options; nothing at run time acts on it.
struct DynamicTagProperty {
    explicit DynamicTagProperty(std::string classType) : classType(std::move(classType)) {}

    std::string classType;                // the name of the tags asset class whose options apply
    std::vector<std::string> optionsList; // filled by the tooling
};

} // namespace VIDazedize::Utils
