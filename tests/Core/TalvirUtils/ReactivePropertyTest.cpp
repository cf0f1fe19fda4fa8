/*
 * Checks how ReactiveProperty stores a value, decides whether a new one counts as a change, and
 * talks to the event bus. Each test binds holders with SetReactiveEvents to a change key and a
 * request key, either of which may be empty, then drives them and reads the result back through
 * recorded firings, Value() or a bus request. A firing carries the new value at index 0 and the
 * old one at index 1. RecordChanges has to run before the sets under test, because its listener
 * sees just what fires after it is added.
 */
#include "Core/TalvirUtils/ReactiveProperty.h"
#include "Core/CoreTestFixture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;

namespace {

constexpr const char* Changed = "Test.Trigger_OnValueChanged";
constexpr const char* Requested = "Test.Request_GetValue";

// Declares no equality of its own and derives from Object, so the tests can use it for comparison
// by identity and for a request through the base type.
class Profile : public Object {
public:
    explicit Profile(std::string name) : name(std::move(name)) {}
    std::string name;
};

// A record with value equality, held by reference.
struct Version {
    int major = 0;
    bool operator==(const Version&) const = default;
};

enum class Connectivity { Offline = 0, Online = 1 };

class ReactivePropertyTest : public CoreTests::CoreTestFixture {
protected:
    // Every firing of the change key, as its argument array.
    std::vector<std::vector<Platform::Value>>& RecordChanges() {
        Bus().AddEventListener(Changed, EventListener([this](const ArgsPtr& args) {
                                   // Copies the items out of the shared argument list, so later
                                   // checks do not depend on that list once the listener has
                                   // returned.
                                   fired.emplace_back(args->Items().begin(), args->Items().end());
                               }));
        // Handed out by reference, so a test's `changes` grows with each firing and clear()
        // restarts the count. Taking it with plain `auto` would give a copy that stays empty.
        return fired;
    }
    template <class T>
    static T Element(const std::vector<Platform::Value>& args, size_t index) {
        // A value of the wrong type is a non-fatal failure and the test goes on, while at() throws
        // if the index is missing.
        T out{};
        EXPECT_TRUE(args.at(index).TryGet(out)) << "element " << index << " is " << args.at(index).TypeName();
        return out;
    }

    std::vector<std::vector<Platform::Value>> fired;
};

} // namespace

TEST_F(ReactivePropertyTest, AnnouncesOnlyRealChangesWithNewAndOldValue) {
    auto& changes = RecordChanges();
    ReactiveProperty<int> value(5);
    value.SetReactiveEvents(Changed, Requested);
    EXPECT_TRUE(changes.empty()) << "binding announces nothing";
    // The answer is read from the holder at the time of the request: 5 here, 7 after the set
    // below.
    EXPECT_EQ(5, Bus().Request<int>(Requested));

    value.SetValue(5);
    EXPECT_TRUE(changes.empty());
    value.SetValue(7);
    ASSERT_EQ(1u, changes.size());
    ASSERT_EQ(2u, changes[0].size());
    EXPECT_EQ(7, Element<int>(changes[0], 0));
    EXPECT_EQ(5, Element<int>(changes[0], 1));
    EXPECT_EQ(7, value.Value());
    EXPECT_EQ(7, Bus().Request<int>(Requested));

    // The argument is the old value to report, not one to store: this firing carries (7, 0),
    // although the value before 7 was 5.
    value.NotifyChange(0);
    ASSERT_EQ(2u, changes.size()) << "a forced announcement always fires";
    EXPECT_EQ(7, Element<int>(changes[1], 0));
    EXPECT_EQ(0, Element<int>(changes[1], 1));
}

TEST_F(ReactivePropertyTest, ARequestQueuedBeforeBindingIsAnsweredAtBinding) {
    // No handler exists for the key yet, so the bus keeps the request. Binding drains it, and the
    // count goes from 1 to 0.
    Bus().CallbackRequest(Requested, std::make_shared<Args>());
    ASSERT_EQ(1u, Bus().QueuedRequestCount(Requested));
    ReactiveProperty<int> value(3);
    value.SetReactiveEvents(Changed, Requested);
    EXPECT_EQ(0u, Bus().QueuedRequestCount(Requested));
    EXPECT_FALSE(Bus().HasQueue(Requested));
}

TEST_F(ReactivePropertyTest, ObjectsCompareByIdentityAndNoObjectNeverEqualsItself) {
    auto& changes = RecordChanges();
    ReactiveProperty<std::shared_ptr<Profile>> profile(nullptr);
    profile.SetReactiveEvents(Changed, Requested);

    // Null over null fires, unlike 5 over 5 for an int, and both elements arrive without a value.
    profile.SetValue(nullptr);
    ASSERT_EQ(1u, changes.size());
    EXPECT_FALSE(changes[0][0].HasValue());
    EXPECT_FALSE(changes[0][1].HasValue());

    auto x = std::make_shared<Profile>("x");
    profile.SetValue(x);
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ(x, Element<std::shared_ptr<Profile>>(changes[1], 0));
    EXPECT_FALSE(changes[1][1].HasValue());

    profile.SetValue(x);
    EXPECT_EQ(2u, changes.size());
    profile.SetValue(std::make_shared<Profile>("x"));
    EXPECT_EQ(3u, changes.size()) << "an equal-looking but different object is a change";
    EXPECT_EQ(x, Element<std::shared_ptr<Profile>>(changes[2], 1));

    // The owner announces a change made inside the held object, with no object as the old value.
    profile.Value()->name = "renamed";
    // The rename leaves the held pointer unchanged, so setting the same object again would stay
    // silent. NotifyChange is the way to tell listeners.
    profile.NotifyChange(nullptr);
    ASSERT_EQ(4u, changes.size());
    EXPECT_EQ("renamed", Element<std::shared_ptr<Profile>>(changes[3], 0)->name);

    EXPECT_EQ(profile.Value(), Bus().Request<std::shared_ptr<Profile>>(Requested));
    EXPECT_EQ(profile.Value(), Bus().Request<std::shared_ptr<Object>>(Requested)) << "a base class reads it";
}

TEST_F(ReactivePropertyTest, EachTypeUsesItsOwnEquality) {
    auto& changes = RecordChanges();

    ReactiveProperty<std::shared_ptr<Version>> version(std::make_shared<Version>(Version{1}));
    version.SetReactiveEvents(Changed, "");
    // A different pointer but an equal record: major is 1 on both sides, so nothing fires, whereas
    // a second Profile named "x" did fire.
    version.SetValue(std::make_shared<Version>(Version{1}));
    EXPECT_EQ(0u, changes.size()) << "a class with its own equality is compared by it";
    version.SetValue(std::make_shared<Version>(Version{2}));
    EXPECT_EQ(1u, changes.size());

    changes.clear();
    ReactiveProperty<float> time(std::numeric_limits<float>::quiet_NaN());
    time.SetReactiveEvents(Changed, "");
    // Three sets give one firing: NaN over NaN is silent, -0 over NaN fires, and 0 over -0 is
    // silent. The old value in that firing is therefore NaN.
    time.SetValue(std::numeric_limits<float>::quiet_NaN());
    time.SetValue(-0.0f);
    time.SetValue(0.0f);
    ASSERT_EQ(1u, changes.size()) << "NaN equals NaN, and -0 equals 0";
    EXPECT_TRUE(std::isnan(Element<float>(changes[0], 1)));

    changes.clear();
    ReactiveProperty<std::optional<int>> maybe(std::nullopt);
    maybe.SetReactiveEvents(Changed, "");
    // Three sets give two firings: none over none and 4 over none announce, 4 over 4 does not.
    maybe.SetValue(std::nullopt);
    maybe.SetValue(4);
    maybe.SetValue(4);
    EXPECT_EQ(2u, changes.size()) << "no value over no value still announces";
}

TEST_F(ReactivePropertyTest, ValuesTravelByTheirExactType) {
    auto& changes = RecordChanges();
    ReactiveProperty<Connectivity> status(Connectivity::Online);
    status.SetReactiveEvents(Changed, Requested);
    EXPECT_EQ(Connectivity::Online, Bus().Request<Connectivity>(Requested));
    status.SetValue(Connectivity::Offline);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(Connectivity::Offline, Element<Connectivity>(changes[0], 0));
    EXPECT_TRUE(changes[0][1].Is<Connectivity>());
    EXPECT_FALSE(changes[0][1].Is<int>()) << "an enumeration is not an int";
}

TEST_F(ReactivePropertyTest, AnEmptyChangeKeyNeverFiresButTheRequestKeyAnswers) {
    int firedOnEmptyKey = 0;
    // Listens on the empty key itself, so a firing sent there by SetValue or NotifyChange would be
    // counted rather than go unnoticed.
    Bus().AddEventListener("", EventListener([&](const ArgsPtr&) { ++firedOnEmptyKey; }));
    ReactiveProperty<bool> enabled(false);
    enabled.SetReactiveEvents("", Requested);
    enabled.SetValue(true);
    enabled.NotifyChange(false);
    EXPECT_EQ(0, firedOnEmptyKey);
    EXPECT_TRUE(Bus().Request<bool>(Requested));

    ReactiveProperty<int> silent(1);
    silent.SetReactiveEvents(Changed, "");
    EXPECT_FALSE(Bus().HasHandlerList(""));
}

TEST_F(ReactivePropertyTest, DisposeRemovesOnlyItsOwnHandlerAndTheHolderStillAnnounces) {
    auto& changes = RecordChanges();
    ReactiveProperty<int> first(1);
    ReactiveProperty<int> second(2);
    first.SetReactiveEvents(Changed, Requested);
    second.SetReactiveEvents(Changed, Requested);
    EXPECT_EQ(2, Bus().Request<int>(Requested)) << "the one bound last answers";

    // Takes out the handler of `second` alone, so the answer falls back from 2 to 1. Clearing the
    // whole key would have silenced `first` as well.
    second.Dispose();
    EXPECT_EQ(1, Bus().Request<int>(Requested));
    first.Dispose();
    // Drops earlier messages, so the warning found below belongs to the unanswered request, which
    // yields a default 0.
    Log().Clear();
    EXPECT_EQ(0, Bus().Request<int>(Requested));
    EXPECT_TRUE(Log().Contains(LogType::Warning, " has no listeners")) << Log().Dump();

    first.SetValue(10);
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ(10, Element<int>(changes[0], 0));
    EXPECT_EQ(10, first.Value());
}

TEST_F(ReactivePropertyTest, ADestroyedHolderLeavesNoHandlerBehind) {
    {
        ReactiveProperty<int> value(1);
        value.SetReactiveEvents(Changed, "Test.Request_Old");
        // Binding again adds a handler and keeps the one under the old key, so destruction has to
        // remove both, not just the latest.
        value.SetReactiveEvents(Changed, Requested);
        EXPECT_EQ(1u, Bus().HandlerCount("Test.Request_Old"));
        EXPECT_EQ(1u, Bus().HandlerCount(Requested));
    }
    EXPECT_EQ(0u, Bus().HandlerCount("Test.Request_Old"));
    EXPECT_EQ(0u, Bus().HandlerCount(Requested));
    EXPECT_EQ(0, Bus().Request<int>(Requested));

    {
        auto holder = std::make_unique<ReactiveProperty<int>>(4);
        holder->SetReactiveEvents(Changed, Requested);
        // The destructor runs after this at the end of the scope, so the clean-up must tolerate
        // being done twice.
        holder->Dispose();
    }
    EXPECT_EQ(0u, Bus().HandlerCount(Requested)) << "dispose then destruction is fine";
}

TEST_F(ReactivePropertyTest, AListenerErrorReachesTheSetterWithTheValueStored) {
    Bus().AddEventListener(Changed,
                           EventListener([](const ArgsPtr&) { throw std::runtime_error("listener"); }));
    ReactiveProperty<int> value(1);
    value.SetReactiveEvents(Changed, Requested);
    // The value is stored before the change fires, so a throwing listener does not roll it back:
    // the holder and the bus both report 2 afterwards.
    EXPECT_THROW(value.SetValue(2), std::runtime_error);
    EXPECT_EQ(2, value.Value());
    EXPECT_EQ(2, Bus().Request<int>(Requested));
}
