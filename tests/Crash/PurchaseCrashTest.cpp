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
#include <string>
#include <vector>

namespace {

using CrashTests::ChildProcess;

// The game in a child process, buying a coin pack from the backend stand-in run here, killed at random
// moments of the purchase; each restart settles what the store still holds.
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

TEST_F(PurchaseCrashTest, AKilledPurchaseIsCreditedOnceForEveryChargeAndNothingIsLeftPending) {
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<int> pause(0, 1200);
    Platform::Decimal start;
    int bought = 0;
    for (int run = 0; run < 30; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        {
            ChildProcess buyer(Arguments("buy"));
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
        const std::string settled = After(settler, "settled");
        ASSERT_FALSE(settled.empty());
        EXPECT_EQ("0", settled.substr(settled.find(' ') + 1)) << "something was left pending";
    }

    ChildProcess last(Arguments("settle"));
    ASSERT_EQ(0, last.Wait());
    const std::string settled = After(last, "settled");
    const auto coins = Platform::Decimal::Parse(settled.substr(0, settled.find(' ')));

    const Platform::LocalStore books(Platform::Files::Combine(data.Path(), "store/ledger.json"), receiptKey);
    const auto charges = books.Charges();
    EXPECT_TRUE(books.Pending().empty());
    EXPECT_EQ(start + Platform::Decimal(1000 * static_cast<int>(charges.size())), coins)
        << charges.size() << " charges, " << bought << " seen credited before the kill";
    std::set<std::string> processed;
    for (const auto& purchase : server.Payments().Processed()) {
        EXPECT_TRUE(processed.insert(purchase.TransactionId).second) << "processed twice";
    }
    for (const auto& charge : charges) {
        EXPECT_TRUE(processed.contains(charge.transactionId)) << charge.transactionId << " never processed";
    }
    EXPECT_EQ(charges.size(), processed.size());
    RecordProperty("charges", std::to_string(charges.size()));
}
