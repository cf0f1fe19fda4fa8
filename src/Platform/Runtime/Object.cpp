#include "Platform/Runtime/Object.h"

#include "Platform/Runtime/TypeNames.h"

#include <typeinfo>

namespace Platform {

Object::~Object() {
    _life->destroyed.store(true, std::memory_order_release);
    _life->freed.store(true, std::memory_order_release);
}

std::string Object::TypeName() const {
    return TypeNames::FullName(typeid(*this));
}

} // namespace Platform
