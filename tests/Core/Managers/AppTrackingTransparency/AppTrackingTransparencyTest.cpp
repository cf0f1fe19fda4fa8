/*
 * Checks when the tracking permission manager counts as started and what its service answers. A
 * local device stands in for the platform's permission api and records the calls made to it, which
 * lets a test tell an answer given by the service from one fetched from the device.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Managers/AppTrackingTransparency/AppTrackingTransparencyManager.h"
#include "Core/Managers/AppTrackingTransparency/AppTrackingTransparencyService.h"
#include "Core/Managers/TestManagers.h"
#include "Platform/Sdk/TrackingTransparency.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::AppTrackingTransparency::AppTrackingTransparencyManager;
using VIDazedize::Managers::AppTrackingTransparency::AppTrackingTransparencyService;
using Status = AppTrackingTransparencyService::AuthorizationTrackingStatus;

namespace {

class AppTrackingTransparencyTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        device = std::make_shared<LocalTrackingTransparency>();
        // The device is installed for the whole process, so TearDown has to reset it or later
        // tests would meet it.
        TrackingTransparency::SetCurrent(device);
    }
    void TearDown() override {
        TrackingTransparency::ResetForTests();
        CoreTestFixture::TearDown();
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<LocalTrackingTransparency> device;
};

} // namespace

TEST_F(AppTrackingTransparencyTest, TheManagerCompletesAsSoonAsItsDependenciesHave) {
    // Start::Wait holds this dependency open until Complete is called, which makes the moment
    // before and after it observable.
    auto consent = std::make_shared<CoreTests::ScriptedManager>("GDPRManager", 532000,
                                                                CoreTests::ScriptedManager::Start::Wait);
    auto manager = std::make_shared<AppTrackingTransparencyManager>();
    manager->DependsOn({consent});
    consent->StartInitializing();
    manager->StartInitializing();
    EXPECT_FALSE(manager->IsInitialized());
    consent->Complete();
    EXPECT_TRUE(manager->IsInitialized());
    manager->Dispose();
}

TEST_F(AppTrackingTransparencyTest, ARequestAnswersAuthorizedOnlyToACallback) {
    AppTrackingTransparencyService service;
    EXPECT_EQ(service.GetAuthorizationTrackingStatus(), Status::NotDetermined);
    // Without a listener the request does nothing: the one recorded Status call comes from the
    // query above.
    service.RequestAuthorizationTracking();
    EXPECT_EQ(device->Calls(), std::vector<std::string>{"Status"});

    std::vector<std::pair<Status, bool>> answers;
    service.AssignEventListeners(
        [&](Status status, bool forceSend) { answers.emplace_back(status, forceSend); });
    service.RequestAuthorizationTracking();
    // A status passed in directly reaches the listener unchanged, whereas the request before it
    // answered Authorized with forceSend true, although the device had said NotDetermined.
    service.AuthorizationTrackingStatusReceived(Status::Denied, false);
    EXPECT_EQ(answers,
              (std::vector<std::pair<Status, bool>>{{Status::Authorized, true}, {Status::Denied, false}}));
}
