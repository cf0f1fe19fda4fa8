/*
 * Checks how a component's bus registrations follow its life: created, disabled, deactivated,
 * destroyed, or created on an inactive object. The Listening component counts the triggers it
 * hears and reports the count through a request, so both sides of the bus can be watched. Listener
 * and handler counts on the bus then show whether an entry was removed or only skipped.
 */
#include "Core/Managers/EventManager/EventComponent.h"
#include "Core/CoreTestFixture.h"
#include "Core/Managers/EventManager/NestedEventComponent.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Scene/SceneObject.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace VIDazedize::Managers;

namespace {

class EventComponentTest : public CoreTests::CoreTestFixture {};

class Listening : public NestedEventComponent {
public:
    int heard = 0;

protected:
    void RegisterEventDTOs() override {
        // Only the two lists are filled here; the test never attaches them itself, so the base
        // class must do so when the component wakes.
        _eventHandlers = {
            ListenerEventDTO("Test.Trigger_Ping", EventListener::Bind(this, &Listening::OnPing))};
        _requestHandlers = {EventDTO("Test.Request_Heard", RequestHandler::Bind(this, &Listening::Heard))};
    }

private:
    void OnPing(const ArgsPtr&) { ++heard; }
    Value Heard(const ArgsPtr&) { return heard; }
};

} // namespace

TEST_F(EventComponentTest, RegistersOnCreationAndADisabledComponentStillAnswersRequests) {
    auto object = SceneObject::Create("Listener");
    auto listener = object->AddComponent<Listening>();
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(1, listener->heard);

    listener->SetEnabled(false);
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(1, listener->heard) << "disabled: no triggers";
    EXPECT_EQ(1, Bus().Request<int>("Test.Request_Heard")) << "but requests are still answered";

    listener->SetEnabled(true);
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(2, listener->heard) << "enabled again: each trigger once";
    // One entry after the off and on again shows that enabling did not add a second.
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Ping"));

    object->SetActive(false);
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(2, listener->heard);
}

TEST_F(EventComponentTest, DestroyedComponentIsSkippedAtOnceAndUnregisteredAtTheEndOfTheFrame) {
    auto object = SceneObject::Create("Listener");
    auto listener = object->AddComponent<Listening>();
    Destroy(object);
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(0, listener->heard) << "a destroyed owner's listener is skipped silently";
    EXPECT_TRUE(Log().Empty());
    // Destroy takes effect on calls at once, but the entry itself stays until the frame ends, so a
    // count taken in between still includes it.
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Ping"));

    RunFrames(1);
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Ping"));
    EXPECT_EQ(0u, Bus().HandlerCount("Test.Request_Heard"));
}

TEST_F(EventComponentTest, AComponentCreatedInactiveRegistersWhenItFirstWakes) {
    auto object = SceneObject::Create("Sleeper");
    // Deactivated before the component is added, so the component cannot wake and register until
    // SetActive(true).
    object->SetActive(false);
    auto listener = object->AddComponent<Listening>();
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(0, listener->heard);
    EXPECT_FALSE(Bus().HasHandlerList("Test.Request_Heard"));

    object->SetActive(true);
    Bus().Trigger("Test.Trigger_Ping");
    EXPECT_EQ(1, listener->heard);
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Ping"));
}
