/*
 * Turns a class name and a message into one coloured console line and writes it at the matching
 * level. The header's templates work out the name and call the writers here, which format the text
 * and also hand over the plain name.
 */
#include "Core/TalvirUtils/CustomLogger.h"

namespace VIDazedize::Utils {

namespace {
std::string Prefix(std::string_view name) {
    // The tag closes before the message starts, so the level's colour covers the message alone.
    return "<color=cyan>" + std::string(name) + ": </color>";
}
} // namespace

std::string CustomLogger::FormatError(std::string_view name, std::string_view text) {
    return Prefix(name) + "<color=#FF0000>" + std::string(text) + "</color>";
}

std::string CustomLogger::FormatWarning(std::string_view name, std::string_view text) {
    return Prefix(name) + "<color=#FFFF00>" + std::string(text) + "</color>";
}

std::string CustomLogger::FormatInfo(std::string_view name, std::string_view text,
                                     const Platform::Color& colour) {
    // The # is written here, so ToHexRGB has to supply the digits alone.
    return Prefix(name) + "<color=#" + colour.ToHexRGB() + ">" + std::string(text) + "</color>";
}

void CustomLogger::SetupLogger() {
    // The filter is set on the console itself, not on this class.
    Platform::Console::SetFilter(Platform::LogType::Error);
}

void CustomLogger::WriteError(const std::string& name, std::string_view text, const Platform::Object* context,
                              const char* file, unsigned line) {
    // The empty braces fill the parameter between the context and the file, which only error lines
    // go on to pass.
    Platform::Console::Write(Platform::LogType::Error, FormatError(name, text), name, context, {}, file,
                             line);
}

void CustomLogger::WriteWarning(const std::string& name, std::string_view text,
                                const Platform::Object* context) {
    Platform::Console::Write(Platform::LogType::Warning, FormatWarning(name, text), name, context);
}

void CustomLogger::WriteInfo(const std::string& name, std::string_view text, const Platform::Color& colour,
                             const Platform::Object* context) {
    Platform::Console::Write(Platform::LogType::Info, FormatInfo(name, text, colour), name, context);
}

} // namespace VIDazedize::Utils
