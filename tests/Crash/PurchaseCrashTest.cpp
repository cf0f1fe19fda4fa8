#include "Crash/ChildProcess.h"
#include "Crash/PurchaseLoop.h"
#include "Platform/Backend/BackendServer.h"
#include "Platform/Backend/PaymentRoutes.h"
#include "Platform/Net/HttpClient.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Sdk/Store.h"
#include "Platform/Storage/Files.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using CrashTests::ChildProcess;

// The game in a child process, buying from the backend stand-in run here, killed at random moments of the
// purchases; each restart settles what the store still holds.
class PurchaseCrashTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        server.Start();
        server.Payments().SetReceiptKey(receiptKey);
        server.Payments().SetLedgerPath(data.File("bank.json"));
    }
    void TearDown() override {
        server.Stop();
        LoopFixture::TearDown();
    }

    std::vector<std::string> Arguments(const char* mode) {
        return {"--purchase-loop",
                mode,
                data.Path(),
                server.BaseUrl(),
                server.CaBundlePath(),
                server.IssueToken("crash-player"),
                receiptKey};
    }

    // The first line that starts with the word, without it; empty when none.
    static std::string After(const ChildProcess& child, const std::string& word) {
        for (const auto& line : child.Lines()) {
            if (line.rfind(word + " ", 0) == 0) {
                return line.substr(word.size() + 1);
            }
        }
        return {};
    }

    TestSupport::TempDataFolder data;
    Platform::Backend::BackendServer server;
    const std::string receiptKey = "the-store-and-the-bank-share-this-key";
};

} // namespace

// The modes run in turn, each killed at a random moment: one buy, two deliveries of one pack side by side, a
// failed validation followed by a second buy of the pack, two starts in one frame (the ad removal while it
// was never charged, and the pack). After every kill the restart settles everything, and then the
// balance is the start plus each charge's pack, and the ad removal, once charged, is saved.
TEST_F(PurchaseCrashTest, AKilledPurchaseIsCreditedOnceForEveryChargeAndNothingIsLeftPending) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 1200);
    const char* const modes[] = {"buy", "two-pending", "fail-then-buy", "two-starts"};
    const auto books = [this] {
        return Platform::LocalStore(Platform::Files::Combine(data.Path(), "store/ledger.json"), receiptKey);
    };
    // What the charges paid for, and whether the ad removal is among them.
    const auto owed = [&](const Platform::Decimal& start) {
        Platform::Decimal coins = start;
        bool noAds = false;
        for (const auto& charge : books().Charges()) {
            noAds = noAds || charge.productId == "zib.noads";
            coins = coins + Platform::Decimal(charge.productId == "zib.noads" ? 500 : 1000);
        }
        return std::pair(coins, noAds);
    };
    Platform::Decimal start;
    int bought = 0;
    for (int run = 0; run < 32; ++run) {
        const char* mode = modes[run % 4];
        SCOPED_TRACE("run " + std::to_string(run) + " " + mode);
        {
            ChildProcess buyer(Arguments(mode));
            for (int i = 0; i < 1500 && After(buyer, "ready").empty() && buyer.ExitCode() == 0; ++i) {
                buyer.Read(20);
            }
            ASSERT_FALSE(After(buyer, "ready").empty()) << "the game did not start";
            if (run == 0) {
                start = Platform::Decimal::Parse(After(buyer, "ready"));
            }
            buyer.Read(pause(random));
            ASSERT_TRUE(buyer.Kill()) << "the game ended by itself with code " << buyer.ExitCode();
            bought += After(buyer, "bought").empty() ? 0 : 1;
        }
        ChildProcess settler(Arguments("settle"));
        ASSERT_EQ(0, settler.Wait()) << "the restart did not settle";
        std::istringstream settled(After(settler, "settled"));
        std::string coins;
        int left = -1;
        int adsRemoved = -1;
        settled >> coins >> left >> adsRemoved;
        ASSERT_FALSE(coins.empty());
        EXPECT_EQ(0, left) << "something was left pending or owed";
        const auto [expected, noAdsCharged] = owed(start);
        EXPECT_EQ(expected, Platform::Decimal::Parse(coins)) << "balance = start + pack x charges";
        EXPECT_EQ(noAdsCharged ? 1 : 0, adsRemoved) << "the ad removal's unlock is saved once charged";
        if (HasFatalFailure() || (HasFailure() && run > 4)) {
            return;
        }
    }

    const auto charges = books().Charges();
    EXPECT_TRUE(books().Pending().empty());
    std::set<std::string> processed;
    for (const auto& purchase : server.Payments().Processed()) {
        EXPECT_TRUE(processed.insert(purchase.TransactionId).second) << "processed twice";
    }
    for (const auto& charge : charges) {
        EXPECT_TRUE(processed.contains(charge.transactionId)) << charge.transactionId << " never processed";
    }
    EXPECT_EQ(charges.size(), processed.size());
    RecordProperty("charges", std::to_string(charges.size()));
    RecordProperty("seen credited before a kill", std::to_string(bought));
}
