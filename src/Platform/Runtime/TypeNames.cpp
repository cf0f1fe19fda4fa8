/*
 * Turns the compiler's type names into dotted names and cuts them down to their last part, by
 * scanning the text rather than looking anything up.
 */
#include "Platform/Runtime/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Platform {

std::string TypeNames::FullName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it must be released with free; on
    // failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
    std::string dotted;
    dotted.reserve(name.size());
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') {
            dotted.push_back('.');
            ++i;
        } else {
            dotted.push_back(name[i]);
        }
    }
    return dotted;
}

std::string TypeNames::SimpleName(std::string_view fullName) {
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < fullName.size(); ++i) {
        char c = fullName[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (c == '.' && depth == 0) {
            // Dots inside brackets do not count: "A.B<C.D>" gives "B<C.D>", not "D>".
            start = i + 1;
        }
    }
    return std::string(fullName.substr(start));
}

} // namespace Platform
