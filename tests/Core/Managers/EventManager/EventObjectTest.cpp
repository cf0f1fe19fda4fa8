/*
 * Checks the registration life of an EventObject, which has no scene object to drive it and is
 * told by its caller when to attach and detach. InitializeEvents calls the object's own
 * RegisterEvents to collect its listeners and handlers and then attaches them to the bus. The
 * Counter records how often it was asked to register and how many triggers it heard.
 */
#include "Core/Managers/EventManager/EventObject.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/Extensions.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace VIDazedize::Managers;

namespace {

class EventObjectTest : public CoreTests::CoreTestFixture {};

class Counter : public EventObject {
public:
    int heard = 0;
    int registered = 0;

    void RegisterEvents() override {
        ++registered;
        // Hands over the listeners first and the request handlers second, both bound to this
        // object so that removal can match them by identity.
        RegisterEventDTOs(
            {ListenerEventDTO("Test.Trigger_Count", EventListener::Bind(this, &Counter::OnCount))},
            {EventDTO("Test.Request_Heard", RequestHandler::Bind(this, &Counter::Heard))});
    }

private:
    void OnCount(const ArgsPtr& args) {
        // Takes no arguments but still releases the array, as the last step of reading one would.
        VIDazedize::Utils::Extensions::Dispose(args);
        ++heard;
    }
    Value Heard(const ArgsPtr&) { return heard; }
};

} // namespace

TEST_F(EventObjectTest, InitializeRegistersThenAttachesListenersAndHandlers) {
    Counter counter;
    counter.InitializeEvents();
    EXPECT_EQ(1, counter.registered);
    Bus().Trigger("Test.Trigger_Count");
    EXPECT_EQ(1, Bus().Request<int>("Test.Request_Heard"));
    EXPECT_TRUE(counter.AreEventListenersAssigned());
    EXPECT_TRUE(counter.AreEventRequestsAssigned());
}

TEST_F(EventObjectTest, AssigningTwiceNeverRegistersTwice) {
    Counter counter;
    counter.InitializeEvents();
    // InitializeEvents has already attached both lists, so these calls must change nothing; a
    // second entry would make one trigger count twice.
    counter.AssignEventListeners();
    counter.AssignEventRequests();
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Count"));
    EXPECT_EQ(1u, Bus().HandlerCount("Test.Request_Heard"));
    Bus().Trigger("Test.Trigger_Count");
    EXPECT_EQ(1, counter.heard);
}

TEST_F(EventObjectTest, RemovingDetachesByIdentityAndDisabledEventsAttachNothing) {
    Counter counter;
    counter.InitializeEvents();
    counter.RemoveEventListeners();
    counter.RemoveEventRequests();
    Bus().Trigger("Test.Trigger_Count");
    EXPECT_EQ(0, counter.heard);
    EXPECT_EQ(0u, Bus().HandlerCount("Test.Request_Heard"));
    EXPECT_FALSE(counter.AreEventListenersAssigned());

    Counter disabled;
    // Set before InitializeEvents, because that is the call that would attach the lists.
    disabled.SetEventsEnabled(false);
    disabled.InitializeEvents();
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Count"));
    EXPECT_FALSE(disabled.AreEventListenersAssigned());
    EXPECT_FALSE(disabled.AreEventRequestsAssigned());
}
