#include "Support/LoopFixture.h"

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
}

} // namespace TestSupport
