/*
 * Scripts the hosted services to fail a given number of starts, then checks how often the wrapper
 * tries, which environment it asks for each time and how many errors it logs. Each row of the
 * table gets new services and a new wrapper, so the log is what the rows share.
 */
#include "Core/Managers/Payments/TopUpService/EngineServicesWrapper.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Sdk/HostedServices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Payments::EngineServicesWrapper;

namespace {

class EngineServicesWrapperTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        services = std::make_shared<LocalHostedServices>();
        HostedServices::SetCurrent(services);
    }
    void TearDown() override {
        HostedServices::ResetForTests();
        CoreTestFixture::TearDown();
    }

    std::shared_ptr<LocalHostedServices> services;
};

} // namespace

TEST_F(EngineServicesWrapperTest, StartsInProductionWithUpToThreeAttempts) {
    struct Case {
        int failures;
        size_t attempts;
        bool started;
    };
    const std::vector<Case> cases = {
        {0, 1, true}, // the first start holds
        {2, 3, true}, // the last attempt holds
        {3, 3, false},
        {5, 3, false}, // a fourth attempt is never made
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failures);
        // New services for each row: the list of environments would otherwise still hold the
        // attempts of the rows before.
        services = std::make_shared<LocalHostedServices>();
        HostedServices::SetCurrent(services);
        services->FailNext(c.failures);
        // Earlier rows have already logged errors under the same name, so the row's own are found
        // as a difference.
        const size_t errorsBefore = Log().Count(LogType::Error, "EngineServicesWrapper");
        EngineServicesWrapper wrapper;
        auto start = wrapper.Initialize();
        ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 10));
        EXPECT_EQ(c.started, start.IsCompletedSuccessfully());
        EXPECT_EQ(c.started, wrapper.IsInitialized());
        EXPECT_EQ(std::vector<std::string>(c.attempts, "production"), services->Environments());
        // No failure gives min(1, 0) = 0 errors and two give min(3, 2) = 2. Five scripted failures
        // give min(3, 5) = 3, since the last two are never met.
        EXPECT_EQ(std::min<size_t>(c.attempts, static_cast<size_t>(c.failures)),
                  Log().Count(LogType::Error, "EngineServicesWrapper") - errorsBefore)
            << "one error per failed attempt";
        if (!c.started) {
            // The last failure is what the caller hears.
            EXPECT_THROW(start.Result(), InvalidOperationException);
        }
    }
}
