#include "Support/LoopFixture.h"

#include "Platform/Runtime/ClockSource.h"
#include "Platform/Runtime/GuidSource.h"
#include "Platform/Runtime/RandomSource.h"

namespace TestSupport {

void LoopFixture::SetUp() {
    Platform::Console::Reset();
    _log = std::make_unique<LogCapture>();
    _app = std::make_unique<Platform::Application>(Options());
}

void LoopFixture::TearDown() {
    _app.reset();
    _log.reset();
    Platform::Console::Reset();
    // A test that fixed a source leaves the next one the system's.
    Platform::ClockSource::Reset();
    Platform::RandomSource::Reset();
    Platform::GuidSource::Reset();
}

} // namespace TestSupport
