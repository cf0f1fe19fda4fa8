/*
 * Checks how Value holds what is put into it: what is kept in place, what copies share, when held
 * objects are destroyed, and which types can be read back. Counted types of different size and
 * alignment run through one typed test and report their live instances in a static counter. The
 * other tests use strings, numbers and shared pointers.
 */
#include "Platform/Runtime/Value.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

using Platform::Value;

// Counts live instances, so every copy, move, reassignment and destruction must balance.
template <std::size_t Size, std::size_t Align = alignof(void*)>
struct Counted {
    // Each instantiation has its own counter, so the three tested kinds don't disturb each other.
    static inline int live = 0;
    alignas(Align) std::array<unsigned char, Size> bytes{};
    int id = 0;
    explicit Counted(int value) : id(value) { ++live; }
    Counted(const Counted& other) : bytes(other.bytes), id(other.id) { ++live; }
    // A moved-from object still runs its destructor later, so a move must count as a new instance
    // too.
    Counted(Counted&& other) noexcept : bytes(other.bytes), id(other.id) { ++live; }
    ~Counted() { --live; }
};

using Small = Counted<8>;           // kept in place
using Large = Counted<64>;          // on the heap
using OverAligned = Counted<8, 32>; // on the heap for its alignment

class Thing : public Platform::Object {
public:
    std::string TypeName() const override { return "Tests.Thing"; }
};
// Inherits TypeName, so a Value holding a Derived also reports "Tests.Thing".
class Derived : public Thing {};

template <class T>
class ValueLifetimeTest : public ::testing::Test {};
using Kinds = ::testing::Types<Small, Large, OverAligned>;
TYPED_TEST_SUITE(ValueLifetimeTest, Kinds);

// Values kept in place are copied; larger ones are shared by the copies (a boxed value never changes).
TYPED_TEST(ValueLifetimeTest, CopiesMovesAndReassignmentsBalance) {
    // Repeats the storage rule in terms of Value's own limits. Two sharing Values refer to one
    // instance, so the count is 1; otherwise each owns one and it is 2.
    constexpr bool shared = sizeof(TypeParam) > Value::InlineSize || alignof(TypeParam) > Value::InlineAlign;
    constexpr int copies = shared ? 1 : 2;
    {
        Value a(TypeParam(7));
        Value b(a);
        EXPECT_EQ(b.template As<TypeParam>().id, 7);
        EXPECT_EQ(&a.template As<TypeParam>() == &b.template As<TypeParam>(), shared);
        EXPECT_EQ(TypeParam::live, copies);
        Value c(std::move(a));
        EXPECT_FALSE(a.HasValue()) << "a moved-from value is empty";
        EXPECT_EQ(c.template As<TypeParam>().id, 7);
        EXPECT_EQ(TypeParam::live, copies);
        // Overwriting b gives up its hold on the object, leaving the one in c for either kind of
        // storage.
        b = Value(std::string("another type"));
        EXPECT_EQ(TypeParam::live, 1);
        b = c;
        // Self-assignment must not destroy the content before copying it.
        b = b;
        EXPECT_EQ(b.template As<TypeParam>().id, 7);
        EXPECT_EQ(TypeParam::live, copies);
        c = std::move(b);
        EXPECT_EQ(TypeParam::live, 1);
        EXPECT_EQ(c.template As<TypeParam>().id, 7);
        EXPECT_EQ(c.Type(), typeid(TypeParam));
    }
    EXPECT_EQ(TypeParam::live, 0);
}

TEST(ValueTest, ShortTextsAreCopiedAndLongOnesShared) {
    for (const std::string& text : {std::string(), std::string("Coin"), std::string(15, 's'),
                                    std::string(16, 'l'), std::string(300, 'x')}) {
        SCOPED_TRACE(text.size());
        Value boxed(text);
        Value copy(boxed);
        Value moved(std::move(boxed));
        EXPECT_EQ(copy.As<std::string>(), text);
        EXPECT_EQ(moved.As<std::string>(), text);
        // Equal addresses mean that both Values refer to one string.
        EXPECT_EQ(&copy.As<std::string>() == &moved.As<std::string>(), text.size() > Value::ShortText);
        copy = Value(42);
        EXPECT_EQ(moved.As<std::string>(), text) << "the other copy keeps the text";
    }
}

TEST(ValueTest, ValuesMatchTheirOwnTypeAndReferencesTheirBases) {
    const std::string longText(100, 'x');
    Value text(longText);
    Value number(42);
    Value nothing;
    EXPECT_EQ(text.As<std::string>(), longText);
    EXPECT_EQ(*number.Peek<int>(), 42);
    // Peek reports a mismatch as a null pointer, while As throws std::bad_cast.
    EXPECT_EQ(number.Peek<long>(), nullptr) << "no conversion between value types";
    EXPECT_THROW((void)number.As<std::string>(), std::bad_cast);
    EXPECT_FALSE(nothing.HasValue());
    EXPECT_EQ(nothing.Type(), typeid(void));
    EXPECT_EQ(nothing.TypeName(), "(null)");

    std::shared_ptr<Thing> base;
    std::shared_ptr<Derived> derived;
    Value object(std::make_shared<Derived>());
    EXPECT_TRUE(object.TryGet(base));
    EXPECT_TRUE(object.TryGet(derived));
    EXPECT_TRUE(object.Is<std::shared_ptr<Thing>>());
    EXPECT_EQ(object.TypeName(), "Tests.Thing");
    Value onlyThing(std::make_shared<Thing>());
    // The held object is a plain Thing, so asking for the derived type fails.
    EXPECT_FALSE(onlyThing.TryGet(derived));
    EXPECT_FALSE(Value(std::shared_ptr<Thing>()).HasValue()) << "a null reference is nothing";

    auto shared = std::make_shared<int>(5);
    Value plain(shared);
    Value copy(plain);
    // The owners are shared, plain and copy: each Value holds a shared_ptr of its own.
    EXPECT_EQ(shared.use_count(), 3);
    copy = Value();
    plain = Value();
    EXPECT_EQ(shared.use_count(), 1);
}

} // namespace
