#pragma once

namespace VIDazedize::Utils {

// Marks a field that content tooling shows without letting it be edited. Changes nothing at run time.
struct ReadOnlyAttribute {};

} // namespace VIDazedize::Utils
