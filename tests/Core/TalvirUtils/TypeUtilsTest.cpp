/*
 * Tests type queries against a TypeRegistry filled by hand with modules, base classes, interfaces
 * and generic definitions. The fixture spreads a small class family over the framework, an outside
 * module and the game module, because the queries differ in which modules they search. The
 * registry and CoreSettings are shared by the whole process, so both are reset before and after
 * each test. Within a module, derived types are expected in the order of their registration.
 */
#include "Core/TalvirUtils/TypeUtils.h"
#include "Core/CoreTestFixture.h"
#include "Core/Settings/CoreSettings.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Object.h"
#include "Platform/Storage/IOException.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace VIDazedize::Utils;
using VIDazedize::Settings::CoreSettings;

namespace TypeUtilsDemo {

struct IShown {
    virtual ~IShown() = default;
};
struct IAnimated : IShown {};
struct Element : Platform::Object {};
// Each Holder<T> is a separate C++ type with nothing in common but Element, so its tie to the
// generic class has to be registered explicitly.
template <class T>
struct Holder : Element {};
struct IntHolder : Holder<int> {};    // derives from the generic class directly
struct FancyIntHolder : IntHolder {}; // two levels below it
struct Popup : Element, IAnimated {}; // implements IShown through IAnimated
struct GamePopup : Popup {};
struct Unrelated : Platform::Object {};

} // namespace TypeUtilsDemo

namespace {

using namespace TypeUtilsDemo;

constexpr const char* Framework = TypeRegistry::FrameworkModuleName;
constexpr const char* Game = "ZiBPlatform"; // the packaged game settings name this module
constexpr const char* Widgets = "Widgets";

// The demo types, spread over the framework, an outside module and the game module.
class TypeUtilsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        TypeRegistry::ResetInstanceForTests();
        CoreSettings::ResetForTests();
    }
    void TearDown() override {
        TypeRegistry::ResetInstanceForTests();
        CoreSettings::ResetForTests();
        CoreTestFixture::TearDown();
    }

    static TypeRegistry& Registry() { return TypeRegistry::Instance(); }

    // Bases go in before the types that name them, because DerivesFrom refuses a base that is not
    // registered. Platform::Object is not registered here, so the registry has to know it already,
    // even after a reset.
    void RegisterAll() {
        auto& r = Registry();
        r.Register<IShown>(Framework).AsInterface();
        r.Register<IAnimated>(Framework).AsInterface().Implements<IShown>();
        r.Register<Element>(Framework).DerivesFrom<Platform::Object>();
        // The definition has its own entry beside Holder<int>, and GetGlobalType finds it under
        // exactly this spelling.
        r.RegisterGenericDefinition<Holder>(Framework, "TypeUtilsDemo.Holder`1");
        r.Register<Holder<int>>(Framework).DerivesFrom<Element>().InstanceOf<Holder>();
        r.Register<IntHolder>(Widgets).DerivesFrom<Holder<int>>();
        r.Register<FancyIntHolder>(Widgets).DerivesFrom<IntHolder>();
        r.Register<Popup>(Framework).DerivesFrom<Element>().Implements<IAnimated>();
        r.Register<GamePopup>(Game).DerivesFrom<Popup>();
        r.Register<Unrelated>(Game).DerivesFrom<Platform::Object>();
    }

    // Comparing names instead of pointers makes a failed expectation readable.
    static std::vector<std::string> Names(const std::vector<const RuntimeType*>& types) {
        std::vector<std::string> names;
        for (const auto* type : types) {
            names.push_back(type->FullName);
        }
        return names;
    }
    static std::vector<std::string> Names(const std::vector<const RuntimeModule*>& modules) {
        std::vector<std::string> names;
        for (const auto* module : modules) {
            names.push_back(module->Name);
        }
        return names;
    }
};

} // namespace

TEST_F(TypeUtilsTest, DerivedTypesAreSubclassesAndImplementersButNeverTheTypeItself) {
    RegisterAll();
    const auto& framework = Registry().Load(Framework);
    // IntHolder and FancyIntHolder derive from Element too, but they are in the outside module and
    // only the framework is searched here.
    EXPECT_EQ((std::vector<std::string>{"TypeUtilsDemo.Holder<int>", "TypeUtilsDemo.Popup"}),
              Names(TypeUtils::FindAllDerivedTypes<Element>(framework)));
    EXPECT_EQ((std::vector<std::string>{"TypeUtilsDemo.IAnimated", "TypeUtilsDemo.Popup"}),
              Names(TypeUtils::FindAllDerivedTypes<IShown>(framework)))
        << "an interface's implementers, also through another interface";
    // Unrelated is in the game module, but a type does not count as derived from itself, so
    // nothing is left.
    EXPECT_TRUE(TypeUtils::FindAllDerivedTypes<Unrelated>(Registry().Load(Game)).empty());

    EXPECT_EQ((std::vector<std::string>{"TypeUtilsDemo.IAnimated", "TypeUtilsDemo.Popup",
                                        "TypeUtilsDemo.GamePopup"}),
              TypeUtils::FindAllDerivedTypesToString<IShown>())
        << "framework and game modules, in that order; the outside module is not searched";
}

TEST_F(TypeUtilsTest, OnlyADirectBaseMakesATypeDerivedFromAGenericClass) {
    RegisterAll();
    const auto* holder = Registry().GenericDefinitionOf<Holder>();
    ASSERT_NE(nullptr, holder);
    // FancyIntHolder is in the same module, but its direct base is IntHolder and not an instance
    // of Holder, so it is left out.
    EXPECT_EQ((std::vector<std::string>{"TypeUtilsDemo.IntHolder"}),
              Names(TypeUtils::FindAllDerivedTypesFromGenericClass(Registry().Load(Widgets), *holder)));
    EXPECT_TRUE(TypeUtils::FindAllDerivedTypesFromGenericClass(*holder).empty())
        << "IntHolder lives outside the three modules";

    Registry().Register<Holder<char>>(Game).DerivesFrom<Element>().InstanceOf<Holder>();
    struct CharHolder : Holder<char> {};
    Registry().Register<CharHolder>(Game).DerivesFrom<Holder<char>>();
    // Only CharHolder counts. Holder<char> is in the game module too, but its direct base is
    // Element.
    EXPECT_EQ(1u, TypeUtils::FindAllDerivedTypesFromGenericClass(*holder).size());
}

TEST_F(TypeUtilsTest, GetAssembliesListsEachModuleOnceAndNeedsTheGameModule) {
    RegisterAll();
    // The order is the type's own module, the framework, then the game module, with repeats
    // dropped. Element therefore gives two entries, IntHolder three, and GamePopup starts with the
    // game module.
    EXPECT_EQ((std::vector<std::string>{Framework, Game}), Names(TypeUtils::GetAssemblies<Element>()))
        << "the type's own module is the framework";
    EXPECT_EQ((std::vector<std::string>{Widgets, Framework, Game}),
              Names(TypeUtils::GetAssemblies<IntHolder>()));
    EXPECT_EQ((std::vector<std::string>{Game, Framework}), Names(TypeUtils::GetAssemblies<GamePopup>()));

    TypeRegistry::ResetInstanceForTests();
    // Only Element is registered again, so the game module named by the settings no longer exists.
    // An unknown type fails with a different exception, so callers can tell the two causes apart.
    Registry().Register<Element>(Framework);
    EXPECT_THROW(TypeUtils::GetAssemblies<Element>(), Platform::FileNotFoundException)
        << "the game settings name a module that is not loaded";
    EXPECT_THROW(TypeUtils::GetAssemblies<Unrelated>(), Platform::InvalidOperationException)
        << "a type the registry does not know";
}

TEST_F(TypeUtilsTest, GetGlobalTypeSearchesEveryLoadedModule) {
    RegisterAll();
    struct Case {
        const char* name;
        const char* module; // nullptr: not found
    };
    // Names must match in full and in case, and a miss or an empty name gives null instead of an
    // exception. The first two types are not registered by RegisterAll, so the reset registry
    // brings them along.
    for (const auto& c : std::vector<Case>{
             {"Platform.Object", "Platform"},
             {"VIDazedize.Settings.CoreSettings", Framework},
             {"TypeUtilsDemo.FancyIntHolder", Widgets},
             {"TypeUtilsDemo.GamePopup", Game},
             {"TypeUtilsDemo.Holder`1", Framework},
             {"TypeUtilsDemo.Missing", nullptr},
             {"typeutilsdemo.gamepopup", nullptr},
             {"", nullptr},
         }) {
        const auto* type = TypeUtils::GetGlobalType(c.name);
        if (c.module) {
            ASSERT_NE(nullptr, type) << c.name;
            EXPECT_EQ(c.module, type->ModuleName) << c.name;
        } else {
            EXPECT_EQ(nullptr, type) << c.name;
        }
    }
}

TEST_F(TypeUtilsTest, TheRegistryRefusesMisplacedOrUnknownTypes) {
    Registry().Register<Element>(Framework);
    // Comparing addresses shows that a repeated registration leaves the entry in place, so
    // pointers taken earlier still refer to it.
    EXPECT_EQ(Registry().TypeOf<Element>(), &Registry().Register<Element>(Framework).Type())
        << "registering again in the same module is the same entry";
    // A type belongs to one module, and claiming it for a second one is refused.
    EXPECT_THROW(Registry().Register<Element>(Widgets), Platform::InvalidOperationException);
    EXPECT_THROW(Registry().Register<Popup>(Framework).DerivesFrom<Holder<long>>(),
                 Platform::InvalidOperationException)
        << "a base must be registered before the types below it";
    // Loading an unknown module throws, whereas looking up an unknown type name returns null.
    EXPECT_THROW(Registry().Load("Nowhere"), Platform::FileNotFoundException);
}
