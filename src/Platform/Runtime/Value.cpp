#include "Platform/Runtime/Value.h"

#include "Platform/Runtime/TypeNames.h"

namespace Platform {

std::string Value::TypeName() const {
    if (!_value.has_value()) {
        return "(null)";
    }
    if (auto* object = std::any_cast<std::shared_ptr<Object>>(&_value); object && *object) {
        return (*object)->TypeName();
    }
    return TypeNames::FullName(_value.type());
}

} // namespace Platform
