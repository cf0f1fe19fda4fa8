#pragma once

#include "Core/Managers/EventManager/EventKey.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Platform/Runtime/Object.h"

#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace VIDazedize::Utils {

// A transition that Update polls: from `state` (AnyState for every state) to `nextState` once every
// condition holds.
struct FsmTransition {
    int state = 0;
    std::vector<std::function<bool()>> condition;
    int nextState = 0;
};

// A small finite-state machine over integer states (an integer-based enumeration serves as the state set).
// Each state has ordered awake (on entry), execute (per update while current) and sleep (on exit) actions.
// Transitions are polled on Update or driven by a bus trigger. Main thread only, like the bus.
//
// An error raised by an action or a condition reaches the caller of SetState, EndCurrentState or Update;
// the actions after it in the same list do not run. Actions and transitions added while a list runs take
// part from its next run.
class GenericFSM : public Platform::Object {
public:
    using Action = std::function<void()>;
    using Condition = std::function<bool()>;

    enum class actionType : int { awake = 0, execute = 1, sleep = 2 };

    static constexpr int NoState = -1;
    static constexpr int AnyState = -2;

    // Registers the state with empty action lists, then adds the given actions (absent ones skipped). A
    // state registered already keeps its lists; the actions given are dropped.
    void AddState(int state, Action execute = {}, Action awake = {}, Action sleep = {});
    // AddState with no actions for every named member of the enumeration, in ascending order of value
    // compared as unsigned numbers (members valued outside -128..255 are not seen).
    template <class TEnum>
    requires std::is_enum_v<TEnum>
    void AddAllStates() {
        std::vector<TEnum> values;
        for (const auto& [name, value] : Detail::EnumMemberTable<TEnum>()) {
            values.push_back(value);
        }
        using Unsigned = std::make_unsigned_t<std::underlying_type_t<TEnum>>;
        std::stable_sort(values.begin(), values.end(), [](TEnum a, TEnum b) {
            return static_cast<Unsigned>(a) < static_cast<Unsigned>(b);
        });
        for (TEnum value : values) {
            AddState(static_cast<int>(value));
        }
    }
    // Appends the action to the state's list of that type; another type is ignored, an absent action
    // skipped. Throws std::out_of_range for a state that was never registered.
    void AddAction(int state, actionType type, Action action);

    void AddTransition(int state, std::vector<Condition> conditions, int next);
    void AddTransition(int state, Condition condition, int next);
    // Whenever the key fires while `state` is current: SetState(next).
    void AddTransition(int state, Managers::EventKey triggerKey, int next);
    // Removes the listener that AddTransition registered for the same state, key and next state.
    void RemoveTransition(int state, Managers::EventKey triggerKey, int next);

    // Leaves the current state (its sleep actions) and enters the target (its awake actions). False, with
    // nothing run, when the target is current already or was never registered.
    bool SetState(int state);
    // Runs the current state's sleep actions and leaves no state current.
    void EndCurrentState();
    bool IsActualState(int state) const noexcept {
        return _currentState != NoState && _currentState == state;
    }
    // The state's position among the registered states, or -1.
    int SearchState(int state) const;
    int GetCurrentState() const noexcept { return _currentState; }

    // The owner calls it once per frame: the first qualifying transition whose conditions all hold fires
    // (every condition of a transition is called); when none fires, the current state's execute actions run.
    void Update();

private:
    // Deques: an action may add actions or transitions while its list runs without moving the element
    // being run.
    using ActionList = std::deque<Action>;

    static void Run(const ActionList& actions);
    static std::string TransitionOperation(int state, int next);

    int _currentState = NoState;
    std::vector<int> _states;
    std::unordered_map<int, ActionList> _awakes;
    std::unordered_map<int, ActionList> _executes;
    std::unordered_map<int, ActionList> _sleeps;
    std::deque<FsmTransition> _transitions;
};

} // namespace VIDazedize::Utils
