/*
 * Builds a tags asset around the option list handed in.
 */
#include "Core/TalvirUtils/TagsAsset.h"

#include <utility>

namespace VIDazedize::Utils {

TagsAsset::TagsAsset(std::vector<std::string> options) : _options(std::move(options)) {}

} // namespace VIDazedize::Utils
