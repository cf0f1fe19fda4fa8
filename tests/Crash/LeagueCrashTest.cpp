#include "Crash/ChildProcess.h"
#include "Crash/LeagueLoop.h"
#include "Platform/Backend/BackendServer.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CrashTests::ChildProcess;

// The game in a child process, awarding a weekly league it won and killed between the award's writes; the
// restart ends the same: the ladder moved once, the prizes paid once, the league gone, and a league it still
// holds (and ends with its popups) is one not yet paid.
class LeagueCrashTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        server.Start();
    }
    void TearDown() override {
        server.Stop();
        LoopFixture::TearDown();
    }

    std::vector<std::string> Arguments(const char* mode) {
        return {"--league-loop",       mode,
                data.Path(),           server.BaseUrl(),
                server.CaBundlePath(), server.IssueToken("crash-player")};
    }

    static std::string After(const ChildProcess& child, const std::string& word) {
        for (const auto& line : child.Lines()) {
            if (line == word || line.rfind(word + " ", 0) == 0) {
                return line.size() > word.size() ? line.substr(word.size() + 1) : std::string(" ");
            }
        }
        return {};
    }

    // Waits for the line, or for the child's end.
    static bool WaitFor(ChildProcess& child, const std::string& word) {
        for (int i = 0; i < 1500 && After(child, word).empty() && child.ExitCode() == 0; ++i) {
            child.Read(20);
        }
        return !After(child, word).empty();
    }

    struct Settled {
        int cl = 0;
        std::string coins;
        int held = -1;
        // Whether the restart held the league (and would show its end popups), and the coins it found.
        int heldAtStart = -1;
        std::string coinsAtStart;
    };
    Settled Settle() {
        ChildProcess settler(Arguments("settle"));
        EXPECT_EQ(0, settler.Wait()) << "the restart did not settle";
        Settled settled;
        std::istringstream in(After(settler, "settled"));
        in >> settled.cl >> settled.coins >> settled.held >> settled.heldAtStart >> settled.coinsAtStart;
        return settled;
    }

    TestSupport::TempDataFolder data;
    Platform::Backend::BackendServer server;
};

} // namespace

TEST_F(LeagueCrashTest, AnAwardKilledBetweenItsWritesEndsWithOneMoveOnePaymentAndNoLeague) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 60);
    for (const char* mode : {"hold", "award", "award", "award"}) {
        SCOPED_TRACE(mode);
        std::string before;
        {
            ChildProcess joiner(Arguments("join"));
            ASSERT_EQ(0, joiner.Wait()) << "the join did not finish";
            before = After(joiner, "joined");
            ASSERT_FALSE(before.empty());
        }
        {
            ChildProcess awarder(Arguments(mode));
            ASSERT_TRUE(WaitFor(awarder, "awarding")) << "the game did not reach the award";
            if (std::string(mode) == "hold") {
                ASSERT_TRUE(WaitFor(awarder, "awarded"));
            } else {
                awarder.Read(pause(random));
            }
            ASSERT_TRUE(awarder.Kill()) << "the game ended by itself with code " << awarder.ExitCode();
        }
        const Settled settled = Settle();
        EXPECT_EQ(40, settled.cl) << "Bronze moved up once, to Silver";
        EXPECT_EQ(0, settled.held) << "the league is gone";
        // First place in Bronze pays 1,500 coins, once.
        EXPECT_DOUBLE_EQ(std::stod(before) + 1500, std::stod(settled.coins));
        // The award is one durable step: a restart either finds the league unpaid (and ends it with its
        // popups) or paid and gone, never paid and still shown.
        ASSERT_FALSE(settled.coinsAtStart.empty());
        EXPECT_DOUBLE_EQ(std::stod(before) + (settled.heldAtStart == 1 ? 0 : 1500),
                         std::stod(settled.coinsAtStart))
            << "held at the restart: " << settled.heldAtStart;
        // A second restart changes nothing more.
        const Settled again = Settle();
        EXPECT_EQ(40, again.cl);
        EXPECT_EQ(settled.coins, again.coins);
    }
}
