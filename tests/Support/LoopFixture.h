#pragma once

#include "Platform/Loop/Application.h"
#include "Platform/Runtime/DateTime.h"
#include "Support/LogCapture.h"

#include <gtest/gtest.h>
#include <memory>

namespace TestSupport {

// A manual-clock loop per test, with the console captured and reset to its start-up state.
class LoopFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Platform::Application& App() { return *_app; }
    LogCapture& Log() { return *_log; }

    void RunFrames(int frames) { _app->RunFrames(frames); }
    void AdvanceSeconds(double seconds) { _app->AdvanceSeconds(seconds); }
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames = 1000) {
        return _app->RunUntil(predicate, maxFrames);
    }

    // Runs frames until the predicate holds, waiting in real time (without sleeping) for work that other
    // threads hand to the main thread, such as network answers. False when the time is up.
    bool Pump(const std::function<bool()>& done, double seconds = 20);

    // Dates (DateTime::UtcNow) move with this loop's manual clock from the given instant, as they move with
    // the real clock in a real run; for code that mixes loop waits and UTC times.
    void DatesFollowTheLoop(Platform::DateTime start = Platform::DateTime(2026, 1, 1, 0, 0, 0));

    virtual Platform::ApplicationOptions Options() const { return {}; }

private:
    std::unique_ptr<LogCapture> _log;
    std::unique_ptr<Platform::Application> _app;
};

} // namespace TestSupport
