/*
 * Builds an error's text; the pointer overload rethrows to recover a std::exception, then
 * delegates to the other.
 */
#include "Platform/Runtime/Exceptions.h"

#include "Platform/Runtime/TypeNames.h"

#include <typeinfo>

namespace Platform {

std::string DescribeException(const std::exception& error) {
    // typeid of a polymorphic reference yields the dynamic type, not std::exception.
    return TypeNames::FullName(typeid(error)) + ": " + error.what();
}

std::string DescribeException(const std::exception_ptr& error) {
    if (!error) {
        return "(no error)";
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return DescribeException(e);
    } catch (...) {
        return "unknown error";
    }
}

} // namespace Platform
