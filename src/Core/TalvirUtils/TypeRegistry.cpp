/*
 * Keeps one record per registered C++ type, grouped into named modules, and answers lookups by
 * type id, module name or full name as well as assignability questions. Add creates the records
 * and modules. The other tables hold plain pointers into _types and _modules, so elements of those
 * two must stay at their address while the registry grows.
 */
#include "Core/TalvirUtils/TypeRegistry.h"

#include "Core/Settings/CoreSettings.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Storage/IOException.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace VIDazedize::Utils {

namespace {

// Searches the declared interfaces and, recursively, the interfaces those declare. Base types are
// not climbed here; IsAssignableFrom does that.
bool Implements(const RuntimeType& type, const RuntimeType& wanted) noexcept {
    return std::any_of(type.Interfaces.begin(), type.Interfaces.end(), [&](const RuntimeType* declared) {
        return declared == &wanted || Implements(*declared, wanted);
    });
}

} // namespace

// Walks from the other type up through its bases, comparing records by address. A base accepts a
// type derived from it, but not the reverse. Interfaces are searched at every level, so one
// declared only on a base still counts.
bool RuntimeType::IsAssignableFrom(const RuntimeType& other) const noexcept {
    for (const RuntimeType* type = &other; type; type = type->BaseType) {
        if (type == this || (IsInterface && Implements(*type, *this))) {
            return true;
        }
    }
    return false;
}

const RuntimeType* RuntimeModule::GetType(std::string_view fullName) const noexcept {
    auto found = std::find_if(Types.begin(), Types.end(),
                              [&](const RuntimeType* type) { return type->FullName == fullName; });
    return found == Types.end() ? nullptr : *found;
}

TypeRegistry::TypeRegistry() {
    Register<Platform::Object>(CoreLibraryModuleName);
    Register<Settings::CoreSettings>(FrameworkModuleName);
}

const RuntimeModule* TypeRegistry::FindModule(std::string_view name) const noexcept {
    auto found = std::find_if(_moduleOrder.begin(), _moduleOrder.end(),
                              [&](const RuntimeModule* module) { return module->Name == name; });
    return found == _moduleOrder.end() ? nullptr : *found;
}

// Reads nothing from disk: it is FindModule with an exception in place of null.
const RuntimeModule& TypeRegistry::Load(std::string_view name) const {
    if (const auto* module = FindModule(name)) {
        return *module;
    }
    throw Platform::FileNotFoundException("Could not load file or assembly '" + std::string(name) +
                                          "'. The system cannot find the file specified.");
}

RuntimeType& TypeRegistry::Add(const std::type_info& id, std::string fullName, std::string_view moduleName) {
    if (auto found = _byId.find(id); found != _byId.end()) {
        // Registering a type again under the same module returns the existing record and ignores
        // the new full name.
        if (found->second->ModuleName != moduleName) {
            throw Platform::InvalidOperationException("The type " + found->second->FullName +
                                                      " is registered in " + found->second->ModuleName);
        }
        return *found->second;
    }
    auto module = std::find_if(_modules.begin(), _modules.end(),
                               [&](const RuntimeModule& loaded) { return loaded.Name == moduleName; });
    if (module == _modules.end()) {
        _modules.push_back(RuntimeModule{std::string(moduleName), {}});
        module = std::prev(_modules.end());
        // The list stores the address of the element inside _modules, not of a temporary.
        _moduleOrder.push_back(&*module);
    }
    auto& type = _types.emplace_back();
    type.FullName = std::move(fullName);
    type.ModuleName = std::string(moduleName);
    module->Types.push_back(&type);
    _byId.emplace(id, &type);
    return type;
}

const RuntimeType* TypeRegistry::Find(const std::type_info& id) const noexcept {
    auto found = _byId.find(id);
    return found == _byId.end() ? nullptr : found->second;
}

// Throwing counterpart of Find, for types that must already be registered.
RuntimeType& TypeRegistry::Require(const std::type_info& id) {
    auto found = _byId.find(id);
    if (found == _byId.end()) {
        throw Platform::InvalidOperationException("The type " + Platform::TypeNames::FullName(id) +
                                                  " must be registered before the types that name it.");
    }
    return *found->second;
}

} // namespace VIDazedize::Utils
