/*
 * Checks which haptic requests from the event bus reach a local device that records its plays. The
 * manager passes three gates in order, namely device support, the application settings and the
 * player's saved record, and stops at the first that refuses. The fixture serves the last two over
 * the bus and counts the requests in asked, which reveals where the manager stopped. The device
 * has to be made current before the manager starts.
 */
#include "Core/Managers/Haptics/HapticsManager.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Settings/GeneralAppSettingsBase.h"
#include "Platform/Sdk/Haptics.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace VIDazedize::Managers;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Haptics::HapticsManager;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Settings::GeneralAppSettingsBase;

namespace {

class HapticsManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        settings = std::make_shared<GeneralAppSettingsBase>();
        record = std::make_shared<PersistentUserDataDTO>();
        // This handler and the next read the members when asked, so a test can change or remove
        // either object while a manager is running. Both add to the same counter.
        Bus().SetRequestListener(CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings,
                                 RequestHandler(this, "settings", [this](const ArgsPtr&) {
                                     ++asked;
                                     return Value(settings);
                                 }));
        Bus().SetRequestListener(CoreEvents::PersistentUserData::Request_GetPUDObject,
                                 RequestHandler(this, "record", [this](const ArgsPtr&) {
                                     ++asked;
                                     return Value(record);
                                 }));
    }
    void TearDown() override {
        Platform::Haptics::ResetForTests();
        CoreTestFixture::TearDown();
    }

    TestSupport::TempDataFolder folder;
    std::shared_ptr<GeneralAppSettingsBase> settings;
    std::shared_ptr<PersistentUserDataDTO> record;
    int asked = 0;
};

} // namespace

TEST_F(HapticsManagerTest, PlaysOnlyWhenTheDeviceTheSettingsAndThePlayerAllowIt) {
    using Play = LocalHaptics::Play;
    // One row is a full run with its own device and manager. The field asked is the number of bus
    // requests expected: 0 when the device refuses, 1 when the settings do, 2 when the record was
    // reached.
    struct Case {
        const char* name;
        bool supported;
        bool settingsOn;
        bool recordOn;
        bool constant;
        float first;  // amplitude
        float second; // frequency, or duration for a constant one
        std::vector<Play> plays;
        int asked;
    };
    // The second argument depends on the kind of request. For emphasis, 0.25 is the frequency and
    // the duration is 0; for a constant one, 0.3 is the duration and the frequency is fixed at 1.
    const Case cases[] = {
        {"emphasis", true, true, true, false, 0.5f, 0.25f, {{false, 0.5f, 0.25f, 0}}, 2},
        {"constant at frequency 1", true, true, true, true, 0.8f, 0.3f, {{true, 0.8f, 1.0f, 0.3f}}, 2},
        {"no support asks no settings", false, true, true, false, 0.5f, 0.25f, {}, 0},
        {"server off", true, false, true, false, 0.5f, 0.25f, {}, 1},
        {"player off (HE)", true, true, false, true, 0.5f, 0.25f, {}, 2},
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<LocalHaptics>();
        device->SetSupported(c.supported, c.supported);
        Platform::Haptics::SetCurrent(device);
        settings->HapticsEnabled = c.settingsOn;
        record->HE = c.recordOn;
        // Reset before the manager is made, so the count also covers its start-up. The row without
        // support expects 0, so starting must not ask for anything either.
        asked = 0;
        auto manager = std::make_shared<HapticsManager>();
        manager->StartInitializing();
        ASSERT_TRUE(manager->IsInitialized()) << c.name;

        Bus().Trigger(c.constant ? CoreEvents::Haptic::Trigger_HapticConstantFeedback
                                 : CoreEvents::Haptic::Trigger_HapticFeedback,
                      c.first, c.second);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the
        // expected size.
        ASSERT_EQ(device->Plays().size(), c.plays.size()) << c.name;
        for (std::size_t i = 0; i < c.plays.size(); ++i) {
            EXPECT_EQ(device->Plays()[i].constant, c.plays[i].constant) << c.name;
            EXPECT_FLOAT_EQ(device->Plays()[i].amplitude, c.plays[i].amplitude) << c.name;
            EXPECT_FLOAT_EQ(device->Plays()[i].frequency, c.plays[i].frequency) << c.name;
            EXPECT_FLOAT_EQ(device->Plays()[i].duration, c.plays[i].duration) << c.name;
        }
        EXPECT_EQ(asked, c.asked) << c.name;
        // Ends this row's manager, so that the next row's trigger is handled by one manager only.
        manager->Dispose();
    }
}

TEST_F(HapticsManagerTest, HEIsReadForEachRequestAndMissingArgumentsReadAsZero) {
    auto device = std::make_shared<LocalHaptics>();
    Platform::Haptics::SetCurrent(device);
    auto manager = std::make_shared<HapticsManager>();
    manager->StartInitializing();
    // Triggered with no arguments at all: the request still plays, with zero for both values, and
    // is not dropped.
    Bus().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback);
    ASSERT_EQ(device->Plays().size(), 1u);
    EXPECT_FLOAT_EQ(device->Plays()[0].amplitude, 0);
    EXPECT_FLOAT_EQ(device->Plays()[0].frequency, 0);

    // The same manager stays alive while the record changes. The count stays at 1 and then rises
    // to 2, so the value is not cached at start or at the first request.
    record->HE = false;
    Bus().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 1.0f, 1.0f);
    EXPECT_EQ(device->Plays().size(), 1u);
    record->HE = true;
    Bus().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 1.0f, 1.0f);
    EXPECT_EQ(device->Plays().size(), 2u);

    // Before the saved record is loaded nothing plays.
    record = nullptr;
    // A null record counts as a refusal and does not raise an error, so the count stays at 2.
    Bus().Trigger(CoreEvents::Haptic::Trigger_HapticFeedback, 1.0f, 1.0f);
    EXPECT_EQ(device->Plays().size(), 2u);
    manager->Dispose();
}
