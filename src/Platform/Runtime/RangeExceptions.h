/*
 * Reports an argument outside its permitted range, adding the parameter's name to the message text
 * and keeping it separately for ParamName.
 */
#pragma once

#include "Platform/Runtime/Exceptions.h"

#include <string>

namespace Platform {

class ArgumentOutOfRangeException : public ArgumentException {
public:
    ArgumentOutOfRangeException()
        : ArgumentException("Specified argument was out of the range of valid values.") {}
    // A lone string is the parameter's name, not the message.
    explicit ArgumentOutOfRangeException(const std::string& paramName)
        : ArgumentException("Specified argument was out of the range of valid values. (Parameter '" +
                            paramName + "')"),
          _paramName(paramName) {}
    // An empty paramName leaves the message without the suffix.
    ArgumentOutOfRangeException(const std::string& paramName, const std::string& message)
        : ArgumentException(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          _paramName(paramName) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

} // namespace Platform
