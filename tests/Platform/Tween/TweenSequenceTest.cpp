/*
 * Plays tweens and sequences on a fixed frame step and compares values, callback order and state
 * at chosen moments. Children added to a sequence are driven by the sequence alone, which places
 * them in time, applies its own loops, pauses and kills, and passes their callbacks in order. The
 * helpers make tweens that log their completion in a shared event list, so a single comparison
 * checks what ran and when. Later tests cover time scale, awaiting, relative and reversed starts,
 * and the easing curves.
 */
#include "Platform/Loop/Time.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/CancellationTokenSource.h"
#include "Platform/Tween/Tweens.h"
#include "Support/LoopFixture.h"

#include <cmath>
#include <string>
#include <vector>

using namespace Platform;

namespace {

constexpr double kFrame = 0.05;

// Frames of 0.05 s, so sequence times land on whole frames.
class TweenSequenceTest : public TestSupport::LoopFixture {
protected:
    // Replaces the frame length of the application that the base fixture runs.
    ApplicationOptions Options() const override {
        ApplicationOptions options;
        options.frameSeconds = kFrame;
        return options;
    }
    void TearDown() override {
        Tweens::KillAll();
        // The scale is global, so a test that stops time would otherwise slow the ones after it.
        Time::SetTimeScale(1.0f);
        LoopFixture::TearDown();
    }

    // Runs frames until `seconds` have passed since the test began.
    void At(double seconds) {
        // Rounded, because a division such as 0.3 / 0.05 can come out just under 6. Working from
        // an absolute frame number keeps errors from adding up over many calls. Times must not go
        // backwards within a test, and frames run directly through RunFrames are not counted here.
        int target = static_cast<int>(std::lround(seconds / kFrame));
        RunFrames(target - _frames);
        _frames = target;
    }

    // A linear 0 -> 1 value written to `value`, its completion logged as `name`.
    std::shared_ptr<Tween> Value(float& value, float duration, const std::string& name) {
        // -1 lies outside the tween's range, so it marks a value that has not been written yet.
        // The tween keeps a reference to it, so the variable must outlive the running tween.
        value = -1.0f;
        return Tweens::Float(0.0f, 1.0f, duration, [&value](float v) { value = v; })
            ->SetEase(Ease::Linear)
            ->OnComplete([this, name] { events.push_back(name); });
    }
    Tween::Callback Record(const std::string& name) {
        // The name is captured by value, since the callback runs long after the argument is gone.
        return [this, name] { events.push_back(name); };
    }

    std::vector<std::string> events;

private:
    int _frames = 0;
};

TEST_F(TweenSequenceTest, ChildrenRunAtTheirPlacesAndCallbacksInTimeOrder) {
    float a, b, c, d;
    auto sequence = Tweens::Sequence();
    sequence
        ->Append(Value(a, 0.5f, "A"))                  // 0 .. 0.5
        ->AppendCallback(Record("c1"))                 // 0.5
        ->Join(Value(b, 0.25f, "B"))                   // 0.5 .. 0.75, with the callback
        ->AppendInterval(0.25f)                        // to 1.0
        ->Append(Value(c, 0.5f, "C")->SetDelay(0.25f)) // 1.0, its delay to 1.25, then to 1.75
        ->Insert(0.1f, Value(d, 0.2f, "D"))            // 0.1 .. 0.3
        ->InsertCallback(0.2f, Record("c0"))           // 0.2
        ->PrependInterval(0.25f);                      // everything 0.25 later
    sequence->OnComplete(Record("sequence"));
    // The prepended 0.25, then 0.5 + 0.25 + 0.5 and the 0.25 delay of C. A child's own delay
    // lengthens the sequence; inserted children that end earlier do not.
    EXPECT_FLOAT_EQ(2.0f, sequence->Duration());
    EXPECT_EQ(1, Tweens::ActiveCount()); // the children run only inside the sequence

    struct Sample {
        double at;
        float a, b, c, d;
    };
    const Sample samples[] = {
        {0.20, -1.0f, -1.0f, -1.0f, -1.0f}, // the prepended interval
        {0.45, 0.4f, -1.0f, -1.0f, 0.5f},   //
        {0.60, 0.7f, -1.0f, -1.0f, 1.0f},   //
        {0.90, 1.0f, 0.6f, -1.0f, 1.0f},    //
        {1.40, 1.0f, 1.0f, -1.0f, 1.0f},    // C is still in its own delay
        {1.75, 1.0f, 1.0f, 0.5f, 1.0f},     //
        {2.00, 1.0f, 1.0f, 1.0f, 1.0f},     //
    };
    // After the shift A runs 0.25 to 0.75, D 0.35 to 0.55, B 0.75 to 1.0 and C 1.5 to 2.0. At 0.45
    // that makes A 0.2 / 0.5 = 0.4 and D 0.1 / 0.2 = 0.5, while B and C still show -1.
    for (const auto& sample : samples) {
        At(sample.at);
        SCOPED_TRACE(sample.at);
        EXPECT_NEAR(sample.a, a, 1e-4);
        EXPECT_NEAR(sample.b, b, 1e-4);
        EXPECT_NEAR(sample.c, c, 1e-4);
        EXPECT_NEAR(sample.d, d, 1e-4);
    }
    // A ends at the same moment as c1 is due, and the child's completion comes before the callback
    // that was appended after it.
    EXPECT_EQ((std::vector<std::string>{"c0", "D", "A", "c1", "B", "C", "sequence"}), events);
    EXPECT_FALSE(sequence->IsActive());

    // A sequence that has played takes no more children.
    auto played = Tweens::Sequence();
    played->AppendInterval(1.0f);
    // Two frames are enough for the sequence to have begun, which closes it to new children.
    At(2.1);
    float late;
    played->Append(Value(late, 0.1f, "late"));
    // The refused child left the length as it was.
    EXPECT_FLOAT_EQ(1.0f, played->Duration());
    EXPECT_TRUE(Log().Contains(LogType::Error, "a sequence takes children only before it first plays"));
}

TEST_F(TweenSequenceTest, LoopTypesOfATween) {
    struct Case {
        LoopType type;
        int loops;
        float at1_25, at2_25, atEnd;
    };
    // At 1.25 the second loop is a quarter through: Restart shows 0.25, Yoyo runs back from 1 and
    // shows 0.75, and Incremental builds on the first loop's end and shows 1.25.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.25f, 0.25f, 1.0f},
        {LoopType::Yoyo, 3, 0.75f, 0.25f, 1.0f},
        {LoopType::Yoyo, 2, 0.75f, 0.0f, 0.0f}, // an even count of yoyo loops ends where it began
        {LoopType::Incremental, 3, 1.25f, 2.25f, 3.0f},
    };
    double start = 0.0;
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.type) * 10 + test.loops);
        float value = 0.0f;
        auto tween = Tweens::Float(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                         ->SetEase(Ease::Linear)
                         ->SetLoops(test.loops, test.type);
        EXPECT_FLOAT_EQ(static_cast<float>(test.loops), tween->Duration(true));
        At(start + 1.25);
        EXPECT_NEAR(test.at1_25, value, 1e-4);
        EXPECT_EQ(1, tween->CompletedLoops());
        // Over all loops, so 1.25 of 3 s is about 0.417. With false it is the current loop alone,
        // measured in time: 0.25 even while a yoyo value reads 0.75.
        EXPECT_NEAR(1.25f / static_cast<float>(test.loops), tween->ElapsedPercentage(), 1e-4);
        EXPECT_NEAR(0.25f, tween->ElapsedPercentage(false), 1e-4);
        // With two loops the tween is over before 2.25, so there is nothing to sample.
        if (test.loops > 2) {
            At(start + 2.25);
            EXPECT_NEAR(test.at2_25, value, 1e-4);
        }
        At(start + test.loops + 0.1);
        EXPECT_NEAR(test.atEnd, value, 1e-5);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_TRUE(tween->IsComplete());
        // The next case starts where this one stopped, since the clock of At runs on through the
        // whole test.
        start += test.loops + 0.1;
    }
}

TEST_F(TweenSequenceTest, EndlessLoopsRunUntilKilledAndCannotBeCompleted) {
    int ends = 0;
    auto tween = Tweens::Float(0.0f, 1.0f, 0.5f, [](float) {})->SetLoops(-1)->OnComplete([&] { ++ends; });
    // 100.2 s / 0.5 s per loop is 200.4: 200 loops done and 0.4 of the next.
    At(100.2);
    EXPECT_TRUE(tween->IsPlaying());
    EXPECT_EQ(200, tween->CompletedLoops());
    EXPECT_NEAR(0.4f, tween->ElapsedPercentage(), 1e-3); // of the current loop
    // Without a last loop there is no end to jump to, so Complete changes nothing, and Kill(true)
    // ends the tween without its completion callback.
    tween->Complete();
    EXPECT_TRUE(tween->IsActive());
    tween->Kill(true);
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(0, ends);

    // Inside a sequence an endless child plays once.
    float value;
    auto sequence = Tweens::Sequence()->Append(Value(value, 0.5f, "child")->SetLoops(-1));
    // Counted as a single pass; an endless length would leave the sequence without an end.
    EXPECT_FLOAT_EQ(0.5f, sequence->Duration());
    At(100.8);
    EXPECT_FALSE(sequence->IsActive());
    EXPECT_EQ((std::vector<std::string>{"child"}), events);
}

TEST_F(TweenSequenceTest, LoopsApplyToTheWholeSequence) {
    struct Case {
        LoopType type;
        float at1_25;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {LoopType::Restart, 0.25f, {"start", "A", "end", "start", "A", "end", "start", "A", "end", "done"}},
        // Forwards, back through the callback at the start (passed once at the turn), forwards again.
        {LoopType::Yoyo, 0.75f, {"start", "A", "end", "start", "A", "end", "done"}},
    };
    // The yoyo row logs A twice for three loops: the child's completion is reported on the two
    // forward passes, not on the way back, while plain callbacks fire in both directions.
    double start = 0.0;
    for (const auto& test : cases) {
        SCOPED_TRACE(static_cast<int>(test.type));
        // The list belongs to the fixture, so each case has to start it empty.
        events.clear();
        float a;
        auto sequence = Tweens::Sequence()
                            ->AppendCallback(Record("start"))
                            ->Append(Value(a, 1.0f, "A"))
                            ->AppendCallback(Record("end"));
        sequence->SetLoops(3, test.type)->OnComplete(Record("done"));
        At(start + 1.25);
        EXPECT_NEAR(test.at1_25, a, 1e-4);
        At(start + 3.1);
        EXPECT_NEAR(1.0f, a, 1e-5);
        EXPECT_EQ(test.events, events);
        EXPECT_FALSE(sequence->IsActive());
        start += 3.1;
    }
}

TEST_F(TweenSequenceTest, BackwardsRestartRewindAndCompleteOfAKeptSequence) {
    auto object = SceneObject::Create("Page");
    auto& t = object->transform();
    auto sequence = Tweens::Sequence()
                        ->Append(Tweens::LocalScale(t, {2, 2, 2}, 1.0f)->SetEase(Ease::Linear))
                        ->AppendCallback(Record("turned"))
                        ->Append(Tweens::LocalScaleY(t, 0.0f, 1.0f)->SetEase(Ease::Linear));
    // The test plays the sequence again after it has completed, which needs it to survive its end.
    sequence->SetAutoKill(false);

    At(0.5);
    EXPECT_NEAR(1.5f, t.localScale().x, 1e-4);
    EXPECT_NEAR(0.25f, sequence->ElapsedPercentage(), 1e-4);

    // Completing jumps every child to its end and runs the callbacks passed on the way.
    sequence->Complete();
    EXPECT_NEAR(2.0f, t.localScale().x, 1e-5);
    // The second child starts from the 2 that the first one reached and takes y alone down to 0.
    EXPECT_NEAR(0.0f, t.localScale().y, 1e-5);
    EXPECT_EQ((std::vector<std::string>{"turned"}), events);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_TRUE(sequence->IsActive()); // kept: no auto-kill
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_FLOAT_EQ(1.0f, sequence->ElapsedPercentage());

    // Backwards: the second child unwinds first, then the first; the start pauses it.
    sequence->PlayBackwards();
    // 0.5 s back from the end at 2.0 leaves the sequence at 1.5, halfway through the y child:
    // between 2 and 0, so 1.
    At(1.0);
    EXPECT_NEAR(1.0f, t.localScale().y, 1e-4); // the y tween half way back
    EXPECT_NEAR(2.0f, t.localScale().x, 1e-4);
    // 1.25 s back puts it at 0.75, inside the first child: 1 + 0.75 = 1.75.
    At(1.75);
    EXPECT_NEAR(1.75f, t.localScale().x, 1e-4);
    At(2.6);
    EXPECT_NEAR(1.0f, t.localScale().x, 1e-5);
    EXPECT_FALSE(sequence->IsPlaying());
    EXPECT_TRUE(sequence->IsActive());
    EXPECT_FALSE(sequence->IsComplete());
    // The callback between the children fired again when it was passed in reverse.
    EXPECT_EQ((std::vector<std::string>{"turned", "turned"}), events);

    // Restart plays forwards from the start again.
    sequence->Restart();
    At(2.85);
    EXPECT_NEAR(1.25f, t.localScale().x, 1e-4);
    EXPECT_TRUE(sequence->IsPlaying());

    // Rewind shows the start values and pauses.
    At(3.85);
    // 1.25 s after the restart the y child is a quarter through: 2 - 0.25 x 2 = 1.5.
    EXPECT_NEAR(1.5f, t.localScale().y, 1e-4);
    sequence->Rewind();
    EXPECT_NEAR(1.0f, t.localScale().x, 1e-5);
    EXPECT_NEAR(1.0f, t.localScale().y, 1e-5);
    EXPECT_FALSE(sequence->IsPlaying());
    // Half a second passes without movement: a rewound sequence waits for Play.
    At(4.35);
    EXPECT_NEAR(1.0f, t.localScale().x, 1e-5);
    EXPECT_FLOAT_EQ(0.0f, sequence->ElapsedPercentage());

    // Pause and play.
    sequence->Play();
    At(4.85);
    sequence->Pause();
    At(5.35);
    // Paused at 0.5 s, it did not advance during the next half second.
    EXPECT_NEAR(1.5f, t.localScale().x, 1e-4);
    sequence->Play();
    // Goes on from 0.5 and not from the start, so 0.25 s more gives 1.75.
    At(5.6);
    EXPECT_NEAR(1.75f, t.localScale().x, 1e-4);
}

TEST_F(TweenSequenceTest, KillByTargetAndIdWithAndWithoutCompleting) {
    auto owner = SceneObject::Create("Panel");
    auto piece = SceneObject::Create("Piece");
    auto& t = piece->transform();

    struct Case {
        bool byId;
        bool complete;
        float scaleAfter;
        std::vector<std::string> events;
    };
    // Killing without completing leaves the scale where it was and logs only the kills, children
    // before the sequence. With completing, the sequence first jumps to its end, running the
    // skipped callback and its own completion.
    const Case cases[] = {
        {false, false, 1.25f, {"kill.child", "kill"}},
        {false, true, 3.0f, {"end", "complete", "kill.child", "kill"}},
        {true, false, 1.25f, {"kill.child", "kill"}},
        {true, true, 3.0f, {"end", "complete", "kill.child", "kill"}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.byId * 10 + test.complete);
        events.clear();
        t.SetLocalScale({1, 1, 1});
        auto child =
            Tweens::LocalScale(t, {2, 2, 2}, 1.0f)->SetEase(Ease::Linear)->OnKill(Record("kill.child"));
        auto sequence = Tweens::Sequence()
                            ->Append(child)
                            ->Append(Tweens::LocalScale(t, {3, 3, 3}, 1.0f))
                            ->AppendCallback(Record("end"));
        sequence->SetTarget(&owner->transform())
            ->SetId("panel.fx")
            ->OnComplete(Record("complete"))
            ->OnKill(Record("kill"));
        // 5 x 0.05 = 0.25 s into a linear growth from 1 to 2. Frames are counted from here because
        // each case starts anew.
        RunFrames(5);
        EXPECT_NEAR(1.25f, t.localScale().x, 1e-4);

        // A nested tween is the sequence's: killing by its own target does not reach it.
        EXPECT_EQ(0, Tweens::Kill(&t));
        EXPECT_TRUE(child->IsActive());

        int killed = test.byId ? Tweens::KillById("panel.fx", test.complete)
                               : Tweens::Kill(&owner->transform(), test.complete);
        // One, not three: the nested tweens end with the sequence but are not counted.
        EXPECT_EQ(1, killed);
        EXPECT_NEAR(test.scaleAfter, t.localScale().x, 1e-5);
        EXPECT_EQ(test.events, events);
        EXPECT_FALSE(sequence->IsActive());
        EXPECT_FALSE(child->IsActive());
        // Another 1.5 s would move the scale visibly if either child were still running.
        RunFrames(30);
        EXPECT_NEAR(test.scaleAfter, t.localScale().x, 1e-5);
    }
    // The killed sequences are no longer found under their id.
    EXPECT_EQ(0, Tweens::KillById("panel.fx"));
}

TEST_F(TweenSequenceTest, ACallbackThatKillsItsSequenceStopsItThere) {
    float a, b;
    // Declared before it is built, because the callback captures the variable by reference and
    // clears it.
    std::shared_ptr<Sequence> sequence;
    sequence = Tweens::Sequence()
                   ->Append(Value(a, 0.5f, "A"))
                   ->AppendCallback([&] {
                       events.push_back("stop");
                       sequence->Kill();
                       sequence = nullptr; // the last outside reference goes inside its own callback
                   })
                   ->Join(Value(b, 0.5f, "B"))
                   ->AppendCallback(Record("never"));
    At(1.5);
    EXPECT_EQ((std::vector<std::string>{"A", "stop"}), events);
    // B would have begun at 0.5, the same moment as the callback, yet it was never written to: the
    // kill takes effect before the sequence goes on to its other children.
    EXPECT_FLOAT_EQ(-1.0f, b);
    EXPECT_EQ(0, Tweens::ActiveCount());
}

TEST_F(TweenSequenceTest, UnscaledSequencesAndDelayedCallsRunWhileTimeStands) {
    float scaled, unscaled;
    auto game = Tweens::Sequence()->Append(Value(scaled, 1.0f, "game"));
    auto real = Tweens::Sequence()->AppendInterval(0.5f)->Append(Value(unscaled, 1.0f, "real"));
    // Puts the sequence on unscaled time; children follow the sequence's clock, so their own need
    // no setting.
    real->SetUpdate(true);
    bool realCall = false;
    bool gameCall = false;
    // Without the last argument a delayed call ignores the time scale; false ties the next one to
    // it.
    Tweens::DelayedCall(0.5f, [&] { realCall = true; });
    Tweens::DelayedCall(
        0.5f, [&] { gameCall = true; }, false);

    // Set before the first frame, so scaled time has not moved at all when the values are checked.
    Time::SetTimeScale(0.0f);
    At(1.0);
    EXPECT_NEAR(0.5f, unscaled, 1e-4);
    EXPECT_TRUE(realCall);
    EXPECT_FALSE(gameCall);
    // Either still -1 or already 0: both mean that no scaled time has passed.
    EXPECT_LE(scaled, 0.0f);

    Time::SetTimeScale(1.0f);
    // 0.6 s of scaled time since the scale went back to 1: past the 0.5 s call and 0.6 of the way
    // through the game value.
    At(1.6);
    EXPECT_TRUE(gameCall);
    EXPECT_FALSE(real->IsActive());
    EXPECT_NEAR(0.6f, scaled, 1e-4);
}

// The tween and the token are taken by value, so the suspended frame holds its own; the outcome is
// a raw pointer and must outlive the wait. Being killed and having the token cancelled both arrive
// as OperationCanceledException.
Task<> Await(std::shared_ptr<Tween> tween, CancellationToken token, std::string* outcome) {
    try {
        co_await tween->ToTask(token);
        *outcome = "done";
    } catch (const OperationCanceledException&) {
        *outcome = "cancelled";
    }
}

TEST_F(TweenSequenceTest, AwaitingASequenceAndCancellingIt) {
    float a, b;
    std::string done;
    Await(Tweens::Sequence()->Append(Value(a, 0.5f, "A"))->Append(Value(b, 0.5f, "B")), {}, &done).Forget();
    // The two children together last 1.0 s, so at 0.9 the waiter must still be suspended.
    At(0.9);
    EXPECT_EQ("", done);
    At(1.05);
    EXPECT_EQ("done", done);

    // Cancelling kills the sequence and its children; waiters on a child end with it.
    CancellationTokenSource source;
    std::string sequenceOutcome, childOutcome;
    auto child = Value(b, 1.0f, "B2");
    auto sequence = Tweens::Sequence()->Append(Value(a, 0.5f, "A2"))->Append(child);
    Await(sequence, source.Token(), &sequenceOutcome).Forget();
    Await(child, {}, &childOutcome).Forget();
    // 0.75 s in: the first child is done and the second is a quarter through, so the cancel lands
    // in the middle of it.
    At(1.8);
    source.Cancel();
    EXPECT_EQ("cancelled", sequenceOutcome);
    // Its own token can never be cancelled, so this result comes from the child being killed along
    // with the sequence.
    EXPECT_EQ("cancelled", childOutcome);
    EXPECT_FALSE(sequence->IsActive());
    float stopped = b;
    // Uninterrupted, the child would have ended at 2.55 and changed the value.
    At(3.0);
    EXPECT_FLOAT_EQ(stopped, b);

    // A kept sequence that has completed answers at once.
    auto kept = Tweens::Sequence()->AppendInterval(0.1f);
    kept->SetAutoKill(false);
    At(3.2);
    std::string keptOutcome;
    Await(kept, {}, &keptOutcome).Forget();
    // No frame has run since the await, so the task must have been finished when it was requested.
    EXPECT_EQ("done", keptOutcome);
}

TEST_F(TweenSequenceTest, RelativeAndFromTweens) {
    auto object = SceneObject::Create("Badge");
    auto& t = object->transform();
    t.SetLocalPosition({10, 20, 0});
    Tweens::LocalMove(t, {0, 5, 0}, 0.5f)->SetRelative()->SetEase(Ease::Linear);
    // Halfway through an offset of 5 on top of 20: 22.5.
    At(0.25);
    EXPECT_NEAR(22.5f, t.localPosition().y, 1e-4);
    At(0.6);
    EXPECT_NEAR(25.0f, t.localPosition().y, 1e-5);

    // From jumps to the given offset at once and comes back to where it was.
    Tweens::LocalMove(t, {1000, 0, 0}, 0.5f)->From(true)->SetEase(Ease::Linear);
    EXPECT_NEAR(1010.0f, t.localPosition().x, 1e-3);
    At(0.85);
    // Half of the offset is left: 10 + 500.
    EXPECT_NEAR(510.0f, t.localPosition().x, 1e-2);
    At(1.2);
    EXPECT_NEAR(10.0f, t.localPosition().x, 1e-5);

    // The generic form over a getter and a setter; a plain value callback has nothing to play from.
    Vector2 anchored{0, 0};
    Tweens::To<Vector2>(
        *object, [&] { return anchored; }, [&](Vector2 v) { anchored = v; }, Vector2{100, -50}, 0.5f)
        ->SetEase(Ease::Linear);
    At(1.45);
    // Began at 1.2, so 0.25 of 0.5 s gives half of (100, -50).
    EXPECT_NEAR(50.0f, anchored.x, 1e-3);
    EXPECT_NEAR(-25.0f, anchored.y, 1e-3);
    // Float only hands values out and cannot read a current one, so From has no point to travel to
    // and logs a warning.
    Tweens::Float(0, 1, 1, [](float) {})->From();
    EXPECT_TRUE(Log().Contains(LogType::Warning, "no end value to play from"));

    // A subject's destruction ends its tween without touching it.
    Color tint = Color::white();
    // The scene object is passed only as the tween's subject; the value lives in the local colour.
    // Its end must therefore come from the subject being destroyed, well before the 1 s is over.
    auto fade = Tweens::To<Color>(
        *object, [&] { return tint; }, [&](Color c) { tint = c; }, Color::clear(), 1.0f);
    At(1.6);
    Destroy(*object);
    RunFrames(2);
    EXPECT_FALSE(fade->IsActive());
}

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it covers a new curve only if that is placed between Linear and
    // InOutBounce, without gaps.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        auto ease = static_cast<Ease>(e);
        EXPECT_FLOAT_EQ(0.0f, Evaluate(ease, 0.0f));
        EXPECT_FLOAT_EQ(1.0f, Evaluate(ease, 1.0f));
        EXPECT_NEAR(Evaluate(ease, 0.9999f), 1.0f, 0.02f); // continuous at the end
    }
    EXPECT_NEAR(0.5f, Evaluate(Ease::InOutQuart, 0.5f), 1e-5);
    // The quartic ease-out is 1 - (1 - x)^4, which at 0.5 is 0.9375.
    EXPECT_NEAR(1.0f - std::pow(0.5f, 4.0f), Evaluate(Ease::OutQuart, 0.5f), 1e-5);
    EXPECT_NEAR(0.765625f, Evaluate(Ease::OutBounce, 0.5f), 1e-5);
    // The curve may leave the 0 to 1 range on the way; only its two ends are fixed.
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1f), 1.0f); // overshoots early
}

} // namespace
