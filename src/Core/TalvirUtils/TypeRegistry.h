#pragma once

#include "Core/TalvirUtils/SimpleSingletonBase.h"
#include "Platform/Runtime/TypeNames.h"

#include <deque>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace VIDazedize::Utils {

// One type as the registry describes it. Types are never removed, so pointers to them stay valid.
struct RuntimeType {
    std::string FullName;
    std::string ModuleName;
    const RuntimeType* BaseType = nullptr; // the direct base class; none for roots and interfaces
    const RuntimeType* GenericTypeDefinition = nullptr; // set on an instance of a generic class
    std::vector<const RuntimeType*> Interfaces;         // those it declares itself
    bool IsInterface = false;
    bool IsGenericTypeDefinition = false;

    bool IsGenericType() const noexcept { return GenericTypeDefinition != nullptr; }
    // True when a value of `other` may be used as this type: the same type, a class below it, or (for an
    // interface) a type that implements it itself, through a base or through another interface.
    bool IsAssignableFrom(const RuntimeType& other) const noexcept;
};

// One code module and its types, in registration order.
struct RuntimeModule {
    std::string Name;
    std::vector<const RuntimeType*> Types;

    const RuntimeType* GetType(std::string_view fullName) const noexcept;
};

// The run-time description of the program's types, which C++ does not keep by itself: each module
// registers the types that are to be found by name or by ancestry. A module exists (is loaded) from its
// first registered type on; modules are listed in that order.
//
// The registry starts with the core library module (`Platform`, holding Platform::Object) and the framework
// module (`VIDazedize`, holding CoreSettings). Register at start-up on the main thread, before any search.
class TypeRegistry : public SimpleSingletonBase<TypeRegistry> {
    friend class SimpleSingletonBase<TypeRegistry>;

public:
    static constexpr const char* CoreLibraryModuleName = "Platform";
    static constexpr const char* FrameworkModuleName = "VIDazedize";

    // Refines a type just registered. The types it names must be registered first.
    class TypeBuilder {
    public:
        template <class Base>
        TypeBuilder& DerivesFrom() {
            _type.BaseType = &_registry.Require(typeid(Base));
            return *this;
        }
        template <class Interface>
        TypeBuilder& Implements() {
            _type.Interfaces.push_back(&_registry.Require(typeid(Interface)));
            return *this;
        }
        // This type is an instance of the generic class G (registered with RegisterGenericDefinition).
        template <template <class...> class G>
        TypeBuilder& InstanceOf() {
            _type.GenericTypeDefinition = &_registry.Require(typeid(GenericDefinitionTag<G>));
            return *this;
        }
        TypeBuilder& AsInterface() {
            _type.IsInterface = true;
            return *this;
        }
        const RuntimeType& Type() const noexcept { return _type; }

    private:
        friend class TypeRegistry;
        TypeBuilder(TypeRegistry& registry, RuntimeType& type) : _registry(registry), _type(type) {}
        TypeRegistry& _registry;
        RuntimeType& _type;
    };

    // Registers T under its dotted full name. Registering it again in the same module refines the same
    // entry; in another module it throws InvalidOperationException.
    template <class T>
    TypeBuilder Register(std::string_view moduleName) {
        return TypeBuilder(*this, Add(typeid(T), Platform::TypeNames::FullNameOf<T>(), moduleName));
    }
    // Registers the generic class G itself (its instances name it with InstanceOf), under a name such as
    // "VIDazedize.UI.UIElement`1".
    template <template <class...> class G>
    const RuntimeType& RegisterGenericDefinition(std::string_view moduleName, std::string fullName) {
        auto& type = Add(typeid(GenericDefinitionTag<G>), std::move(fullName), moduleName);
        type.IsGenericTypeDefinition = true;
        return type;
    }

    // The registered description of T, or none.
    template <class T>
    const RuntimeType* TypeOf() const noexcept {
        return Find(typeid(T));
    }
    template <template <class...> class G>
    const RuntimeType* GenericDefinitionOf() const noexcept {
        return Find(typeid(GenericDefinitionTag<G>));
    }

    // The loaded modules, in load order.
    const std::vector<const RuntimeModule*>& Modules() const noexcept { return _moduleOrder; }
    const RuntimeModule* FindModule(std::string_view name) const noexcept;
    // The module of that name; throws Platform::FileNotFoundException when no such module is loaded.
    const RuntimeModule& Load(std::string_view name) const;

private:
    template <template <class...> class G>
    struct GenericDefinitionTag {};

    TypeRegistry();

    RuntimeType& Add(const std::type_info& id, std::string fullName, std::string_view moduleName);
    const RuntimeType* Find(const std::type_info& id) const noexcept;
    RuntimeType& Require(const std::type_info& id);

    std::deque<RuntimeType> _types;
    std::unordered_map<std::type_index, RuntimeType*> _byId;
    std::deque<RuntimeModule> _modules;
    std::vector<const RuntimeModule*> _moduleOrder;
};

} // namespace VIDazedize::Utils
