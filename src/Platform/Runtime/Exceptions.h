#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Platform {

// The managed runtime's error kinds that the system raises and catches by type.
class SystemException : public std::runtime_error {
public:
    explicit SystemException(const std::string& message) : std::runtime_error(message) {}
};

class OperationCanceledException : public SystemException {
public:
    OperationCanceledException() : SystemException("The operation was canceled.") {}
    explicit OperationCanceledException(const std::string& message) : SystemException(message) {}
};

class TimeoutException : public SystemException {
public:
    TimeoutException() : SystemException("The operation has timed out.") {}
    explicit TimeoutException(const std::string& message) : SystemException(message) {}
};

class InvalidOperationException : public SystemException {
public:
    explicit InvalidOperationException(const std::string& message) : SystemException(message) {}
};

class ArgumentException : public SystemException {
public:
    explicit ArgumentException(const std::string& message) : SystemException(message) {}
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(const std::string& paramName)
        : ArgumentException("Value cannot be null. (Parameter '" + paramName + "')"), _paramName(paramName) {}
    const std::string& ParamName() const noexcept { return _paramName; }

private:
    std::string _paramName;
};

// Raised where a value was required and nothing was found (an unboxed null).
class NullReferenceException : public SystemException {
public:
    NullReferenceException() : SystemException("Object reference not set to an instance of an object.") {}
    explicit NullReferenceException(const std::string& message) : SystemException(message) {}
};

// "Type: message" of an error, the text an exception record carries.
std::string DescribeException(const std::exception_ptr& error);
std::string DescribeException(const std::exception& error);

} // namespace Platform
