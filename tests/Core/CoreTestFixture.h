#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Support/LoopFixture.h"

namespace CoreTests {

// A manual-clock loop, a captured console and an empty bus per test.
class CoreTestFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        Bus().ResetForTests();
    }
    void TearDown() override {
        LoopFixture::TearDown();
        Bus().ResetForTests();
    }
    static VIDazedize::Managers::EventManager& Bus() {
        return VIDazedize::Managers::EventManager::Instance();
    }
};

} // namespace CoreTests
