#pragma once

#include <any>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace TGDataAccess::Helper {

enum class LogLevel { Trace = 0, Debug = 1, Information = 2, Warning = 3, Error = 4, Critical = 5, None = 6 };

struct EventId {
    int Id = 0;
    std::string Name;
};

// The standard logger interface: a state and an exception turned into text by the caller's formatter.
class ILogger {
public:
    using Formatter =
        std::function<std::optional<std::string>(const std::any& state, std::exception_ptr error)>;
    // What BeginScope gives; dropping it ends the scope.
    struct Scope {
        virtual ~Scope() = default;
    };

    virtual ~ILogger() = default;
    virtual void Log(LogLevel level, EventId eventId, const std::any& state, std::exception_ptr error,
                     const Formatter& formatter) = 0;
    virtual bool IsEnabled(LogLevel level) const = 0;
    virtual std::unique_ptr<Scope> BeginScope(const std::any& state) = 0;
};

// A logger of category T that writes each message as one line, without level, event or category.
template <class T>
class ConsoleLogger final : public ILogger {
public:
    ConsoleLogger() : _out(&std::cout) {}
    explicit ConsoleLogger(std::ostream& out) : _out(&out) {}

    void Log(LogLevel, EventId, const std::any& state, std::exception_ptr error,
             const Formatter& formatter) override {
        std::optional<std::string> text;
        if (formatter) {
            text = formatter(state, error);
        }
        *_out << text.value_or(std::string()) << '\n';
    }
    bool IsEnabled(LogLevel) const override { return true; }
    std::unique_ptr<Scope> BeginScope(const std::any&) override { return nullptr; }

private:
    std::ostream* _out;
};

} // namespace TGDataAccess::Helper
