#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace Platform {

// Names of C++ types in the managed runtime's dotted form: "VIDazedize.Managers.EventManager".
class TypeNames {
public:
    // The demangled name with "::" written as ".".
    static std::string FullName(const std::type_info& type);
    // The text after the last "." outside template arguments: "EventManager".
    static std::string SimpleName(std::string_view fullName);
    static std::string SimpleName(const std::type_info& type) { return SimpleName(FullName(type)); }

    template <class T>
    static std::string FullNameOf() {
        return FullName(typeid(T));
    }
    template <class T>
    static std::string SimpleNameOf() {
        return SimpleName(FullName(typeid(T)));
    }
};

} // namespace Platform
