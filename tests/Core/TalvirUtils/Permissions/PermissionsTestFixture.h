#pragma once

#include "Core/CoreTestFixture.h"
#include "Platform/Sdk/DevicePermissions.h"

#include <memory>

namespace CoreTests {

// The core fixture with a fresh location stand-in per test.
class PermissionsTestFixture : public CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        location = std::make_shared<Platform::LocalLocationService>();
        Platform::LocationService::SetCurrent(location);
    }
    void TearDown() override {
        CoreTestFixture::TearDown();
        Platform::LocationService::ResetForTests();
    }

    // The service's frames: 60 single frames, then 20 one-second waits of 60 frames each.
    static constexpr long long FramePhaseEnd = 60;
    static constexpr long long SecondFrames = 60;

    std::shared_ptr<Platform::LocalLocationService> location;
};

} // namespace CoreTests
