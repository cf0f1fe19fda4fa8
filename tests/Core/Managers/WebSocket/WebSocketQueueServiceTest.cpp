/*
 * Exercises a queue that holds actions under an activate key until the bus fires that key, then
 * runs them by falling priority, with ties in order of arrival. Each message made here appends its
 * own name to a shared list when it runs, so that list shows the order of execution. A message
 * with a deactivate key halts the run until that key fires or the activate key fires again.
 */
#include "Core/Managers/WebSocket/WebSocketQueueService.h"

#include "Core/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using VIDazedize::Managers::WebSocket::WebSocketQueueService;
using Message = WebSocketQueueService::WebSocketQueueMessage;

namespace {

class WebSocketQueueServiceTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        queue = std::make_shared<WebSocketQueueService>(Bus());
    }
    void TearDown() override {
        // The last test has disposed of the queue already, so Dispose has to bear a second call.
        queue->Dispose();
        CoreTestFixture::TearDown();
    }

    // An empty deactivate key means the message does not hold up those behind it. The callback
    // reads its content as a string, which holds because the name is passed as that content.
    std::shared_ptr<Message> Make(const std::string& name, int priority, std::string deactivate = {}) {
        return std::make_shared<Message>(
            "Test.Trigger_Release", std::move(deactivate),
            [this](const Platform::Value& content) { ran.push_back(*content.Peek<std::string>()); },
            Platform::Value(name), priority);
    }

    std::shared_ptr<WebSocketQueueService> queue;
    std::vector<std::string> ran;
};

} // namespace

TEST_F(WebSocketQueueServiceTest, OneActivationRunsTheCategoryByPriorityThenArrival) {
    struct Case {
        std::vector<std::pair<std::string, int>> queued;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {{{"p1", 1}, {"p5a", 5}, {"p5b", 5}, {"p3", 3}}, {"p5a", "p5b", "p3", "p1"}},
        {{{"a", 2}, {"b", 2}, {"c", 2}}, {"a", "b", "c"}},
        {{{"low", -1}, {"high", 10}}, {"high", "low"}},
    };
    for (const auto& c : cases) {
        ran.clear();
        for (const auto& [name, priority] : c.queued) {
            queue->QueueNewAction(Make(name, priority));
        }
        // Queuing alone runs nothing; the activate key has to fire.
        EXPECT_TRUE(ran.empty());
        Bus().Trigger("Test.Trigger_Release");
        EXPECT_EQ(c.expected, ran);
        // The drained category is gone, with its listener.
        EXPECT_EQ(nullptr, queue->GetQueueCategory("Test.Trigger_Release"));
        EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Release"));
        EXPECT_FALSE(queue->IsQueueMessageActive());
    }
}

TEST_F(WebSocketQueueServiceTest, AMessageHoldsTheQueueUntilItsDeactivateKeyFires) {
    queue->QueueNewAction(Make("first", 5, "Test.Trigger_Closed"));
    queue->QueueNewAction(Make("second", 3));
    queue->QueueNewAction(Make("third", 1));
    Bus().Trigger("Test.Trigger_Release");
    EXPECT_EQ(std::vector<std::string>{"first"}, ran);
    EXPECT_TRUE(queue->IsQueueMessageActive());
    // One firing releases both remaining messages, because neither has a deactivate key to stop
    // at.
    Bus().Trigger("Test.Trigger_Closed");
    EXPECT_EQ((std::vector<std::string>{"first", "second", "third"}), ran);
    // The deactivate listener removed itself.
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Closed"));
}

TEST_F(WebSocketQueueServiceTest, AnActivationWhileAMessageWaitsStartsTheNextOne) {
    queue->QueueNewAction(Make("first", 5, "Test.Trigger_Closed"));
    queue->QueueNewAction(Make("second", 3, "Test.Trigger_Closed"));
    Bus().Trigger("Test.Trigger_Release");
    // The second firing arrives while "first" still waits for its close key, and it moves on to
    // "second" instead of being ignored.
    Bus().Trigger("Test.Trigger_Release");
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), ran);
}

TEST_F(WebSocketQueueServiceTest, IncompleteMessagesAreRefusedWithALog) {
    // Three ways to be incomplete: no message, no activate key, and no callback. Each is logged
    // once.
    queue->QueueNewAction(nullptr);
    queue->QueueNewAction(std::make_shared<Message>(
        "", "", [](const Platform::Value&) {}, Platform::Value(), 1));
    queue->QueueNewAction(
        std::make_shared<Message>("Test.Trigger_Release", "", nullptr, Platform::Value(), 1));
    EXPECT_EQ(3u, Log().Count(Platform::LogType::Error, "WebSocket action queue failed!"));
    // The message without a callback did name this key, yet its refusal must leave no category
    // behind.
    EXPECT_EQ(nullptr, queue->GetQueueCategory("Test.Trigger_Release"));
}

TEST_F(WebSocketQueueServiceTest, DisposeRemovesTheActivateListeners) {
    queue->QueueNewAction(Make("kept", 1));
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Release"));
    queue->Dispose();
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Release"));
    // With the listener gone, the key no longer reaches the message that was still queued.
    Bus().Trigger("Test.Trigger_Release");
    EXPECT_TRUE(ran.empty());
}
