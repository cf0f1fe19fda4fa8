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
    return done();
}

void LoopFixture::TearDown() {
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
