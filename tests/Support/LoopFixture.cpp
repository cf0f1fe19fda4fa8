/*
 * Gives each test its own application loop and log capture, then clears process-wide state
 * afterwards. The capture is built before the application and dropped after it, so records written
 * while the application starts or stops are caught too. Pump and DatesFollowTheLoop both need the
 * application that SetUp builds.
 */
#include "Support/LoopFixture.h"

#include "Platform/Physics/Physics2D.h"
#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RandomSource.h"

#include <chrono>

namespace TestSupport {

void LoopFixture::SetUp() {
    Platform::Console::Reset();
    _log = std::make_unique<LogCapture>();
    _app = std::make_unique<Platform::Application>(Options());
}

bool LoopFixture::Pump(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        _app->WaitForMainThreadWork(0.005);
        _app->RunFrames(1);
    }
    // The last frame may have met the condition after the deadline; with zero seconds this is the
    // only check and no frame runs.
    return done();
}

namespace {

class LoopClockSource final : public Platform::ClockSource {
public:
    LoopClockSource(Platform::Application& app, Platform::DateTime start) : _app(app), _start(start) {}
    Platform::DateTime UtcNow() override {
        return Platform::DateTime::SpecifyKind(_start.AddSeconds(_app.RealtimeSinceStartup()),
                                               Platform::DateTimeKind::Utc);
    }
    Platform::TimeSpan LocalUtcOffset(Platform::DateTime) override { return Platform::TimeSpan::Zero; }

private:
    Platform::Application& _app;
    Platform::DateTime _start;
};

} // namespace

void LoopFixture::DatesFollowTheLoop(Platform::DateTime start) {
    // Taking off the elapsed time makes the date equal `start` at this moment: called at 2 s, the
    // source reads start plus 3 s when the loop reaches 5 s.
    Platform::ClockSource::SetCurrent(
        std::make_shared<LoopClockSource>(*_app, start.AddSeconds(-_app->RealtimeSinceStartup())));
}

void LoopFixture::TearDown() {
    // Dates stop following the loop before it goes.
    Platform::ClockSource::Reset();
    _app.reset();
    _log.reset();
    Platform::Console::Reset();
    // A test that fixed a source leaves the next one the system's.
    Platform::ClockSource::Reset();
    Platform::RandomSource::Reset();
    Platform::GuidSource::Reset();
    // Gravity, the simulation mode and the layer matrix are process-wide, as in the engine.
    Platform::Physics2D::Reset();
}

} // namespace TestSupport
