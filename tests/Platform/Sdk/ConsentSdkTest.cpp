/*
 * Drives a LocalConsentSdk through its two requests, first the consent update and then the form,
 * and checks the status after the steps as well as the thread that answers. Outcomes are scripted
 * on the SDK before the first request. The answers come from a worker, so a helper pumps the loop
 * until the callback has stored one and then copies it out under a lock. An empty result from the
 * helper means no answer came, while an answer without an error means the request succeeded.
 */
#include "Platform/Sdk/ConsentSdk.h"
#include "Platform/Loop/Application.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <thread>

using namespace Platform;

namespace {

class ConsentSdkTest : public TestSupport::LoopFixture {
protected:
    struct Answer {
        std::optional<ConsentError> error;
        std::thread::id thread;
    };

    // Calls `call` with a callback and waits for the answer, which comes from a worker.
    template <class Call>
    std::optional<Answer> Await(Call call) {
        // Held through shared pointers because the callback may still run after a wait that gave
        // up. References to locals would dangle by then.
        auto answer = std::make_shared<std::optional<Answer>>();
        auto lock = std::make_shared<std::mutex>();
        call([answer, lock](const std::optional<ConsentError>& error) {
            std::lock_guard guard(*lock);
            *answer = Answer{error, std::this_thread::get_id()};
        });
        // A fatal assertion cannot be used in a function that returns a value, so a failed wait is
        // recorded here and the empty optional lets the caller's ASSERT_TRUE stop the test.
        EXPECT_TRUE(Pump([&] {
            std::lock_guard guard(*lock);
            return answer->has_value();
        }));
        std::lock_guard guard(*lock);
        return *answer;
    }

    TestSupport::TempDataFolder folder;
};

} // namespace

TEST_F(ConsentSdkTest, OutsideTheRegionTheUpdateAnswersOnAWorkerAndNoFormShows) {
    LocalConsentSdk sdk;
    EXPECT_EQ(sdk.Status(), ConsentStatus::Unknown);
    auto updated = Await([&](ConsentCallback cb) { sdk.RequestConsentInfoUpdate(std::move(cb)); });
    ASSERT_TRUE(updated);
    EXPECT_FALSE(updated->error);
    EXPECT_NE(updated->thread, App().MainThreadId());
    EXPECT_EQ(sdk.Status(), ConsentStatus::NotRequired);

    auto form = Await([&](ConsentCallback cb) { sdk.LoadAndShowConsentFormIfRequired(std::move(cb)); });
    ASSERT_TRUE(form);
    EXPECT_FALSE(form->error);
    EXPECT_FALSE(sdk.FormShown());
    EXPECT_EQ(sdk.Status(), ConsentStatus::NotRequired);
}

TEST_F(ConsentSdkTest, ScriptedRequiredEndsAsTheFormLeavesItOrWithItsError) {
    struct Case {
        const char* name;
        std::optional<ConsentError> formError;
        ConsentStatus after;
    };
    const Case cases[] = {
        {"obtained", std::nullopt, ConsentStatus::Obtained},
        {"form error", ConsentError{7, "form failed"}, ConsentStatus::Required},
    };
    for (const auto& c : cases) {
        // A fresh SDK for each case, so neither the status nor a script carries over.
        LocalConsentSdk sdk;
        sdk.ScriptRequired();
        if (c.formError) {
            sdk.ScriptFormError(*c.formError);
        }
        ASSERT_TRUE(Await([&](ConsentCallback cb) { sdk.RequestConsentInfoUpdate(std::move(cb)); }))
            << c.name;
        // The update ends at Required in both cases: a scripted form error has no effect until the
        // form is requested.
        EXPECT_EQ(sdk.Status(), ConsentStatus::Required) << c.name;
        auto form = Await([&](ConsentCallback cb) { sdk.LoadAndShowConsentFormIfRequired(std::move(cb)); });
        ASSERT_TRUE(form) << c.name;
        EXPECT_EQ(form->error.has_value(), c.formError.has_value()) << c.name;
        EXPECT_EQ(sdk.Status(), c.after) << c.name;
    }
}

TEST_F(ConsentSdkTest, AnUpdateErrorLeavesTheStatusUnknown) {
    LocalConsentSdk sdk;
    sdk.ScriptUpdateError({3, "no network"});
    auto updated = Await([&](ConsentCallback cb) { sdk.RequestConsentInfoUpdate(std::move(cb)); });
    // Both levels are checked, since the next line dereferences the answer and then its error.
    ASSERT_TRUE(updated && updated->error);
    EXPECT_EQ(updated->error->Message, "no network");
    EXPECT_EQ(sdk.Status(), ConsentStatus::Unknown);
}
