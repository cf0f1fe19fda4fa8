#pragma once

namespace VIDazedize::Utils {

// Marks a dictionary field keyed by sorting layer, which content tooling shows with the layers' names.
// Changes nothing at run time.
struct SortingLayerDictionaryAttribute {};

} // namespace VIDazedize::Utils
