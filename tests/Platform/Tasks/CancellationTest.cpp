/*
 * Drives cancellation through its public calls: a source hands out tokens, callbacks register on a
 * token, and Cancel runs them before it returns, so results can be checked on the next line. A
 * registration removes its callback when it is disposed or leaves scope, which is why the tests
 * hold registrations in named variables. Linked sources pass cancellation from parent to child
 * only.
 */
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Platform;

TEST(CancellationTest, CancelRunsCallbacksLatestFirstOnceAndLateRegistrationsAtOnce) {
    CancellationTokenSource source;
    auto token = source.Token();
    std::vector<int> order;
    auto r1 = token.Register([&] { order.push_back(1); });
    auto r2 = token.Register([&] { order.push_back(2); });
    auto r3 = token.Register([&] { order.push_back(3); });
    r2.Dispose();

    EXPECT_FALSE(token.IsCancellationRequested());
    source.Cancel();
    source.Cancel();
    EXPECT_TRUE(token.IsCancellationRequested());
    // Callback 2 was disposed before the cancel, so reverse order leaves 3, 1; the second Cancel
    // adds nothing.
    EXPECT_EQ((std::vector<int>{3, 1}), order);
    EXPECT_THROW(token.ThrowIfCancellationRequested(), OperationCanceledException);

    auto late = token.Register([&] { order.push_back(4); });
    EXPECT_EQ((std::vector<int>{3, 1, 4}), order);
}

TEST(CancellationTest, RegistrationGoneOutOfScopeIsRemoved) {
    CancellationTokenSource source;
    int calls = 0;
    {
        auto registration = source.Token().Register([&] { ++calls; });
    }
    source.Cancel();
    EXPECT_EQ(0, calls);
}

TEST(CancellationTest, AFailingCallbackIsLoggedAndTheOthersStillRun) {
    TestSupport::LogCapture log;
    CancellationTokenSource source;
    int calls = 0;
    auto a = source.Token().Register([&] { ++calls; });
    // Registered last, so it runs first: the count of 1 shows that its exception did not stop the
    // callback behind it.
    auto b = source.Token().Register([] { throw std::runtime_error("callback failed"); });
    source.Cancel();
    EXPECT_EQ(1, calls);
    EXPECT_TRUE(log.Contains(LogType::Exception, "callback failed"));
}

TEST(CancellationTest, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());

    // A fresh linked source is needed, since the first is already cancelled and could not show b's
    // cancel arriving.
    auto second = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    b.Cancel();
    EXPECT_TRUE(second.Token().IsCancellationRequested());

    auto fromCancelled = CancellationTokenSource::CreateLinkedTokenSource({b.Token()});
    EXPECT_TRUE(fromCancelled.IsCancellationRequested());

    EXPECT_FALSE(CancellationToken::None().CanBeCanceled());
    EXPECT_FALSE(CancellationToken::None().IsCancellationRequested());
}

TEST(CancellationTest, DisposedLinkedSourceNoLongerFollowsItsParent) {
    CancellationTokenSource parent;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    // Taken before the Dispose, because the token is what must stay uncancelled afterwards.
    auto token = linked.Token();
    linked.Dispose();
    parent.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
}
