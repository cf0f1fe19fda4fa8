#pragma once

#include "Core/Core/GameGlobals/GameGlobalsBase.h"

#include <array>

namespace VIDazedize::Core {

// Tags an enumeration member that the editor tooling hides. A declarative tag: nothing reads it while the
// game runs.
struct EngineEditorIgnoreAttribute {};

// The tagged members (C++ has no attributes on values, so they are listed here).
inline constexpr std::array<const char* const*, 1> EngineEditorIgnoredMembers{
    &GameGlobalsBase::AssetInfoCategory::Default,
};

} // namespace VIDazedize::Core
