#include "Crash/ChildProcess.h"
#include "Crash/WheelLoop.h"
#include "Platform/Runtime/Decimal.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using CrashTests::ChildProcess;

// The bonus wheel in a child process, killed at random moments between its roll and its credit; each
// restart credits what the record still holds.
class WheelCrashTest : public TestSupport::LoopFixture {
protected:
    std::vector<std::string> Arguments(const char* mode) { return {"--wheel-loop", mode, data.Path()}; }

    static bool Has(const ChildProcess& child, const std::string& word) {
        for (const auto& line : child.Lines()) {
            if (line == word || line.rfind(word + " ", 0) == 0) {
                return true;
            }
        }
        return false;
    }
    // The settled balance, and whether a spin was left in the record.
    std::pair<Platform::Decimal, bool> Settle() {
        ChildProcess settler(Arguments("settle"));
        EXPECT_EQ(0, settler.Wait()) << "the restart did not settle";
        for (const auto& line : settler.Lines()) {
            if (line.rfind("settled ", 0) == 0) {
                const auto rest = line.substr(8);
                const auto space = rest.find(' ');
                return {Platform::Decimal::Parse(rest.substr(0, space)), rest.substr(space + 1) == "1"};
            }
        }
        ADD_FAILURE() << "no settled line";
        return {};
    }

    TestSupport::TempDataFolder data;
};

} // namespace

TEST_F(WheelCrashTest, ASpinKilledBeforeItsCreditIsCreditedOnceAtTheNextStart) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 120);
    auto [coins, left] = Settle();
    EXPECT_FALSE(left);
    int rolledRuns = 0;
    for (int run = 0; run < 25; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        bool rolled = false;
        {
            ChildProcess spinner(Arguments("spin"));
            for (int i = 0; i < 1500 && !Has(spinner, "ready") && spinner.ExitCode() == 0; ++i) {
                spinner.Read(20);
            }
            ASSERT_TRUE(Has(spinner, "ready")) << "the game did not start";
            spinner.Read(pause(random));
            ASSERT_TRUE(spinner.Kill()) << "the game ended by itself with code " << spinner.ExitCode();
            rolled = Has(spinner, "rolled");
        }
        rolledRuns += rolled ? 1 : 0;
        const auto [settled, spinLeft] = Settle();
        EXPECT_FALSE(spinLeft) << "a settled start leaves no spin behind";
        const auto gained = settled - coins;
        // A roll that reached the disk is paid exactly once; one that did not never locked the wheel either.
        if (rolled) {
            EXPECT_EQ(Platform::Decimal(CrashTests::WheelPrize), gained);
        } else {
            EXPECT_TRUE(gained == Platform::Decimal(0) || gained == Platform::Decimal(CrashTests::WheelPrize))
                << gained.ToString();
        }
        coins = settled;
    }
    RecordProperty("rolled", std::to_string(rolledRuns));
}
