#pragma once

#include "Core/TalvirUtils/TypeRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace VIDazedize::Utils {

// Finds types at run time in the type registry: a type by its full name in any loaded module, and the
// types that derive from a type or from a generic class, in the three modules that make up the program (the
// given type's, the framework's and the game's, which the game settings name). Main thread, after the
// modules have registered their types.
class TypeUtils {
public:
    // The type of that full name: looked up in the core library and the framework module first, then in
    // every loaded module in load order; none when no module has it.
    static const RuntimeType* GetGlobalType(std::string_view typeName);

    // The type's module, the framework module and the game module named by the game settings, in that
    // order, each once. Throws Platform::FileNotFoundException when the game module is not loaded; without
    // game settings there is no game module to list.
    static std::vector<const RuntimeModule*> GetAssemblies(const RuntimeType& type);
    template <class T>
    static std::vector<const RuntimeModule*> GetAssemblies() {
        return GetAssemblies(Registered<T>());
    }

    // Every type of the module, T itself excepted, that is assignable to T, in the module's order.
    static std::vector<const RuntimeType*> FindAllDerivedTypes(const RuntimeModule& module,
                                                               const RuntimeType& type);
    template <class T>
    static std::vector<const RuntimeType*> FindAllDerivedTypes(const RuntimeModule& module) {
        return FindAllDerivedTypes(module, Registered<T>());
    }

    // The full names of the types below T over the modules of GetAssemblies<T>, each type once.
    static std::vector<std::string> FindAllDerivedTypesToString(const RuntimeType& type);
    template <class T>
    static std::vector<std::string> FindAllDerivedTypesToString() {
        return FindAllDerivedTypesToString(Registered<T>());
    }

    // The types whose direct base is an instance of the generic class definition, over the modules of
    // GetAssemblies of the definition, each once (a class further down is not one of them).
    static std::vector<const RuntimeType*>
    FindAllDerivedTypesFromGenericClass(const RuntimeType& genericDefinition);
    // The same within one module.
    static std::vector<const RuntimeType*>
    FindAllDerivedTypesFromGenericClass(const RuntimeModule& module, const RuntimeType& genericDefinition);

private:
    // T's entry; throws InvalidOperationException when T was never registered.
    template <class T>
    static const RuntimeType& Registered() {
        return Require(TypeRegistry::Instance().TypeOf<T>(), Platform::TypeNames::FullNameOf<T>());
    }
    static const RuntimeType& Require(const RuntimeType* type, const std::string& name);
};

} // namespace VIDazedize::Utils
