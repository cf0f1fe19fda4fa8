#pragma once

#include "Platform/Json/JsonSerializer.h"

namespace VIDazedize::Utils {

// Leaves false booleans and empty collections out of the output; text members are always written. Reading
// is not affected. Nothing installs it by default: a caller puts it into the settings it passes.
class LocalDefaultContractResolver : public Platform::JsonContractResolver {
public:
    bool ShouldWrite(Platform::JsonMemberKind kind, std::string_view name,
                     const Platform::JsonValue& value) const override;
};

} // namespace VIDazedize::Utils
