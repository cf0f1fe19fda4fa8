#pragma once

#include "Platform/Runtime/Exceptions.h"

#include <string>

namespace Platform {

// The managed runtime's arithmetic and text-conversion errors, raised by the value types.
class ArithmeticException : public SystemException {
public:
    ArithmeticException() : SystemException("Overflow or underflow in the arithmetic operation.") {}
    explicit ArithmeticException(const std::string& message) : SystemException(message) {}
};

class OverflowException : public ArithmeticException {
public:
    OverflowException() : ArithmeticException("Arithmetic operation resulted in an overflow.") {}
    explicit OverflowException(const std::string& message) : ArithmeticException(message) {}
};

class DivideByZeroException : public ArithmeticException {
public:
    DivideByZeroException() : ArithmeticException("Attempted to divide by zero.") {}
    explicit DivideByZeroException(const std::string& message) : ArithmeticException(message) {}
};

// Text that does not have the shape a parser or a format string needs.
class FormatException : public SystemException {
public:
    FormatException() : SystemException("Input string was not in a correct format.") {}
    explicit FormatException(const std::string& message) : SystemException(message) {}
};

} // namespace Platform
