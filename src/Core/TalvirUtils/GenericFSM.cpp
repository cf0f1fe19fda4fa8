/*
 * Keeps three action lists per integer state and changes state either from conditions polled in
 * Update or from listeners on the event bus. Both routes go through SetState, which runs the old
 * state's sleep list, moves _currentState and then runs the new state's awake list. AddState
 * creates the map entries that the other methods look up, so a state has to be registered before
 * it gets actions or is entered.
 */
#include "Core/TalvirUtils/GenericFSM.h"

#include "Core/Managers/EventManager/EventManager.h"
#include "Core/TalvirUtils/ClassExtensions.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace VIDazedize::Utils {

void GenericFSM::AddState(int state, Action execute, Action awake, Action sleep) {
    if (SearchState(state) != -1) {
        return;
    }
    _states.push_back(state);
    // Indexing creates the empty lists, so a state without actions still passes the at() lookups
    // in SetState, EndCurrentState and Update.
    _awakes[state];
    _executes[state];
    _sleeps[state];
    AddAction(state, actionType::execute, std::move(execute));
    AddAction(state, actionType::awake, std::move(awake));
    AddAction(state, actionType::sleep, std::move(sleep));
}

void GenericFSM::AddAction(int state, actionType type, Action action) {
    std::unordered_map<int, ActionList>* lists = nullptr;
    switch (type) {
    case actionType::awake:
        lists = &_awakes;
        break;
    case actionType::execute:
        lists = &_executes;
        break;
    case actionType::sleep:
        lists = &_sleeps;
        break;
    default:
        return;
    }
    auto found = lists->find(state);
    if (found == lists->end()) {
        throw std::out_of_range("The state " + std::to_string(state) + " was not added to the machine.");
    }
    if (action) {
        found->second.push_back(std::move(action));
    }
}

void GenericFSM::AddTransition(int state, std::vector<Condition> conditions, int next) {
    _transitions.push_back(FsmTransition{state, std::move(conditions), next});
}

void GenericFSM::AddTransition(int state, Condition condition, int next) {
    std::vector<Condition> conditions;
    AddTransition(state, std::move(ClassExtensions::Compose(conditions, std::move(condition))), next);
}

void GenericFSM::AddTransition(int state, Managers::EventKey triggerKey, int next) {
    // The listener is identified by this machine and the operation text, since two lambdas cannot
    // be compared; RemoveTransition rebuilds the same text to find it.
    const auto operation = TransitionOperation(state, next);
    Managers::EventManager::Instance().AddEventListener(
        triggerKey, Managers::EventListener(this, operation, [this, state, next](const Platform::ArgsPtr&) {
            if (IsActualState(state)) {
                SetState(next);
            }
        }));
}

void GenericFSM::RemoveTransition(int state, Managers::EventKey triggerKey, int next) {
    if (!Managers::EventManager::HasInstance()) {
        return;
    }
    // Same owner and operation as the registered listener: equal delegates.
    const auto operation = TransitionOperation(state, next);
    Managers::EventManager::Instance().RemoveEventListener(
        triggerKey, Managers::EventListener(this, operation, [](const Platform::ArgsPtr&) {}));
}

bool GenericFSM::SetState(int state) {
    if (IsActualState(state) || SearchState(state) == -1) {
        return false;
    }
    if (_currentState != NoState) {
        Run(_sleeps.at(_currentState));
    }
    // The state moves between the two lists: sleep actions still see the old state as current,
    // awake actions already see the new one. A sleep action that throws therefore leaves the
    // machine in the old state.
    _currentState = state;
    Run(_awakes.at(state));
    return true;
}

void GenericFSM::EndCurrentState() {
    if (_currentState != NoState) {
        Run(_sleeps.at(_currentState));
    }
    _currentState = NoState;
}

int GenericFSM::SearchState(int state) const {
    auto found = std::find(_states.begin(), _states.end(), state);
    return found == _states.end() ? -1 : static_cast<int>(found - _states.begin());
}

void GenericFSM::Update() {
    // The qualifying transitions are those present, and from the state current, when the update begins.
    const int current = _currentState;
    const std::size_t count = _transitions.size();
    for (std::size_t i = 0; i < count; ++i) {
        const FsmTransition& transition = _transitions[i];
        if (transition.state != current && transition.state != AnyState) {
            continue;
        }
        // A transition with an empty condition list keeps this true and fires as soon as its state
        // matches.
        bool allHold = true;
        for (const auto& condition : transition.condition) {
            // Every condition is called, also after one said no.
            allHold = condition() && allHold;
        }
        if (allHold) {
            // The update ends here even if SetState refuses, as with an AnyState transition to the
            // state already current; no later transition is tried and no execute action runs.
            SetState(transition.nextState);
            return;
        }
    }
    if (_currentState != NoState) {
        Run(_executes.at(_currentState));
    }
}

void GenericFSM::Run(const ActionList& actions) {
    // The size is read once, so appended actions wait for the next run. Indexing matters too:
    // push_back on a deque invalidates iterators but not references to elements.
    const std::size_t count = actions.size();
    for (std::size_t i = 0; i < count; ++i) {
        actions[i]();
    }
}

std::string GenericFSM::TransitionOperation(int state, int next) {
    // States 1 and 2 give "GenericFSM.Transition 1->2".
    return "GenericFSM.Transition " + std::to_string(state) + "->" + std::to_string(next);
}

} // namespace VIDazedize::Utils
