/*
 * Exercises the event bus through its singleton: triggers that go to every listener, requests
 * answered by one handler, callback requests that queue until a handler exists, and asynchronous
 * requests. Delegates are matched by owner and operation, and many tests depend on a freshly built
 * delegate finding an earlier registration. A large group frees owners without unregistering them
 * and checks that their entries are neither called nor left to pile up. The bus is shared state,
 * so each test uses keys of its own, and the few that reuse keys call ResetForTests in between.
 */
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Tasks/TaskCompletionSource.h"

#include <atomic>
#include <cstddef>
#include <gtest/gtest.h>
#include <new>
#include <string>
#include <thread>
#include <vector>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Utils::Extensions;

namespace {

class EventManagerTest : public CoreTests::CoreTestFixture {};

// Base and derived payloads, so that a handler can answer with the derived class while the caller
// asks for the base.
class Answer : public Object {
public:
    explicit Answer(int value) : value(value) {}
    int value;
};
class SpecialAnswer : public Answer {
public:
    using Answer::Answer;
};

// The value is copied into the handler, so each request gets the same answer and a temporary may
// be passed in.
RequestHandler Returning(Value value) {
    return RequestHandler([value](const ArgsPtr&) { return value; });
}

// A bus client that registers its own member functions and never unregisters them.
class Client : public Object {
public:
    explicit Client(int id) : id(id) {}
    void Hear(const ArgsPtr&) { ++heard; }
    // Answers with the id, so a test can tell which client was asked when several share a key.
    Value Answer(const ArgsPtr&) { return Value(id); }
    void Register(EventKey trigger, EventKey request) {
        Bus().AddEventListener(trigger, EventListener::Bind(this, &Client::Hear));
        Bus().SetRequestListener(request, RequestHandler::Bind(this, &Client::Answer));
    }
    static EventManager& Bus() { return EventManager::Instance(); }
    int id;
    int heard = 0;
};

} // namespace

TEST_F(EventManagerTest, TriggerWithoutListenersDoesNothingButMakesTheList) {
    // Checked before the trigger to show that Trigger itself makes the list and that asking about
    // a key is not enough.
    EXPECT_FALSE(Bus().HasListenerList("Test.Trigger_Nobody"));
    Bus().Trigger("Test.Trigger_Nobody", 1, 2);
    EXPECT_TRUE(Bus().HasListenerList("Test.Trigger_Nobody"));
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Nobody"));
    EXPECT_TRUE(Log().Empty());
}

TEST_F(EventManagerTest, ListenersRunInOrderAndAnErrorStopsTheRestAndReachesTheFirer) {
    std::vector<std::string> ran;
    // Switched on after the first round, so the same three listeners show both the full order and
    // the early stop.
    bool failB = false;
    Bus().AddEventListener("Test.Trigger_Order", EventListener([&](const ArgsPtr&) { ran.push_back("A"); }));
    Bus().AddEventListener("Test.Trigger_Order", EventListener([&](const ArgsPtr&) {
                               ran.push_back("B");
                               if (failB) {
                                   throw std::runtime_error("B failed");
                               }
                           }));
    Bus().AddEventListener("Test.Trigger_Order", EventListener([&](const ArgsPtr&) { ran.push_back("C"); }));

    Bus().Trigger("Test.Trigger_Order");
    EXPECT_EQ((std::vector<std::string>{"A", "B", "C"}), ran);

    ran.clear();
    failB = true;
    // The error passes through Trigger to the caller. C was registered after B, so it never gets
    // its turn and the record ends at A, B.
    EXPECT_THROW(Bus().Trigger("Test.Trigger_Order"), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"A", "B"}), ran);
}

TEST_F(EventManagerTest, EveryListenerOfATriggerReadsTheSameArrayFromTheStart) {
    std::vector<int> levels;
    auto reader = [&](const ArgsPtr& args) {
        // Arguments are read in sequence, so the bool has to be taken first to reach the int
        // behind it.
        Extensions::GetNextArg<bool>(args);
        levels.push_back(Extensions::GetNextArg<int>(args));
        // Reading stops here with the extra string untouched. The second listener must still begin
        // at the bool and find 7, not carry on where the first left off.
        Extensions::GetNextArgAndDispose<float>(args);
    };
    Bus().AddEventListener("Test.Trigger_Level", EventListener(reader));
    Bus().AddEventListener("Test.Trigger_Level", EventListener(reader));
    Bus().Trigger("Test.Trigger_Level", true, 7, 1.5f, std::string("extra"));
    EXPECT_EQ((std::vector<int>{7, 7}), levels);
}

TEST_F(EventManagerTest, ListenerIdentityIsOwnerAndOperation) {
    int calls = 0;
    int owner = 0;
    // Each call builds a new delegate with the same owner and operation name. The bus must match
    // on those two, since lambdas cannot be compared with each other.
    auto make = [&] { return EventListener(&owner, "count", [&](const ArgsPtr&) { ++calls; }); };
    Bus().AddEventListener("Test.Trigger_Twice", make());
    Bus().AddEventListener("Test.Trigger_Twice", make());
    Bus().Trigger("Test.Trigger_Twice");
    EXPECT_EQ(2, calls) << "added twice runs twice";

    Bus().RemoveEventListener("Test.Trigger_Twice", make());
    Bus().Trigger("Test.Trigger_Twice");
    EXPECT_EQ(2, calls) << "a freshly made delegate removes every registration";
    EXPECT_TRUE(Bus().HasListenerList("Test.Trigger_Twice"));
}

TEST_F(EventManagerTest, ChangesMadeByARunningListenerTakeEffectFromTheNextTrigger) {
    std::vector<std::string> ran;
    int owner = 0;
    EventListener late(&owner, "late", [&](const ArgsPtr&) { ran.push_back("late"); });
    EventListener second(&owner, "second", [&](const ArgsPtr&) { ran.push_back("second"); });
    // A trigger works through the list as it stood when it began. In the first round second still
    // runs although it has just been removed, and late does not run although it has just been
    // added.
    Bus().AddEventListener("Test.Trigger_Change", EventListener(&owner, "first", [&](const ArgsPtr&) {
                               ran.push_back("first");
                               Bus().AddEventListener("Test.Trigger_Change", late);
                               Bus().RemoveEventListener("Test.Trigger_Change", second);
                           }));
    Bus().AddEventListener("Test.Trigger_Change", second);
    Bus().Trigger("Test.Trigger_Change");
    EXPECT_EQ((std::vector<std::string>{"first", "second"}), ran);
    ran.clear();
    Bus().RemoveEventListener("Test.Trigger_Change", late); // the first listener adds it again
    Bus().Trigger("Test.Trigger_Change");
    // The second round starts with first alone; late is added again while it runs and has to wait
    // for a third trigger.
    EXPECT_EQ((std::vector<std::string>{"first"}), ran);
}

TEST_F(EventManagerTest, TheLastHandlerAnswersAndClearingFallsBackToTheOneBefore) {
    int owner = 0;
    RequestHandler x(&owner, "x", [](const ArgsPtr&) { return Value(1); });
    RequestHandler y(&owner, "y", [](const ArgsPtr&) { return Value(2); });
    Bus().SetRequestListener("Test.Request_Which", x);
    // Both handlers stay on the list and the newest answers, so the result is 2 until y is cleared
    // and 1 after that.
    Bus().SetRequestListener("Test.Request_Which", y);
    EXPECT_EQ(2, Bus().Request<int>("Test.Request_Which"));
    Bus().ClearRequestListener("Test.Request_Which", y);
    EXPECT_EQ(1, Bus().Request<int>("Test.Request_Which"));
    Bus().ClearRequestListener("Test.Request_Which", x);

    // Starts at 5 so that the check below proves a failed request empties the output instead of
    // leaving the old value in it.
    Value value(5);
    EXPECT_FALSE(Bus().Request("Test.Request_Which", value, std::make_shared<Args>()));
    EXPECT_FALSE(value.HasValue());
    EXPECT_TRUE(Log().Contains(LogType::Warning, "Event with key Test.Request_Which has no listeners"));
    EXPECT_TRUE(Bus().HasHandlerList("Test.Request_Which"));

    // A key never seen before is reported differently from one whose handlers were all cleared.
    // The typed form falls back to the type's default, here 0.
    EXPECT_EQ(0, Bus().Request<int>("Test.Request_Unknown"));
    EXPECT_TRUE(Log().Contains(LogType::Warning, "Event with key Test.Request_Unknown not found"));
}

TEST_F(EventManagerTest, TypedRequestsMatchExactlyOrByDerivedClass) {
    auto special = std::make_shared<SpecialAnswer>(9);
    Bus().SetRequestListener("Test.Request_Object", Returning(special));
    EXPECT_EQ(special, Bus().Request<std::shared_ptr<Answer>>("Test.Request_Object"));

    Bus().SetRequestListener("Test.Request_Int", Returning(3));
    // No conversion is attempted: the int 3 asked for as bool gives false and one logged record,
    // although 3 would convert to true in C++.
    EXPECT_FALSE(Bus().Request<bool>("Test.Request_Int"));
    EXPECT_EQ(1u, Log().Count(LogType::Exception,
                              "[EventManager] Trigger request type error. Key Test.Request_Int, Type T bool, "
                              "value type: int"));

    Bus().SetRequestListener("Test.Request_Nothing", Returning(Value()));
    Log().Clear();
    EXPECT_EQ(nullptr, Bus().Request<std::shared_ptr<Answer>>("Test.Request_Nothing"));
    EXPECT_TRUE(Log().Empty()) << "a nothing answer is not a type error";

    // The two request forms differ on a throwing handler: the typed one logs the error and returns
    // the default, the untyped one lets it reach the caller.
    Bus().SetRequestListener("Test.Request_Throws", RequestHandler([](const ArgsPtr&) -> Value {
                                 throw std::runtime_error("handler failed");
                             }));
    EXPECT_EQ(0, Bus().Request<int>("Test.Request_Throws"));
    EXPECT_TRUE(Log().Contains(LogType::Exception, "handler failed"));
    Value untyped;
    EXPECT_THROW(Bus().Request("Test.Request_Throws", untyped, std::make_shared<Args>()), std::runtime_error);
}

TEST_F(EventManagerTest, CallbackRequestsQueueUntilTheFirstHandlerAndAreAnsweredOnceInOrder) {
    std::vector<int> answered;
    auto a1 = MakeArgs(1);
    auto a2 = MakeArgs(2);
    // False means that nobody has answered yet; here the request is kept, while further down the
    // same result means it was dropped.
    EXPECT_FALSE(Bus().CallbackRequest("Test.Request_Later", a1));
    EXPECT_FALSE(Bus().CallbackRequest("Test.Request_Later", a2));
    EXPECT_EQ(
        2u, Log().Count(LogType::Warning,
                        "Request Listeners cannot action the request: Test.Request_Later, adding to queue"));
    EXPECT_EQ(2u, Bus().QueuedRequestCount("Test.Request_Later"));

    RequestHandler handler([&](const ArgsPtr& args) {
        answered.push_back(Extensions::GetNextArg<int>(args));
        return Value();
    });
    // The queue is replayed inside this call, so both answers are already there on the next line,
    // in the order the requests were made.
    Bus().SetRequestListener("Test.Request_Later", handler);
    EXPECT_EQ((std::vector<int>{1, 2}), answered);
    EXPECT_FALSE(a1->HasCursor()) << "replayed arrays are released";
    EXPECT_FALSE(Bus().HasQueue("Test.Request_Later"));

    // A copy of one handler keeps its identity even though it was built without an owner, which is
    // how the bus recognises it.
    Bus().SetRequestListener("Test.Request_Later", handler);
    EXPECT_EQ(1u, Bus().HandlerCount("Test.Request_Later")) << "the same handler is not added twice";
    EXPECT_TRUE(Bus().CallbackRequest("Test.Request_Later", MakeArgs(3)));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), answered);

    // Clearing leaves an empty list under the key, and that list is what separates it from an
    // unknown key. Request 4 is refused and no later registration will replay it.
    Bus().ClearRequestListener("Test.Request_Later", handler);
    Log().Clear();
    EXPECT_FALSE(Bus().CallbackRequest("Test.Request_Later", MakeArgs(4)));
    EXPECT_TRUE(Log().Contains(LogType::Warning, "has no listeners"));
    EXPECT_FALSE(Bus().HasQueue("Test.Request_Later")) << "a key that had handlers never queues";
}

TEST_F(EventManagerTest, RegisteringAKnownHandlerAgainStillReplaysTheQueue) {
    int answered = 0;
    RequestHandler handler([&](const ArgsPtr&) {
        ++answered;
        return Value();
    });
    Bus().CallbackRequest("Test.Request_Replay", MakeArgs());
    Bus().SetRequestListener("Test.Request_Replay", handler);
    EXPECT_EQ(1, answered);
    Bus().ClearRequestListener("Test.Request_Replay", handler);
    // The first registration already used up the queue, so adding the handler back finds nothing
    // to replay and the count stays at 1.
    Bus().SetRequestListener("Test.Request_Replay", handler);
    EXPECT_EQ(1, answered);
}

TEST_F(EventManagerTest, AFailingReplayIsLoggedAndTheOtherQueuedRequestsAreStillAnswered) {
    std::vector<int> answered;
    for (int i = 1; i <= 3; ++i) {
        Bus().CallbackRequest("Test.Request_Fails", MakeArgs(i));
    }
    // Errors are caught for each replayed request on its own: 1 is answered, 2 throws and is
    // logged, 3 is still reached. Nothing is thrown out of SetRequestListener.
    Bus().SetRequestListener("Test.Request_Fails", RequestHandler([&](const ArgsPtr& args) {
                                 int i = Extensions::GetNextArg<int>(args);
                                 if (i == 2) {
                                     throw std::runtime_error("replay 2 failed");
                                 }
                                 answered.push_back(i);
                                 return Value();
                             }));
    EXPECT_EQ((std::vector<int>{1, 3}), answered);
    EXPECT_TRUE(Log().Contains(LogType::Exception, "replay 2 failed"));
    EXPECT_EQ(1u, Bus().HandlerCount("Test.Request_Fails")) << "the registration stands";
}

TEST_F(EventManagerTest, AHandlerRecordWithoutAFunctionIsRefused) {
    // A default-built handler has no function to call. It is refused before a list is made for the
    // key, so the key still counts as unknown.
    Bus().SetRequestListener(EventDTO("Test.Request_Empty", RequestHandler()));
    EXPECT_TRUE(Log().Contains(LogType::Error, "EventManager: Can't add request Test.Request_Empty"));
    EXPECT_FALSE(Bus().HasHandlerList("Test.Request_Empty"));
    Log().Clear();
    // Clearing the same record does nothing and logs nothing.
    Bus().ClearRequestListener(EventDTO("Test.Request_Empty", RequestHandler()));
    EXPECT_TRUE(Log().Empty());
}

TEST_F(EventManagerTest, AsyncRequests) {
    // The untyped form throws from the call itself, so a caller has to guard the call and not only
    // the wait for its task.
    EXPECT_THROW((void)Bus().AsyncRequest("Test.Request_NoKey", MakeArgs()),
                 EventManager::EventMissingException);
    auto typedMissing = Bus().AsyncRequest<int>("Test.Request_NoKey", MakeArgs());
    EXPECT_TRUE(typedMissing.IsFaulted()) << "the typed form reports through its task";
    EXPECT_THROW(typedMissing.Result(), EventManager::EventMissingException);

    // Held open so that three requests can be made before there is a result; a single completion
    // then has to finish all of them.
    TaskCompletionSource<Value> pending;
    Bus().SetRequestListener("Test.Request_Async", Returning(pending.Task()));
    auto untyped = Bus().AsyncRequest("Test.Request_Async", MakeArgs());
    auto typed = Bus().AsyncRequest<int>("Test.Request_Async", MakeArgs());
    // The handler's task delivers an int, so this request completes with a default string; it
    // neither faults nor stays pending.
    auto wrongType = Bus().AsyncRequest<std::string>("Test.Request_Async", MakeArgs());
    EXPECT_FALSE(typed.IsCompleted());
    pending.TrySetResult(Value(12));
    // Peek gives a pointer that is null when the type differs, so a wrong type shows up as -1 and
    // not as a crash.
    EXPECT_EQ(12, untyped.Result().Peek<int>() ? *untyped.Result().Peek<int>() : -1);
    EXPECT_EQ(12, typed.Result());
    EXPECT_EQ("", wrongType.Result());

    // The handler gives a plain 5 where a task is expected. The request completes at once with no
    // value, and the mismatch appears only in the log.
    Bus().SetRequestListener("Test.Request_NotATask", Returning(5));
    auto notATask = Bus().AsyncRequest("Test.Request_NotATask", MakeArgs());
    EXPECT_TRUE(notATask.IsCompletedSuccessfully());
    EXPECT_FALSE(notATask.Result().HasValue());
    EXPECT_TRUE(Log().Contains(LogType::Exception, "Trigger request type error"));

    // A task without a result has no value to unpack, so it is asked for through the form that
    // returns only completion.
    Bus().SetRequestListener("Test.Request_Void", Returning(Task<>()));
    EXPECT_TRUE(Bus().AsyncRequestNoParam("Test.Request_Void", MakeArgs()).IsCompletedSuccessfully());
}

TEST_F(EventManagerTest, DisposeEmptiesListenersAndQueuesButKeepsHandlers) {
    int heard = 0;
    Bus().AddEventListener("Test.Trigger_Disposed", EventListener([&](const ArgsPtr&) { ++heard; }));
    Bus().CallbackRequest("Test.Request_Queued", MakeArgs());
    Bus().SetRequestListener("Test.Request_Kept", Returning(4));
    // Handlers outlive Dispose, so code that disposes the bus must expect requests to be answered
    // as before, here still with 4.
    Bus().Dispose();
    Bus().Trigger("Test.Trigger_Disposed");
    EXPECT_EQ(0, heard);
    EXPECT_FALSE(Bus().HasQueue("Test.Request_Queued"));
    EXPECT_TRUE(Bus().HasListenerList("Test.Trigger_Disposed")) << "keys stay";
    EXPECT_EQ(4, Bus().Request<int>("Test.Request_Kept"));
}

TEST_F(EventManagerTest, AListenerOrHandlerOfAFreedOwnerIsNeverCalled) {
    int heard = 0;
    int owner = 0;
    RequestHandler older(&owner, "older", [](const ArgsPtr&) { return Value(1); });
    // Lies beneath the handler added in the block and has to take over once that one's owner is
    // freed.
    Bus().SetRequestListener("Test.Request_Freed", older);
    {
        // Freed at the end of the block with no call to unregister. The registrations get a raw
        // pointer and do not keep the object alive.
        auto gone = std::make_shared<Object>();
        Bus().AddEventListener("Test.Trigger_Freed",
                               EventListener(gone.get(), "hear", [&](const ArgsPtr&) { ++heard; }));
        Bus().SetRequestListener(
            "Test.Request_Freed",
            RequestHandler(gone.get(), "answer", [](const ArgsPtr&) { return Value(2); }));
        Bus().Trigger("Test.Trigger_Freed");
        EXPECT_EQ(2, Bus().Request<int>("Test.Request_Freed"));
    }
    Bus().Trigger("Test.Trigger_Freed");
    EXPECT_EQ(1, heard);
    // The newest handler's owner is gone, so the request falls through to the older one and gives
    // 1, not the default 0.
    EXPECT_EQ(1, Bus().Request<int>("Test.Request_Freed"));
}

TEST_F(EventManagerTest, RequestsFromOtherThreadsAreEachAnsweredOnceWhileTheHandlerRegisters) {
    // Atomic because the handler runs on whichever thread makes the request, as well as on this
    // one during the replay.
    std::atomic<int> answered{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            // Threads spin until all four have been created, so that their requests overlap with
            // the registration below.
            while (!go) {
            }
            for (int i = 0; i < 200; ++i) {
                Bus().CallbackRequest("Test.Request_Threads", MakeArgs(i));
            }
        });
    }
    go = true;
    // A request is either queued and replayed here or answered directly afterwards. If checking
    // for a handler and queueing were not one step, a request could slip between them and the
    // total would miss 4 x 200 = 800.
    Bus().SetRequestListener("Test.Request_Threads", RequestHandler([&](const ArgsPtr&) {
                                 ++answered;
                                 return Value();
                             }));
    for (auto& t : threads) {
        t.join();
    }
    EXPECT_EQ(800, answered.load());
    EXPECT_EQ(0u, Bus().QueuedRequestCount("Test.Request_Threads"));
}

TEST_F(EventManagerTest, ANewOwnerAtAFreedOwnersAddressRegistersAndIsCalled) {
    // Owning the storage lets the test put two clients at the same address one after the other,
    // which the heap would not guarantee.
    alignas(Client) std::byte storage[sizeof(Client)];
    auto* first = new (storage) Client(1);
    first->Register("Test.Trigger_Reused", "Test.Request_Reused");
    EXPECT_EQ(1, Bus().Request<int>("Test.Request_Reused"));
    // Ends the object but keeps its memory, so both bus entries now name an address where no
    // client lives.
    first->~Client(); // gone without unregistering

    auto* second = new (storage) Client(2);
    ASSERT_EQ(static_cast<void*>(first), static_cast<void*>(second));
    // Owner address and operation equal those of the dead entries. Matching on them alone would
    // take this handler for one already registered and skip it, leaving the request without a live
    // answer.
    second->Register("Test.Trigger_Reused", "Test.Request_Reused");
    EXPECT_EQ(2, Bus().Request<int>("Test.Request_Reused")) << "the freed owner's entry is not the new one's";
    Bus().Trigger("Test.Trigger_Reused");
    EXPECT_EQ(1, second->heard);
    EXPECT_EQ(1u, Bus().HandlerCount("Test.Request_Reused"));
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Reused"));

    // Freshly bound delegates must find the second client's entries, so identity still works after
    // the address was reused.
    Bus().ClearRequestListener("Test.Request_Reused", RequestHandler::Bind(second, &Client::Answer));
    Bus().RemoveEventListener("Test.Trigger_Reused", EventListener::Bind(second, &Client::Hear));
    EXPECT_EQ(0u, Bus().HandlerCount("Test.Request_Reused"));
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_Reused"));
    // An object made by placement new is not destroyed with its storage, so its destructor is
    // called by hand, exactly once.
    second->~Client();
}

TEST_F(EventManagerTest, EntriesOfFreedOwnersAreDroppedWhenMet) {
    // Each case comes upon the dead entries by a different bus operation, and each operation must
    // drop them by itself.
    struct Case {
        const char* meets;
        void (*meet)(EventManager&);
        size_t remaining; // entries left on each list
    };
    const Case cases[] = {
        {"trigger and request",
         [](EventManager& bus) {
             bus.Trigger("Test.Trigger_Pruned");
             EXPECT_EQ(0, bus.Request<int>("Test.Request_Pruned"));
         },
         0},
        {"registering others",
         [](EventManager& bus) {
             // The new entries are the only ones left, which makes the expected count 1 on each
             // list.
             bus.AddEventListener("Test.Trigger_Pruned", EventListener([](const ArgsPtr&) {}));
             bus.SetRequestListener("Test.Request_Pruned", Returning(7));
             EXPECT_EQ(7, bus.Request<int>("Test.Request_Pruned"));
         },
         1},
        {"removing others",
         [](EventManager& bus) {
             // These delegates match no entry, so a drop to 0 can only come from clearing out the
             // dead client's entries.
             bus.RemoveEventListener("Test.Trigger_Pruned", EventListener([](const ArgsPtr&) {}));
             bus.ClearRequestListener("Test.Request_Pruned", Returning(7));
         },
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.meets);
        // The cases share two keys, so entries left by the case before would spoil the counts.
        Bus().ResetForTests();
        auto client = std::make_shared<Client>(1);
        client->Register("Test.Trigger_Pruned", "Test.Request_Pruned");
        // This was the only reference, so the client is freed while its entries are still listed.
        client.reset();
        c.meet(Bus());
        EXPECT_EQ(c.remaining, Bus().ListenerCount("Test.Trigger_Pruned"));
        EXPECT_EQ(c.remaining, Bus().HandlerCount("Test.Request_Pruned"));
    }
}

TEST_F(EventManagerTest, OwnersThatNeverUnregisterDoNotGrowTheLists) {
    // Lives through all the cycles, so clearing out dead entries must never take a live one with
    // them.
    Client kept(1000);
    kept.Register("Test.Trigger_Cycles", "Test.Request_Cycles");
    for (int cycle = 1; cycle <= 500; ++cycle) {
        auto client = std::make_shared<Client>(cycle);
        client->Register("Test.Trigger_Cycles", "Test.Request_Cycles");
        // The newest handler answers, so the result is the current cycle's id and not 1000 from
        // the kept client.
        ASSERT_EQ(cycle, Bus().Request<int>("Test.Request_Cycles"));
    }
    // Two are allowed: the kept client and the last cycle's client, which is freed but not yet met
    // by another operation. The trigger and request below meet it and bring both counts to 1.
    EXPECT_LE(Bus().ListenerCount("Test.Trigger_Cycles"), 2u);
    EXPECT_LE(Bus().HandlerCount("Test.Request_Cycles"), 2u);
    Bus().Trigger("Test.Trigger_Cycles");
    EXPECT_EQ(1000, Bus().Request<int>("Test.Request_Cycles"));
    EXPECT_EQ(1, kept.heard);
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_Cycles"));
    EXPECT_EQ(1u, Bus().HandlerCount("Test.Request_Cycles"));
    // The client is a local, so its entries are taken off before it goes out of scope.
    Bus().RemoveEventListener("Test.Trigger_Cycles", EventListener::Bind(&kept, &Client::Hear));
    Bus().ClearRequestListener("Test.Request_Cycles", RequestHandler::Bind(&kept, &Client::Answer));
}

TEST_F(EventManagerTest, AListenerFreedByAnEarlierOneDuringATriggerIsSkippedAndDropped) {
    int heard = 0;
    auto later = std::make_shared<Client>(2);
    Bus().AddEventListener("Test.Trigger_FreedMidway", EventListener([&](const ArgsPtr&) {
                               ++heard;
                               // Frees the owner of the next listener while the trigger is under
                               // way. The bus therefore has to check an owner right before calling
                               // it; a check made once at the start would still let the dead
                               // client be called.
                               later.reset();
                           }));
    later->Register("Test.Trigger_FreedMidway", "Test.Request_FreedMidway");
    Bus().Trigger("Test.Trigger_FreedMidway");
    EXPECT_EQ(1, heard);
    // The listener that did the freeing is the one left.
    EXPECT_EQ(1u, Bus().ListenerCount("Test.Trigger_FreedMidway"));
}

TEST_F(EventManagerTest, AKeyIsItsTextNotWhereTheTextLivesAndAResetForgetsEveryKey) {
    int heardA = 0;
    int heardB = 0;
    int owner = 0;
    // One buffer holding two keys of the same length in turn, as a key built at run time may.
    std::string text = "Test.Trigger_RunTimeKeyA";
    Bus().AddEventListener(EventKey(text), EventListener(&owner, "a", [&](const ArgsPtr&) { ++heardA; }));
    Bus().Trigger(EventKey(text));
    // Address and length stay the same and only the last character differs, so a key remembered by
    // where its text lives would be mistaken for the first one.
    text.back() = 'B';
    Bus().AddEventListener(EventKey(text), EventListener(&owner, "b", [&](const ArgsPtr&) { ++heardB; }));
    Bus().Trigger(EventKey(text));
    text.back() = 'A';
    Bus().Trigger(EventKey(text));
    // A was triggered first and third, B second, hence 2 and 1.
    EXPECT_EQ(2, heardA);
    EXPECT_EQ(1, heardB);

    Bus().ResetForTests();
    EXPECT_FALSE(Bus().HasListenerList(EventKey(text)));
    // Were an old lookup still remembered after the reset, this trigger would reach the first
    // listener and raise heardA to 3.
    Bus().Trigger(EventKey(text));
    EXPECT_EQ(2, heardA);
    EXPECT_EQ(0u, Bus().ListenerCount(EventKey(text)));
    EXPECT_EQ(0u, Bus().ListenerCount("Test.Trigger_RunTimeKeyB"));
}
