/*
 * Checks how coroutine tasks start, suspend, resume and end. A TaskCompletionSource plays the
 * unfinished operation: a coroutine awaits its task, and completing the source runs the rest of
 * that coroutine inside the completing call, with no loop or thread between. The small coroutines
 * at the top write to traces, counters and flags owned by the test, so those locals must outlive
 * the suspended frames. Results, errors, cancellation, detached tasks and abandoned sources are
 * each followed from the source to the waiter.
 */
#include "Platform/Tasks/Task.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;

namespace {

Task<int> AddAfter(Task<int> first, int extra, std::vector<std::string>& trace) {
    trace.push_back("start");
    int value = co_await first;
    trace.push_back("resumed");
    co_return value + extra;
}

Task<> Throwing() {
    throw std::runtime_error("boom");
    // Never reached, but its presence makes the function a coroutine, so the throw is stored in
    // the returned task instead of reaching the caller.
    co_return;
}

Task<> CancelledBody() {
    throw OperationCanceledException();
    co_return;
}

// Records its destruction, to see when a suspended frame's locals go away.
struct Witness {
    explicit Witness(int& count) : count(count) {}
    ~Witness() { ++count; }
    int& count;
};

Task<> WaitWithWitness(Task<> wait, int& destroyed, bool& finished) {
    // Lives in the coroutine frame, so the count rises either when the body ends or when the
    // suspended frame is destroyed.
    Witness witness(destroyed);
    co_await wait;
    finished = true;
}

} // namespace

TEST(TaskTest, RunsSynchronouslyUntilItsFirstRealSuspension) {
    std::vector<std::string> trace;
    TaskCompletionSource<int> source;
    auto task = AddAfter(source.Task(), 1, trace);
    trace.push_back("returned");
    EXPECT_EQ((std::vector<std::string>{"start", "returned"}), trace);
    EXPECT_EQ(TaskStatus::Pending, task.Status());

    // The waiter resumes within this call, so 41 + 1 can be read right after it.
    source.TrySetResult(41);
    EXPECT_EQ((std::vector<std::string>{"start", "returned", "resumed"}), trace);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(42, task.Result());
}

TEST(TaskTest, AwaitingAFinishedTaskContinuesAtOnce) {
    std::vector<std::string> trace;
    auto task = AddAfter(Task<int>::FromResult(1), 2, trace);
    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(3, task.Result());
    EXPECT_EQ((std::vector<std::string>{"start", "resumed"}), trace);

    // A default-constructed task counts as finished with the value 0, hence 0 + 5.
    auto defaulted = AddAfter(Task<int>(), 5, trace);
    EXPECT_EQ(5, defaulted.Result());
}

TEST(TaskTest, CompletionResumesWaitersInTheOrderTheyBeganBeforeTheCompleterGoesOn) {
    TaskCompletionSource<> source;
    std::vector<std::string> trace;
    // The captures live in the closure, not in the coroutine frame, so the lambda has to stay
    // alive until the waiters have resumed.
    auto waiter = [&](std::string name) -> Task<> {
        co_await source.Task();
        trace.push_back(name);
    };
    auto a = waiter("a");
    auto b = waiter("b");
    // Plain callbacks and awaiting coroutines share one queue: registered between b and c, it runs
    // between them.
    source.Task().OnCompleted([&] { trace.push_back("callback"); });
    auto c = waiter("c");

    EXPECT_TRUE(source.TrySetResult());
    trace.push_back("completer");
    EXPECT_EQ((std::vector<std::string>{"a", "b", "callback", "c", "completer"}), trace);

    // Once completed, the outcome is fixed: the Try forms report false, SetResult throws, and no
    // waiter runs twice.
    EXPECT_FALSE(source.TrySetResult());
    EXPECT_FALSE(source.TrySetCanceled());
    EXPECT_THROW(source.SetResult(), InvalidOperationException);
    EXPECT_EQ(5u, trace.size());
}

TEST(TaskTest, OutcomesReachTheAwaiter) {
    // Pairs a way to complete the source with the status expected of the coroutine awaiting it. An
    // OperationCanceledException set as an error counts as cancellation, not as a fault.
    struct Case {
        const char* name;
        std::function<void(TaskCompletionSource<int>&)> complete;
        TaskStatus waiterStatus;
    };
    std::vector<Case> cases = {
        {"value", [](auto& s) { s.TrySetResult(7); }, TaskStatus::Succeeded},
        {"error", [](auto& s) { s.TrySetException(std::runtime_error("bad")); }, TaskStatus::Faulted},
        {"cancel", [](auto& s) { s.TrySetCanceled(); }, TaskStatus::Cancelled},
        {"cancel-error", [](auto& s) { s.TrySetException(OperationCanceledException()); },
         TaskStatus::Cancelled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TaskCompletionSource<int> source;
        std::vector<std::string> trace;
        auto waiter = AddAfter(source.Task(), 1, trace);
        c.complete(source);
        EXPECT_EQ(c.waiterStatus, waiter.Status());
    }
}

TEST(TaskTest, ACoroutineThatThrowsIsFaultedAndOneThatIsCancelledIsCancelled) {
    auto faulted = Throwing();
    EXPECT_TRUE(faulted.IsFaulted());
    EXPECT_THROW(faulted.Result(), std::runtime_error);

    auto cancelled = CancelledBody();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_THROW(cancelled.Result(), OperationCanceledException);
    // Cancellation shows in the status and when the result is read, but leaves no stored
    // exception.
    EXPECT_EQ(nullptr, cancelled.Exception());
}

TEST(TaskTest, ResultOfAPendingTaskIsAnError) {
    TaskCompletionSource<int> source;
    EXPECT_THROW(source.Task().Result(), InvalidOperationException);
}

TEST(TaskTest, ForgottenTaskThatFailsWritesAnExceptionRecord) {
    TestSupport::LogCapture log;
    TaskCompletionSource<> source;
    // Detached while still pending, so the failure has to be logged later, when the source
    // completes.
    source.Task().Forget();
    CancelledBody().Forget();
    EXPECT_TRUE(log.Empty());

    source.TrySetException(std::runtime_error("lost"));
    EXPECT_EQ(1u, log.Count(LogType::Exception, "lost"));
    EXPECT_EQ(1u, log.Count()) << "a cancelled detached task logs nothing";
}

TEST(TaskTest, AbandonedSourceDestroysTheWaitingFramesAndTheirLocals) {
    int destroyed = 0;
    bool finished = false;
    Task<> waiter;
    {
        TaskCompletionSource<> source;
        // The source is the only one able to resume this frame, and it leaves scope at the end of
        // the block. Holding the waiter task does not keep the frame alive.
        waiter = WaitWithWitness(source.Task(), destroyed, finished);
        EXPECT_EQ(0, destroyed);
    }
    EXPECT_EQ(1, destroyed);
    EXPECT_FALSE(finished);
    EXPECT_EQ(TaskStatus::Pending, waiter.Status()) << "it never completes, as a task nobody can finish";
}

TEST(TaskTest, CopiesOfASourceShareOneTask) {
    int destroyed = 0;
    bool finished = false;
    TaskCompletionSource<> kept;
    Task<> waiter;
    {
        TaskCompletionSource<> copy = kept;
        waiter = WaitWithWitness(copy.Task(), destroyed, finished);
    }
    EXPECT_EQ(0, destroyed) << "one copy going away does not abandon the task";
    kept.TrySetResult();
    EXPECT_TRUE(finished);
    EXPECT_TRUE(waiter.IsCompletedSuccessfully());
}

TEST(TaskTest, ALongChainOfFinishedAwaitsCompletes) {
    // The lambda calls itself through the std::function, which it captures by reference. Each call
    // runs its inner call to the end before awaiting it, so no await suspends, and 2000 levels of
    // adding 1 to 0 give 2000.
    std::function<Task<int>(int)> count = [&](int n) -> Task<int> {
        if (n == 0) {
            co_return 0;
        }
        co_return 1 + co_await count(n - 1);
    };
    EXPECT_EQ(2000, count(2000).Result());
}
