/*
 * Answers two kinds of question from the type registry: which type has a given name, and which
 * types descend from a given one. The descendant searches that take no module get their modules
 * from GetAssemblies, run the one-module search on each and merge the results by pointer. Nothing
 * is cached here, so a result reflects the registrations made before the call.
 */
#include "Core/TalvirUtils/TypeUtils.h"

#include "Core/Settings/CoreSettings.h"
#include "Platform/Runtime/Exceptions.h"

#include <algorithm>

namespace VIDazedize::Utils {

namespace {

// Keeps the first position of an item and ignores repeats. The lists here hold pointers, so two
// entries are equal only when they point to the same object.
template <class T>
void AddOnce(std::vector<T>& list, T item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

} // namespace

const RuntimeType* TypeUtils::GetGlobalType(std::string_view typeName) {
    const auto& registry = TypeRegistry::Instance();
    // The platform's own lookup: the core library, then the calling module, which is the framework's.
    for (const char* own : {TypeRegistry::CoreLibraryModuleName, TypeRegistry::FrameworkModuleName}) {
        if (const auto* module = registry.FindModule(own)) {
            if (const auto* type = module->GetType(typeName)) {
                return type;
            }
        }
    }
    for (const auto* module : registry.Modules()) {
        if (const auto* type = module->GetType(typeName)) {
            return type;
        }
    }
    return nullptr;
}

std::vector<const RuntimeModule*> TypeUtils::GetAssemblies(const RuntimeType& type) {
    const auto& registry = TypeRegistry::Instance();
    std::vector<const RuntimeModule*> modules;
    // When the type belongs to the framework, this step and the next name the same module, and the
    // list ends up as framework, game.
    AddOnce(modules, &registry.Load(type.ModuleName));
    if (const auto* framework = registry.FindModule(TypeRegistry::FrameworkModuleName)) {
        AddOnce(modules, framework);
    }
    if (auto settings = Settings::CoreSettings::GameSettings()) {
        AddOnce(modules, &registry.Load(settings->GameAssemblyName));
    }
    return modules;
}

std::vector<const RuntimeType*> TypeUtils::FindAllDerivedTypes(const RuntimeModule& module,
                                                               const RuntimeType& type) {
    std::vector<const RuntimeType*> derived;
    for (const auto* candidate : module.Types) {
        // IsAssignableFrom also holds for the type itself, hence the address check. For an
        // interface the result includes its implementers.
        if (candidate != &type && type.IsAssignableFrom(*candidate)) {
            derived.push_back(candidate);
        }
    }
    return derived;
}

std::vector<std::string> TypeUtils::FindAllDerivedTypesToString(const RuntimeType& type) {
    std::vector<const RuntimeType*> derived;
    for (const auto* module : GetAssemblies(type)) {
        for (const auto* found : FindAllDerivedTypes(*module, type)) {
            AddOnce(derived, found);
        }
    }
    // Repeats were dropped by type, not by name: two registered types that share a full name in
    // different modules both appear.
    std::vector<std::string> names;
    names.reserve(derived.size());
    for (const auto* found : derived) {
        names.push_back(found->FullName);
    }
    return names;
}

std::vector<const RuntimeType*>
TypeUtils::FindAllDerivedTypesFromGenericClass(const RuntimeType& genericDefinition) {
    std::vector<const RuntimeType*> derived;
    for (const auto* module : GetAssemblies(genericDefinition)) {
        for (const auto* found : FindAllDerivedTypesFromGenericClass(*module, genericDefinition)) {
            AddOnce(derived, found);
        }
    }
    return derived;
}

std::vector<const RuntimeType*>
TypeUtils::FindAllDerivedTypesFromGenericClass(const RuntimeModule& module,
                                               const RuntimeType& genericDefinition) {
    std::vector<const RuntimeType*> derived;
    for (const auto* candidate : module.Types) {
        const auto* base = candidate->BaseType;
        // Definitions are compared by address, so genericDefinition must be the registry's own
        // entry, not a copy. A candidate registered without DerivesFrom has no base and is passed
        // over.
        if (base && base->IsGenericType() && base->GenericTypeDefinition == &genericDefinition) {
            derived.push_back(candidate);
        }
    }
    return derived;
}

// Turns the null that TypeOf gives for an unregistered type into an exception; the name serves
// just the message.
const RuntimeType& TypeUtils::Require(const RuntimeType* type, const std::string& name) {
    if (!type) {
        throw Platform::InvalidOperationException("The type " + name + " is not registered.");
    }
    return *type;
}

} // namespace VIDazedize::Utils
