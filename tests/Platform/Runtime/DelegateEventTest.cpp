/*
 * Checks how handlers and events treat owners that have been freed, above all when a new owner
 * sits at the old one's address. Tests free an owner that a handler still names, then look at
 * equality, at the ids that reach the heard vector or at SubscriberCount. That count can include
 * entries of freed owners until a later operation on the event drops them, so the order of calls
 * and counts matters.
 */
#include "Platform/Runtime/Delegate.h"
#include "Platform/Runtime/Event.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

using namespace Platform;

namespace {

// heard is borrowed and must outlive the calls; when it is null, Hear records nothing.
class Owner : public Object {
public:
    explicit Owner(int id, std::vector<int>* heard = nullptr) : id(id), heard(heard) {}
    void Hear() {
        if (heard) {
            heard->push_back(id);
        }
    }
    int id;
    std::vector<int>* heard;
};

using Handler = Event<>::Handler;

// Storage that holds one owner after another at the same address, so a reused address is certain.
class ReusedStorage {
public:
    ~ReusedStorage() { Free(); }
    Owner* Make(int id, std::vector<int>* heard = nullptr) {
        // The old owner's lifetime must end before a new one is constructed over its bytes.
        Free();
        _owner = new (_bytes) Owner(id, heard);
        return _owner;
    }
    void Free() {
        if (_owner) {
            // The owner lives in a member buffer, so its destructor is run by hand; clearing the
            // pointer makes a second Free do nothing.
            _owner->~Owner();
            _owner = nullptr;
        }
    }

private:
    alignas(Owner) std::byte _bytes[sizeof(Owner)];
    Owner* _owner = nullptr;
};

} // namespace

TEST(DelegateTest, AnOwnerAtAFreedOwnersAddressIsAnotherOwner) {
    struct Form {
        const char* name;
        Handler (*make)(Owner*);
    };
    const Form forms[] = {
        {"Bind", [](Owner* o) { return Handler::Bind(o, &Owner::Hear); }},
        {"named lambda", [](Owner* o) { return Handler(o, "hear", [o] { o->Hear(); }); }},
    };
    for (const auto& form : forms) {
        SCOPED_TRACE(form.name);
        ReusedStorage storage;
        Owner* first = storage.Make(1);
        const Handler stale = form.make(first);
        EXPECT_TRUE(stale == form.make(first)) << "the same owner and operation are one identity";
        storage.Free();
        Owner* second = storage.Make(2);
        // Without the shared address the inequality below would hold trivially, so the test stops
        // here.
        ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));

        const Handler fresh = form.make(second);
        EXPECT_TRUE(stale.IsOwnerFreed());
        EXPECT_FALSE(fresh.IsOwnerFreed());
        EXPECT_FALSE(stale == fresh);
        EXPECT_FALSE(fresh == stale);
        EXPECT_TRUE(fresh == form.make(second));
    }
}

TEST(EventTest, ANewOwnerAtAFreedOwnersAddressSubscribesAndUnsubscribesItself) {
    std::vector<int> heard;
    ReusedStorage storage;
    Event<> event;
    Owner* first = storage.Make(1, &heard);
    event += Handler::Bind(first, &Owner::Hear);
    storage.Free();
    Owner* second = storage.Make(2, &heard);

    event += Handler::Bind(second, &Owner::Hear);
    // Running the first entry through the reused address would give {2, 2}; a single 2 means that
    // entry was not called.
    event.Invoke();
    EXPECT_EQ(std::vector<int>{2}, heard);
    event -= Handler::Bind(second, &Owner::Hear);
    event.Invoke();
    EXPECT_EQ(std::vector<int>{2}, heard) << "the new owner's own subscription went";
    EXPECT_EQ(0u, event.SubscriberCount());
}

TEST(EventTest, SubscribersOfFreedOwnersAreDroppedWhenMet) {
    struct Case {
        const char* meets;
        void (*meet)(Event<>&);
    };
    const Case cases[] = {
        {"Invoke", [](Event<>& e) { e.Invoke(); }},
        {"GetInvocationList", [](Event<>& e) { EXPECT_TRUE(e.GetInvocationList().empty()); }},
        {"Unsubscribe of another", [](Event<>& e) { e -= Handler([] {}); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meets);
        Event<> event;
        auto owner = std::make_shared<Owner>(1);
        event += Handler::Bind(owner.get(), &Owner::Hear);
        owner.reset();
        // Freeing the owner does not shrink the list by itself; its entry waits for the operation
        // under test.
        ASSERT_EQ(1u, event.SubscriberCount());
        // The unsubscribe case passes a handler that was not added, so the entry goes because it
        // was met, not because it matched.
        c.meet(event);
        EXPECT_EQ(0u, event.SubscriberCount());
    }
}

TEST(EventTest, SubscribersThatNeverUnsubscribeDoNotGrowTheList) {
    std::vector<int> heard;
    Event<> event;
    auto kept = std::make_shared<Owner>(0, &heard);
    event += Handler::Bind(kept.get(), &Owner::Hear);
    for (int cycle = 1; cycle <= 500; ++cycle) {
        auto owner = std::make_shared<Owner>(cycle, &heard);
        event += Handler::Bind(owner.get(), &Owner::Hear);
    }
    // Later additions cleared out the 499 earlier owners; the 500th is freed too, but its entry
    // stays until Invoke meets it.
    EXPECT_EQ(2u, event.SubscriberCount()) << "the live owner and the last one subscribed";
    event.Invoke();
    EXPECT_EQ(std::vector<int>{0}, heard);
    EXPECT_EQ(1u, event.SubscriberCount());
}

TEST(EventTest, ASubscriberFreedByAnEarlierOneDuringARaiseIsSkipped) {
    std::vector<int> heard;
    Event<> event;
    auto later = std::make_shared<Owner>(2, &heard);
    event += Handler([&] {
        heard.push_back(1);
        later.reset();
    });
    event += Handler::Bind(later.get(), &Owner::Hear);
    // The lambda runs first and frees the second owner, so an owner has to be checked at its own
    // turn, not once before the raise.
    event.Invoke();
    EXPECT_EQ(std::vector<int>{1}, heard);
    EXPECT_EQ(1u, event.SubscriberCount());
}
