/*
 * Drives the pachinko manager through bus events and requests, and reads the effects from a set of
 * bus neighbours that hold the player record, the balances, the number of saves and the analytics
 * sent. The fixture installs those neighbours first, then starts the manager and pumps until it is
 * initialized, so each test begins with a running manager. The tests cover registration of
 * machines, storing of landing zone progress and the first-time top-up of balls.
 */
#include "Scripts/PlatformCore/Managers/Pachinko/PachinkoManager.h"

#include "../Journeys/JourneyTestBus.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Console/Console.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace {

using TGDataAccess::Models::GameModeType;
using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using ZiBPlatform::Managers::PachinkoManager;

class PachinkoManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The neighbours have to be listening before the manager starts, so that a request made
        // during start-up finds them.
        neighbours.Install();
        manager = std::make_shared<PachinkoManager>();
        manager->StartInitializing();
        ASSERT_TRUE(Pump([this] { return manager->IsInitialized(); }));
    }
    void TearDown() override {
        // The manager is disposed of while the base fixture, which provides the bus, is still up.
        manager->Dispose();
        CoreTestFixture::TearDown();
    }
    // Sets the id and the type only; the other fields of the machine keep their defaults.
    static std::shared_ptr<PachinkoGameMode> Machine(std::string id, GameModeType type) {
        auto machine = std::make_shared<PachinkoGameMode>();
        machine->Id = std::move(id);
        machine->GameModeType = type;
        return machine;
    }

    JourneyTests::JourneyTestBus neighbours;
    std::shared_ptr<PachinkoManager> manager;
};

TEST_F(PachinkoManagerTest, RegistersEachMachineOnceOverTheBus) {
    const auto first = Machine("silver", GameModeType::Accumulative);
    Bus().Trigger(CoreEvents::Pachinko::Trigger_InjectMachineConfig, first);
    // The id alone decides what counts as a duplicate: this machine has another type and is still
    // refused, and the lookup below must return the first pointer, not an equal copy.
    Bus().Trigger(CoreEvents::Pachinko::Trigger_InjectMachineConfig, Machine("silver", GameModeType::Reset));
    EXPECT_EQ(1u, Log().Count(Platform::LogType::Error, "Pachinko config already registered silver"));
    EXPECT_EQ(first, Bus().Request<std::shared_ptr<PachinkoGameMode>>(
                         CoreEvents::Pachinko::Request_GameConfigFromID, std::string("silver")));
    // Registering also creates an empty progress entry in the player record. The count is asserted
    // first because operator[] on the next line would insert a missing entry and hide the failure.
    ASSERT_EQ(1u, neighbours.record->PMD.count("silver"));
    EXPECT_TRUE(neighbours.record->PMD["silver"].PP.empty());
    // An unknown id answers with null and an error in the log.
    EXPECT_EQ(nullptr, Bus().Request<std::shared_ptr<PachinkoGameMode>>(
                           CoreEvents::Pachinko::Request_GameConfigFromID, std::string("gold")));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Pachinko config with id 'gold' not found"));
}

TEST_F(PachinkoManagerTest, OnlyAnAccumulativeMachineStoresItsBuckets) {
    for (const auto type : {GameModeType::Accumulative, GameModeType::Reset}) {
        // The machine is not registered beforehand: the event carries the machine itself, and its
        // progress entry appears with the first stored value.
        const auto machine = Machine(type == GameModeType::Reset ? "reset" : "kept", type);
        // Taken anew in each round, so that the comparison below measures only this round's saves.
        const int saves = neighbours.saves;
        Bus().Trigger(CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress, machine, 2, 4);
        if (type == GameModeType::Accumulative) {
            EXPECT_EQ((std::map<int, int>{{2, 4}}), neighbours.record->PMD["kept"].PP);
            EXPECT_EQ(saves + 1, neighbours.saves);
            // Storing 0 overwrites the 4 and keeps the key; it does not erase the bucket.
            Bus().Trigger(CoreEvents::Pachinko::Trigger_SetPachinkoLandingZoneProgress, machine, 2, 0);
            EXPECT_EQ((std::map<int, int>{{2, 0}}), neighbours.record->PMD["kept"].PP);
        } else {
            // Uses count, since reading through operator[] would create the very entry that must
            // not exist.
            EXPECT_EQ(0u, neighbours.record->PMD.count("reset"));
            EXPECT_EQ(saves, neighbours.saves);
        }
    }
}

TEST_F(PachinkoManagerTest, TheFirstTimeTopUpRaisesTheBalanceToTheTarget) {
    struct Case {
        const char* name;
        int balance;
        int count;
        int expected;
        bool set;
    };
    // The target is four times the count. A balance of 7 with a count of 10 is raised to 40, while
    // 50 and 40 are already enough and stay. The largest int means that no cheapest bucket was
    // found; multiplying it by 4 would overflow, so it has to be caught before the product is
    // formed.
    const Case cases[] = {
        {"7 below 10 x 4", 7, 10, 40, true},
        {"50 above 10 x 4", 50, 10, 50, false},
        {"40 equal to 10 x 4", 40, 10, 40, false},
        {"no cheapest bucket", 2, std::numeric_limits<int>::max(), 2, false},
        {"a count of 0", 2, 0, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        neighbours.balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(c.balance);
        // The cases share one set of neighbours, so the recorded calls are cleared to let each
        // case count its own.
        neighbours.setBalances.clear();
        neighbours.analytics.clear();
        Bus().Trigger(CoreEvents::Pachinko::Trigger_StartPachinkoFTUE, CurrencyType::PachinkoBallsSilver,
                      c.count);
        EXPECT_EQ(Platform::Decimal(c.expected), neighbours.balances[CurrencyType::PachinkoBallsSilver]);
        // A balance that already reaches the target is not written again, not even with the same
        // value.
        EXPECT_EQ(c.set ? 1u : 0u, neighbours.setBalances.size());
        // The analytics event follows a usable count, not an actual top-up: it is also sent for
        // balances of 50 and 40. The two unusable counts send none and log an error instead, which
        // gives the total of 2 after the loop.
        const bool counted = c.count > 0 && c.count != std::numeric_limits<int>::max();
        ASSERT_EQ(counted ? 1u : 0u, neighbours.Named("AnalyticsEvent.Pachinko.PachinkoFTUE").size());
        if (counted) {
            EXPECT_FALSE(neighbours.analytics[0].hasProperties)
                << "the event travels without a property list";
        }
    }
    EXPECT_EQ(2u, Log().Count(Platform::LogType::Error, "no balls topped up"));
}

} // namespace
