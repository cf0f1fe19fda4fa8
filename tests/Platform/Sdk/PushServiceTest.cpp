/*
 * Runs a LocalPushService and checks its subscription, its permission answers and the delivery of
 * relayed pushes. Handlers are called on the SDK's thread, so the tests share results through a
 * mutex or atomics and call Drain before they read them. PushRelay finds a service by its
 * subscription id, and handlers are registered and removed by handle.
 */
#include "Platform/Sdk/PushService.h"

#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

using namespace Platform;

namespace {

class PushServiceTest : public TestSupport::LoopFixture {
protected:
    TestSupport::TempDataFolder folder;
};

TEST_F(PushServiceTest, TheSubscriptionIsStablePerInstallationAndReportedOnTheSdkThread) {
    // Kept outside the block, so the id survives the first service and can be compared with that
    // of a second one using the same data folder.
    std::string firstId;
    {
        auto service = std::make_shared<LocalPushService>();
        std::mutex lock;
        std::vector<std::thread::id> threads;
        std::optional<PushSubscriptionState> reported;
        PushHandlers handlers;
        handlers.SubscriptionChanged = [&](const std::optional<PushSubscriptionState>& state) {
            std::lock_guard guard(lock);
            threads.push_back(std::this_thread::get_id());
            reported = state;
        };
        service->AddHandlers(std::move(handlers));
        service->Initialize("app");
        // Has to come before the lock is taken: the handler needs the same mutex on the SDK
        // thread, and draining while holding it would block both.
        service->Drain();
        std::lock_guard guard(lock);
        ASSERT_TRUE(reported);
        EXPECT_TRUE(reported->OptedIn);
        EXPECT_FALSE(reported->Token.empty());
        ASSERT_EQ(1u, threads.size());
        EXPECT_NE(std::this_thread::get_id(), threads.front());
        firstId = reported->Id;
        EXPECT_EQ(36u, firstId.size());
    }
    auto again = std::make_shared<LocalPushService>();
    // The second service has not been initialized, so the id is available before that.
    EXPECT_EQ(firstId, again->SubscriptionId());
}

TEST_F(PushServiceTest, ThePermissionIsAnsweredAsScripted) {
    struct Case {
        LocalPushService::PermissionScript script;
        std::optional<bool> answer;
        PushPermissionStatus native;
    };
    // An empty answer stands for a user who has not decided: the callback is not called and the
    // native status stays NotDetermined.
    for (const auto& c :
         {Case{LocalPushService::PermissionScript::Granted, true, PushPermissionStatus::Authorized},
          Case{LocalPushService::PermissionScript::Refused, false, PushPermissionStatus::Denied},
          Case{LocalPushService::PermissionScript::Unanswered, std::nullopt,
               PushPermissionStatus::NotDetermined}}) {
        auto service = std::make_shared<LocalPushService>();
        service->ScriptPermission(c.script);
        std::atomic<int> answers = 0;
        std::atomic<bool> granted = false;
        service->RequestPermission(true, [&](bool g) {
            // The value is stored before the count goes up, so a reader that sees the count also
            // sees the answer belonging to it.
            granted = g;
            answers += 1;
        });
        service->Drain();
        EXPECT_EQ(c.answer ? 1 : 0, answers.load());
        if (c.answer) {
            EXPECT_EQ(*c.answer, granted.load());
        }
        EXPECT_EQ(c.native, service->NativePermission());
        // Returns true just when a request was still open, which here is the Unanswered case. The
        // other two were settled by the first Drain.
        EXPECT_EQ(!c.answer, service->AnswerOpenPermissionRequest(true));
        // The late answer runs the callback, which refers to this iteration's locals. Draining
        // here lets it finish before they go.
        service->Drain();
    }
}

TEST_F(PushServiceTest, ARelayedPushReachesOnlyTheHandlersStillRegistered) {
    auto service = std::make_shared<LocalPushService>();
    std::atomic<int> first = 0;
    std::atomic<int> second = 0;
    PushHandlers a;
    a.WillShowInForeground = [&](const PushNotificationData&) { first += 1; };
    PushHandlers b;
    b.WillShowInForeground = [&](const PushNotificationData&) { second += 1; };
    const auto handleA = service->AddHandlers(a);
    // The handle is not needed, and dropping it does not unregister the handlers: b still hears
    // both pushes.
    service->AddHandlers(b);
    service->Initialize("app");
    // An id that belongs to no registered service is reported as undelivered.
    EXPECT_FALSE(PushRelay::Deliver("someone-else", {}));
    ASSERT_TRUE(PushRelay::Deliver(service->SubscriptionId(), {}));
    // Lets the first push reach both handlers before one is removed. Without it the removal could
    // overtake the push and the first count might stay 0.
    service->Drain();
    service->RemoveHandlers(handleA);
    ASSERT_TRUE(PushRelay::Deliver(service->SubscriptionId(), {}));
    service->Drain();
    EXPECT_EQ(1, first.load());
    EXPECT_EQ(2, second.load());
}

} // namespace
