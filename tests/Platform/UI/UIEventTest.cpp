/*
 * Checks what happens when a UIEvent's listeners are changed, raised or copied while it is calling
 * them. Each test records calls in a vector, so the expected vector fixes both which listeners ran
 * and their order.
 */
#include "Platform/UI/UIEvent.h"

#include "Platform/Runtime/Object.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Event = Platform::UI::UIEvent<int>;

struct Owner : Platform::Object {};

TEST(UIEventTest, ListenersChangedDuringACallTakeEffectAtTheNext) {
    Event event;
    Owner a, b, c;
    std::vector<std::string> calls;
    Event::Listener late(&c, "late", [&](int) { calls.push_back("late"); });
    event.AddPersistentListener(
        Event::Listener(&a, "persistent", [&](int) { calls.push_back("persistent"); }));
    event.AddListener(Event::Listener(&b, "adds", [&](int) {
        calls.push_back("adds");
        event.AddListener(late);
    }));
    event.Invoke(1);
    EXPECT_EQ((std::vector<std::string>{"persistent", "adds"}), calls);
    calls.clear();
    // The empty lambda still removes the recording one, so a listener is matched by owner and
    // name, not by its function.
    event.RemoveListener(Event::Listener(&b, "adds", [](int) {}));
    event.Invoke(2);
    EXPECT_EQ((std::vector<std::string>{"persistent", "late"}), calls);
}

TEST(UIEventTest, ARaiseFromInsideAListenerRunsEveryListenerAgain) {
    Event event;
    Owner a, b;
    std::vector<int> seen;
    event.AddListener(Event::Listener(&a, "echo", [&](int value) {
        seen.push_back(value);
        if (value == 1) {
            event.Invoke(2);
        }
    }));
    event.AddListener(Event::Listener(&b, "tail", [&](int value) { seen.push_back(10 * value); }));
    event.Invoke(1);
    // The nested raise finishes first: 1, then 2 and 20 from inside it, and last the outer call's
    // 10.
    EXPECT_EQ((std::vector<int>{1, 2, 20, 10}), seen);

    // A copy made during a call is an ordinary event with the same listeners.
    Event copy;
    event.RemoveAllListeners();
    // Inside copy.Invoke this listener assigns over the very event being called, which must
    // survive it twice.
    event.AddListener(Event::Listener(&a, "copies", [&](int) { copy = event; }));
    event.Invoke(3);
    seen.clear();
    copy.Invoke(4);
    copy.Invoke(5);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(1u, copy.GetRuntimeListenerCount());
}

} // namespace
