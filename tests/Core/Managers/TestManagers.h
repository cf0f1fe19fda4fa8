/*
 * Supplies a manager whose initialisation outcome a test picks beforehand or brings about later by
 * hand. Initialize counts the call, writes to an optional trace that several managers can share to
 * show their start order, and then acts on the chosen start mode. In the waiting mode it reports
 * nothing, and the test ends the start-up through Complete or Fail.
 */
#pragma once

#include "Core/Managers/BaseManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace CoreTests {

// A manager whose start-up the test controls: completes at once, fails at once, throws, or waits.
class ScriptedManager : public VIDazedize::Managers::BaseManager {
public:
    enum class Start { Complete, Wait, Fail, Throw };

    ScriptedManager(std::string label, int errorCode, Start start, std::vector<std::string>* trace = nullptr)
        : label(std::move(label)), errorCode(errorCode), start(start), trace(trace) {}

    std::string label;
    int errorCode;
    Start start;
    // Not owned and may be null; the vector must outlive the manager's initialisation.
    std::vector<std::string>* trace;
    // This and failType are read when Initialize runs in the Fail mode, so set them before that.
    // The Fail method takes its own values instead.
    int failNumber = 1;
    ManagerErrorTypes failType = ManagerErrorTypes::Default;
    int initializeCalls = 0;
    int updates = 0;
    std::function<void()> onUpdate;

    int ErrorCode() const override { return errorCode; }
    void DoUpdate() override {
        ++updates;
        // Calling an empty std::function would throw, so a manager without a callback just counts
        // the update.
        if (onUpdate) {
            onUpdate();
        }
    }

    void Complete() { OnInitializeComplete(); }
    void Fail(int number, ManagerErrorTypes type) { OnInitializeError(number, type); }
    bool IsInitializing() const { return _isInitializing; }

protected:
    void Initialize() override {
        // Counted and traced before the outcome is chosen, so a manager that throws or fails still
        // leaves its mark.
        ++initializeCalls;
        if (trace) {
            trace->push_back(label + ".Initialize");
        }
        switch (start) {
        case Start::Complete:
            OnInitializeComplete();
            break;
        case Start::Fail:
            OnInitializeError(failNumber, failType);
            break;
        case Start::Throw:
            throw std::runtime_error(label + " broke");
        case Start::Wait:
            break;
        }
    }
};

inline std::shared_ptr<ScriptedManager> MakeManager(std::string label, ScriptedManager::Start start,
                                                    std::vector<std::string>* trace = nullptr,
                                                    int errorCode = 548000) {
    return std::make_shared<ScriptedManager>(std::move(label), errorCode, start, trace);
}

} // namespace CoreTests
