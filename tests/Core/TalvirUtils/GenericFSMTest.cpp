/*
 * Drives a state machine keyed by plain integers and reads its behaviour from a journal that the
 * state actions and conditions write to. The state changes in three ways: directly through
 * SetState, through conditions that Update asks in the order they were added, and through triggers
 * on the shared event bus. One Update either fires a transition or runs the current state's
 * execute actions, not both. Comparing the whole journal therefore checks the order of calls and
 * also that nothing else ran.
 */
#include "Core/TalvirUtils/GenericFSM.h"
#include "Core/CoreTestFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using VIDazedize::Utils::GenericFSM;

namespace {

// Play is declared before Done but has the larger value, so the registration test can tell order
// by value from order of declaration.
enum class Phase { Idle = 0, Play = 5, Done = 2 };
enum class Wide : unsigned char { Low = 1, High = 200 };
enum class Signed : int { Minus = -1, Zero = 0, Seven = 7 };

// The ids start at 1 while positions start at 0, so an id cannot pass for the index that
// SearchState returns.
constexpr int A = 1;
constexpr int B = 2;
constexpr int C = 3;

// A machine of three states whose actions write to a shared journal.
class GenericFSMTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        for (int state : {A, B, C}) {
            // AddState takes its actions in the order execute, awake, sleep, which is not the
            // order in which they run.
            fsm.AddState(state, Note("execute", state), Note("awake", state), Note("sleep", state));
        }
    }

    // Builds an action that appends its label and state, such as "awake1". It holds a pointer to
    // the fixture, so it must not run after the fixture is gone.
    GenericFSM::Action Note(const std::string& what, int state) {
        return [this, what, state] { journal.push_back(what + std::to_string(state)); };
    }
    // Writes its name before answering, so the journal shows which conditions were asked and not
    // just which ones held.
    GenericFSM::Condition Answer(bool value, const std::string& name) {
        return [this, value, name] {
            journal.push_back(name);
            return value;
        };
    }

    GenericFSM fsm;
    std::vector<std::string> journal;
};

} // namespace

TEST_F(GenericFSMTest, ANewMachineHasNoStateAndUpdatesNothing) {
    EXPECT_EQ(-1, fsm.GetCurrentState());
    // -1 is what GetCurrentState reports for "none", but it does not count as being in a state.
    EXPECT_FALSE(fsm.IsActualState(-1));
    fsm.Update();
    EXPECT_TRUE(journal.empty());
    // SearchState gives the position in order of registration, so B, with id 2, is found at 1.
    EXPECT_EQ(1, fsm.SearchState(B));
    EXPECT_EQ(-1, fsm.SearchState(9));
}

TEST_F(GenericFSMTest, SetStateSleepsTheOldStateThenWakesTheNew) {
    EXPECT_TRUE(fsm.SetState(A));
    EXPECT_TRUE(fsm.SetState(B));
    EXPECT_EQ((std::vector<std::string>{"awake1", "sleep1", "awake2"}), journal);

    journal.clear();
    // A refused change runs neither sleep nor awake, so the current state is left undisturbed.
    EXPECT_FALSE(fsm.SetState(B)) << "already current";
    EXPECT_FALSE(fsm.SetState(9)) << "never registered";
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(fsm.IsActualState(B));

    fsm.Update();
    EXPECT_EQ((std::vector<std::string>{"execute2"}), journal);

    journal.clear();
    fsm.EndCurrentState();
    EXPECT_EQ((std::vector<std::string>{"sleep2"}), journal);
    EXPECT_EQ(-1, fsm.GetCurrentState());
    EXPECT_TRUE(fsm.SetState(B)) << "a state can be entered again after the machine was ended";
}

TEST_F(GenericFSMTest, TheFirstQualifyingTransitionWhoseConditionsAllHoldFires) {
    fsm.SetState(A);
    fsm.AddTransition(B, Answer(true, "fromB"), C); // not from the current state: never asked
    // "yes" is asked although "no" has already failed, so a condition with side effects runs
    // whatever the ones before it answered.
    fsm.AddTransition(A, std::vector<GenericFSM::Condition>{Answer(false, "no"), Answer(true, "yes")}, C);
    fsm.AddTransition(GenericFSM::AnyState, Answer(true, "any"), B);
    // Missing from the expected journal: once the wildcard has fired, later transitions are not
    // asked.
    fsm.AddTransition(A, Answer(true, "later"), C);
    journal.clear();

    fsm.Update();
    EXPECT_EQ((std::vector<std::string>{"no", "yes", "any", "sleep1", "awake2"}), journal)
        << "every condition of a transition is asked; the wildcard fires before the later one; no execute "
           "runs";
    EXPECT_TRUE(fsm.IsActualState(B));

    journal.clear();
    // The wildcard would qualify from B as well, but fromB was added first and wins.
    fsm.Update(); // from B: fromB holds
    EXPECT_EQ((std::vector<std::string>{"fromB", "sleep2", "awake3"}), journal);
}

TEST_F(GenericFSMTest, TransitionsWithoutAStateOnlyQualifyFromNoneOrAny) {
    GenericFSM fresh;
    fresh.AddState(A);
    fresh.AddTransition(A, std::vector<GenericFSM::Condition>{}, A);
    // A machine without a current state can be started by Update alone through a transition from
    // NoState.
    fresh.AddTransition(GenericFSM::NoState, std::vector<GenericFSM::Condition>{}, A);
    fresh.Update();
    EXPECT_TRUE(fresh.IsActualState(A)) << "a transition with no conditions always fires";

    fsm.SetState(A);
    fsm.AddTransition(GenericFSM::AnyState, Answer(false, "never"), B);
    journal.clear();
    // The only transition that qualifies answers false, so Update goes on to the execute actions.
    fsm.Update();
    EXPECT_EQ((std::vector<std::string>{"never", "execute1"}), journal);
}

TEST_F(GenericFSMTest, AddStateOfAnExistingStateKeepsItsLists) {
    // Registering A again adds nothing: "other0" is absent from the journal below.
    fsm.AddState(A, Note("other", 0), Note("other", 0), Note("other", 0));
    fsm.AddAction(A, GenericFSM::actionType::awake, Note("extra", 1));
    // An action type outside the enumeration is dropped quietly, whereas an unregistered state, as
    // in the last check, throws.
    fsm.AddAction(A, static_cast<GenericFSM::actionType>(7), Note("ignored", 1));
    fsm.AddAction(A, GenericFSM::actionType::execute, {}); // absent: skipped
    fsm.SetState(A);
    fsm.Update();
    EXPECT_EQ((std::vector<std::string>{"awake1", "extra1", "execute1"}), journal);

    EXPECT_THROW(fsm.AddAction(9, GenericFSM::actionType::sleep, Note("x", 9)), std::out_of_range);
}

TEST_F(GenericFSMTest, AnErrorStopsItsListAndReachesTheCaller) {
    fsm.AddAction(B, GenericFSM::actionType::awake, [] { throw std::runtime_error("boom"); });
    // Stands behind the throwing action in the same list, so it must not reach the journal.
    fsm.AddAction(B, GenericFSM::actionType::awake, Note("after", 2));
    EXPECT_THROW(fsm.SetState(B), std::runtime_error);
    EXPECT_EQ((std::vector<std::string>{"awake2"}), journal);
    EXPECT_TRUE(fsm.IsActualState(B)) << "the state was entered before its actions ran";

    fsm.AddTransition(
        B, []() -> bool { throw std::runtime_error("condition"); }, C);
    // A throwing condition leaves Update before any state change, so the machine stays in B.
    EXPECT_THROW(fsm.Update(), std::runtime_error);
    EXPECT_TRUE(fsm.IsActualState(B));
}

TEST_F(GenericFSMTest, AnActionAddedWhileItsListRunsRunsFromTheNextTime) {
    int added = 0;
    fsm.AddAction(A, GenericFSM::actionType::execute, [&] {
        for (int i = 0; i < 64; ++i) { // enough to grow any list's storage
            // Adds to the very list that is being run. Growing it can move its storage, so the
            // machine must not rely on references into it during the run.
            fsm.AddAction(A, GenericFSM::actionType::execute, [&added] { ++added; });
        }
    });
    fsm.SetState(A);
    fsm.Update();
    EXPECT_EQ(0, added);
    // The second run adds another 64 actions, but only the first 64 are executed, so the count is
    // 64 and not 128.
    fsm.Update();
    EXPECT_EQ(64, added);
}

TEST_F(GenericFSMTest, TriggerTransitionsActOnlyFromTheirStateUntilRemoved) {
    const std::string key = "Test.Fsm.Trigger_Next";
    // Listeners run in registration order: B->C first, so one fire from A stops at B.
    fsm.AddTransition(B, key, C);
    fsm.AddTransition(A, key, B);
    fsm.SetState(C);
    // Both transitions hear the trigger, but each acts only if the machine is in its own source
    // state.
    Bus().Trigger(key);
    EXPECT_TRUE(fsm.IsActualState(C)) << "no transition leaves C";

    fsm.SetState(A);
    Bus().Trigger(key);
    EXPECT_TRUE(fsm.IsActualState(B));
    Bus().Trigger(key);
    EXPECT_TRUE(fsm.IsActualState(C));

    // Source, key and target must all match for a removal. Each trigger transition holds one
    // listener on the bus, so the counts show exactly what was removed.
    fsm.RemoveTransition(A, key, C); // not registered: the others stay
    EXPECT_EQ(2u, Bus().ListenerCount(key));
    fsm.RemoveTransition(A, key, B);
    EXPECT_EQ(1u, Bus().ListenerCount(key));
    fsm.SetState(A);
    Bus().Trigger(key);
    EXPECT_TRUE(fsm.IsActualState(A));
}

TEST_F(GenericFSMTest, AMachineFreedWithTriggerTransitionsIsNotCalled) {
    const std::string key = "Test.Fsm.Trigger_Gone";
    auto machine = std::make_unique<GenericFSM>();
    machine->AddState(A);
    machine->AddState(B);
    machine->AddTransition(A, key, B);
    machine->SetState(A);
    machine.reset();
    Bus().Trigger(key); // a call into the freed machine would be a use after free
    EXPECT_EQ(0u, Bus().ListenerCount(key)) << "the freed machine's listener was dropped";
}

// Uses no fixture, because registering states needs neither the bus nor the log.
TEST(GenericFSMStatesTest, AddAllStatesRegistersEveryMemberInUnsignedOrder) {
    GenericFSM phases;
    phases.AddAllStates<Phase>();
    // Values 0, 2, 5 land at positions 0, 1, 2, so Done comes before Play.
    EXPECT_EQ(0, phases.SearchState(0));
    EXPECT_EQ(1, phases.SearchState(2));
    EXPECT_EQ(2, phases.SearchState(5));

    GenericFSM wide;
    wide.AddAllStates<Wide>();
    EXPECT_EQ(1, wide.SearchState(200));

    GenericFSM negative;
    negative.AddAllStates<Signed>();
    EXPECT_EQ(0, negative.SearchState(0));
    EXPECT_EQ(1, negative.SearchState(7));
    EXPECT_EQ(2, negative.SearchState(-1)) << "-1 is the largest value read unsigned";
}
