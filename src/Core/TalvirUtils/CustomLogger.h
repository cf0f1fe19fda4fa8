#pragma once

#include "Platform/Console/Console.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Runtime/TypeNames.h"

#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace VIDazedize::Utils {

// The logging front of every subsystem: prefixes each line with the logging class's name and colours it by
// level. The caller forms name the class as the calling code sees it (the pointer's static type), so a call
// written in a base class prints the base class's name.
//
// Error lines exist when ENABLE_ERROR_LOGS or ENABLE_LOG is defined; info and warning lines only with
// ENABLE_LOG (this game ships without it, so they cost nothing).
class CustomLogger {
public:
    static constexpr const char* LoggerSymbol = "ENABLE_LOG";
    static constexpr const char* ErrorLoggerSymbol = "ENABLE_ERROR_LOGS";

    // The trailing defaults take the calling line, for the crash reports' stack text.
    template <class C>
    static void LogError(const C* /*caller*/, std::string_view text,
                         const Platform::Object* context = nullptr, const char* file = __builtin_FILE(),
                         unsigned line = __builtin_LINE()) {
        WriteError(Platform::TypeNames::SimpleNameOf<C>(), text, context, file, line);
    }
    static void LogError(const std::type_info& type, std::string_view text,
                         const Platform::Object* context = nullptr, const char* file = __builtin_FILE(),
                         unsigned line = __builtin_LINE()) {
        WriteError(Platform::TypeNames::SimpleName(type), text, context, file, line);
    }

    // "Caught Error " and the error's full text, as an error line.
    template <class C>
    static void LogException(const C* caller, const std::exception& error,
                             const char* file = __builtin_FILE(), unsigned line = __builtin_LINE()) {
        LogError(caller, "Caught Error " + Platform::DescribeException(error), nullptr, file, line);
    }

    template <class C>
    static void LogWarning([[maybe_unused]] const C* caller, [[maybe_unused]] std::string_view text,
                           [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteWarning(Platform::TypeNames::SimpleNameOf<C>(), text, context);
#endif
    }
    static void LogWarning([[maybe_unused]] const std::type_info& type,
                           [[maybe_unused]] std::string_view text,
                           [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteWarning(Platform::TypeNames::SimpleName(type), text, context);
#endif
    }

    template <class C>
    static void Log([[maybe_unused]] const C* caller, [[maybe_unused]] std::string_view text,
                    [[maybe_unused]] const Platform::Color& colour,
                    [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteInfo(Platform::TypeNames::SimpleNameOf<C>(), text, colour, context);
#endif
    }
    template <class C>
    static void Log([[maybe_unused]] const C* caller, [[maybe_unused]] std::string_view text,
                    [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteInfo(Platform::TypeNames::SimpleNameOf<C>(), text, DefaultInfoColour(), context);
#endif
    }
    template <class C>
    static void Log([[maybe_unused]] const C* caller, [[maybe_unused]] std::string_view text,
                    [[maybe_unused]] const std::type_info& customType,
                    [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteInfo(Platform::TypeNames::SimpleName(customType), text, DefaultInfoColour(), context);
#endif
    }
    static void Log([[maybe_unused]] const std::type_info& type, [[maybe_unused]] std::string_view text,
                    [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteInfo(Platform::TypeNames::SimpleName(type), text, DefaultInfoColour(), context);
#endif
    }
    static void Log([[maybe_unused]] const std::type_info& type, [[maybe_unused]] std::string_view text,
                    [[maybe_unused]] const Platform::Color& colour,
                    [[maybe_unused]] const Platform::Object* context = nullptr) {
#ifdef ENABLE_LOG
        WriteInfo(Platform::TypeNames::SimpleName(type), text, colour, context);
#endif
    }

    // Run once by the platform when the application loads: from then on the console writes only error and
    // exception records.
    static void SetupLogger();

    // The line texts, exposed for the writers above and for tests.
    static std::string FormatError(std::string_view name, std::string_view text);
    static std::string FormatWarning(std::string_view name, std::string_view text);
    static std::string FormatInfo(std::string_view name, std::string_view text,
                                  const Platform::Color& colour);

private:
    static Platform::Color DefaultInfoColour() {
        return Platform::Color::white();
    }
    static void WriteError(const std::string& name, std::string_view text, const Platform::Object* context,
                           const char* file, unsigned line);
    static void WriteWarning(const std::string& name, std::string_view text, const Platform::Object* context);
    static void WriteInfo(const std::string& name, std::string_view text, const Platform::Color& colour,
                          const Platform::Object* context);
};

} // namespace VIDazedize::Utils
