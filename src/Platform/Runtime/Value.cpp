/*
 * Gives a boxed value's readable type name, asking a held Object for its own class instead of the
 * pointer's.
 */
#include "Platform/Runtime/Value.h"

#include "Platform/Runtime/TypeNames.h"

namespace Platform {

std::string Value::TypeName() const {
    if (!HasValue()) {
        return "(null)";
    }
    if (auto* object = Peek<std::shared_ptr<Object>>(); object && *object) {
        return (*object)->TypeName();
    }
    return TypeNames::FullName(Type());
}

} // namespace Platform
