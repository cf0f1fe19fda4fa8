/*
 * Runs the fly-up particle manager on a simulated loop and follows a request from the bus to its
 * end: the manager picks a target widget, takes an effect from its pool, lets the icons fly,
 * reports a running balance at each landing and then fires the completion event and callback. The
 * fixture stores the arguments of every event it listens for under a short name, and the tests
 * count and read them afterwards. The canvas has to exist and the asset loader has to answer
 * before Start is called. Time moves only when a test advances it or runs frames, so delays can be
 * checked exactly.
 */
#include "Scripts/PlatformCore/Managers/Particles/FlyUpParticleManager.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Canvas.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticles.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/ParticleCanvas.h"
#include "Scripts/UIScripts/UiUtils/Currency/CurrencyTemplate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::FlyUpParticleManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::UI::Templates::CurrencyTemplate;
using VIDazedize::UI::Utils::CurrencyParticles;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

TEST(FlyUpLandingValueTest, EachLandingShowsTheCeilingOfItsShare) {
    struct Case {
        int amount;
        int total;
        std::vector<int> shown; // after landings 1, 2, ...
    };
    const Case cases[] = {
        {25, 20, {2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 14, 15, 17, 18, 19, 20, 22, 23, 24, 25}},
        {3, 3, {1, 2, 3}},
        {500, 20, {25,  50,  75,  100, 125, 150, 175, 200, 225, 250,
                   275, 300, 325, 350, 375, 400, 425, 450, 475, 500}},
    };
    for (const auto& c : cases) {
        for (int landed = 1; landed <= c.total; ++landed) {
            // Landings count from 1 and the vector from 0, hence the shift. The start of 100 shows
            // that only the share is rounded and then added.
            EXPECT_EQ(Platform::Decimal(100 + c.shown[static_cast<std::size_t>(landed - 1)]),
                      FlyUpParticleManager::LandingValue(Platform::Decimal(100), Platform::Decimal(c.amount),
                                                         landed, c.total))
                << c.amount << " over " << c.total << " at " << landed;
        }
    }
    // With a total of 0 the method must return the start value instead of dividing by zero.
    EXPECT_EQ(Platform::Decimal(100),
              FlyUpParticleManager::LandingValue(Platform::Decimal(100), Platform::Decimal(0), 0, 0))
        << "no icons, no share";
}

// The manager over the real particle canvas and effect template, with a stand-in assets manager and a
// stand-in balance; balance widgets register as attractors.
class FlyUpParticleManagerTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        DatesFollowTheLoop();
        CurrencyParticles::RegisterTemplate();
        // Answers with an already finished task that holds the key itself in place of a real
        // asset, or an empty value when templateAvailable is false. The flag is read at the time
        // of the request, so a test can change it up to the call of Start.
        Bus().SetRequestListener(CoreEvents::Assets::Request_LoadAssetByKeyAsync,
                                 RequestHandler(this, "load", [this](const Platform::ArgsPtr& args) {
                                     auto key = Extensions::GetNextArgAndDispose<std::string>(args);
                                     return Platform::Value(Platform::Task<Platform::Value>::FromResult(
                                         templateAvailable ? Platform::Value(key) : Platform::Value()));
                                 }));
        Bus().SetRequestListener(CoreEvents::Currencies::Request_CurrencyBalance,
                                 RequestHandler(this, "balance", [this](const Platform::ArgsPtr& args) {
                                     return Platform::Value(
                                         balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
                                 }));
        // Keeps the arguments of each firing in order under the given name, so one list serves
        // both for counting and for reading the values.
        const auto count = [this](VIDazedize::Managers::EventKey key, const char* name) {
            Bus().AddEventListener(key,
                                   EventListener(this, name, [this, name](const Platform::ArgsPtr& args) {
                                       fired[name].push_back(args);
                                   }));
        };
        count(CoreEvents::Currencies::Trigger_ForceUIUpdate, "running");
        count(CoreEvents::Currencies::Trigger_EnabledAutoBalanceUpdate, "unfreeze");
        count(CoreEvents::Audio::Trigger_AudioPlay, "audio");
        count(CoreEvents::Haptic::Trigger_HapticFeedback, "haptic");
        count(CoreEvents::Crash::Trigger_SendLogMessage, "breadcrumb");
        count(CoreEvents::CoreEngine::Trigger_ManagerFailed, "failed");
        count("Test.Trigger_FlyUpDone", "done");
        // Created here rather than in Start because the manager refuses to start without a
        // particle canvas; the last test removes it to show that.
        canvasObject = Platform::SceneObject::Create("ParticleCanvas");
        canvasObject->AddComponent<Platform::UI::Canvas>();
        canvasObject->AddComponent<ZiBPlatform::ParticleCanvas>();
    }

    void TearDown() override {
        // The pointer stays null until Start has run.
        if (manager) {
            manager->Dispose();
        }
        CoreTestFixture::TearDown();
    }

    void Start() {
        manager = std::make_shared<FlyUpParticleManager>();
        manager->StartInitializing();
        // Waits for either outcome, so that a start meant to fail returns here as soon as the
        // failure event has fired. The caller has to check which of the two it was.
        RunUntil([&] { return manager->IsInitialized() || !fired["failed"].empty(); }, 20);
    }

    // A test may drop the returned pointer: the widget still serves as a target for its currency.
    std::shared_ptr<CurrencyTemplate> Widget(CurrencyType type) {
        auto widget = CurrencyTemplate::Create(canvasObject, 0.0f, 800.0f);
        widget->SetCurrencyType(type);
        return widget;
    }

    // Sets both ways of reporting the end, an event and a callback. They are counted separately,
    // so a test can see that each runs exactly once. Delays and duration keep the defaults of the
    // request unless a test changes them.
    std::shared_ptr<CurrencyParticlesDTO> Request(CurrencyType type, int amount, int startingCurrency) {
        auto request = std::make_shared<CurrencyParticlesDTO>();
        request->CurrencyType = type;
        request->CurrencyAmount = Platform::Decimal(amount);
        request->StartingCurrency = Platform::Decimal(startingCurrency);
        request->SpawnPosition = {0.0f, -400.0f};
        request->OnCompleteEvent = "Test.Trigger_FlyUpDone";
        request->OnComplete = [this](const std::shared_ptr<CurrencyParticlesDTO>&) { ++callbacks; };
        return request;
    }

    // The answer says whether the fly-up was accepted, not whether it has finished.
    bool Show(const std::shared_ptr<CurrencyParticlesDTO>& request) {
        return Bus().Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup, request);
    }

    // Returns the balances announced by the landings, in the order in which they were fired.
    std::vector<int> RunningValues() {
        std::vector<int> values;
        for (const auto& args : fired["running"]) {
            auto record = Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyBase>>(args);
            values.push_back(record->Balance().ToInt32());
        }
        return values;
    }

    bool Breadcrumb(const std::string& text) {
        for (const auto& args : fired["breadcrumb"]) {
            if (Extensions::GetNextArgAndDispose<std::string>(args) == text) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<FlyUpParticleManager> manager;
    std::shared_ptr<Platform::SceneObject> canvasObject;
    std::map<CurrencyType, Platform::Decimal> balances;
    // Reading a name that never fired creates an empty list, so a missing event simply counts as
    // 0.
    std::map<std::string, std::vector<Platform::ArgsPtr>> fired;
    bool templateAvailable = true;
    int callbacks = 0;
};

TEST_F(FlyUpParticleManagerTest, IconsLandOnTheWidgetCountItUpAndTheEndShowsTheTrueBalance) {
    Start();
    ASSERT_TRUE(manager->IsInitialized());
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(100);
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    // The paying contract: freeze, pay, fly from the balance before the payment.
    Bus().Trigger(CoreEvents::Currencies::Trigger_DisableAutoBalanceUpdate, CurrencyType::PlayMoneyCoins);
    // The stored balance is now 125 while the frozen widget goes on showing 100, which is also the
    // request's starting value. The landings have to close that gap.
    balances[CurrencyType::PlayMoneyCoins] = Platform::Decimal(125);
    ASSERT_TRUE(Show(Request(CurrencyType::PlayMoneyCoins, 25, 100)));
    EXPECT_EQ("100", widget->_currencyText->text());
    ASSERT_EQ(1u, manager->Pool().size());
    auto effect = manager->Pool()[0];
    EXPECT_EQ("Currency Particle Spawner 1", effect->gameObject().name());
    EXPECT_EQ("<style=\"Coins\">+25</style>", effect->AmountText());
    // The default start delay is 0.5 s, so after 0.4 s no icon may have landed.
    AdvanceSeconds(0.4);
    RunFrames(1);
    EXPECT_TRUE(RunningValues().empty()) << "the burst floats for the start delay";
    // Collects the widget's text on each check and keeps it only when it differs from the last
    // one, so the size is the number of visible steps.
    std::vector<std::string> shown;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (shown.empty() || shown.back() != widget->_currencyText->text()) {
                shown.push_back(widget->_currencyText->text());
            }
            return callbacks > 0;
        },
        400));
    // The 25 coins fly as 20 icons, each worth 1.25. The first landing therefore announces 100
    // plus 2, and the last one 125.
    EXPECT_EQ(20, effect->CapturedCount());
    const auto values = RunningValues();
    ASSERT_EQ(20u, values.size());
    EXPECT_EQ(102, values.front());
    EXPECT_EQ(125, values.back());
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    EXPECT_GT(shown.size(), 5u) << "the frozen widget counted up between 100 and 125";
    EXPECT_EQ("125", widget->_currencyText->text());
    EXPECT_FALSE(widget->IsFrozen());
    EXPECT_EQ(1u, fired["unfreeze"].size());
    EXPECT_EQ(1u, fired["done"].size());
    EXPECT_EQ(1, callbacks);
    // Sound and haptic feedback go with each landing, so both are counted per icon, while the
    // release of the widget and the completion come once.
    EXPECT_EQ(20u, fired["audio"].size());
    EXPECT_EQ(AudioTypeId::SFX_Coin, Extensions::GetNextArgAndDispose<AudioTypeId>(fired["audio"][0]));
    EXPECT_EQ(20u, fired["haptic"].size());
    EXPECT_TRUE(Breadcrumb("FlyUpParticleManager: Completed"));
    EXPECT_FALSE(effect->gameObject().activeSelf()) << "back in the pool";
    // Shows that the last landing ended the fly-up and not the safety timeout, which would also
    // have run the completion.
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "Particles Hit Timeout"));
}

TEST_F(FlyUpParticleManagerTest, RefusedRequestsStillRunTheirCompletionAndAnswerFalse) {
    Start();
    // The only target takes major tickets. The minor ticket request below shows that a related
    // currency is no substitute.
    Widget(CurrencyType::TicketsMajor);
    struct Case {
        std::shared_ptr<CurrencyParticlesDTO> request;
        const char* message;
    };
    auto none = Request(CurrencyType::None, 5, 0);
    auto diamonds = Request(CurrencyType::PlayMoneyDiamonds, 5, 0);
    auto minor = Request(CurrencyType::TicketsMinor, 5, 0);
    const Case cases[] = {{none, "No Attractors for None"},
                          {diamonds, "No Attractors for PlayMoneyDiamonds"},
                          {minor, "No Attractors for TicketsMinor"}};
    // The event list and the callback counter are not cleared between cases, so the expected
    // number grows by one with each refusal.
    int expected = 0;
    for (const auto& c : cases) {
        EXPECT_FALSE(Show(c.request)) << c.message;
        ++expected;
        EXPECT_TRUE(Log().Contains(Platform::LogType::Error, c.message)) << c.message;
        EXPECT_EQ(static_cast<std::size_t>(expected), fired["done"].size()) << c.message;
        EXPECT_EQ(expected, callbacks) << c.message;
    }
    // A null request has no completion to run, so only the answer and the log line are checked.
    EXPECT_FALSE(Bus().Request<bool>(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
                                     std::shared_ptr<CurrencyParticlesDTO>()));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Cannot Show Currency Particles, dto is null"));
    EXPECT_TRUE(Breadcrumb("FlyUpParticleManager: Failed"));
    EXPECT_TRUE(fired["unfreeze"].empty()) << "a failed fly-up leaves the widgets to their own release";
    // The refusal comes before an effect is created, so nothing is left in the pool.
    EXPECT_TRUE(manager->Pool().empty());
}

TEST_F(FlyUpParticleManagerTest, CoinsFlyToTheWidgetRegisteredLastThatIsStillActive) {
    Start();
    auto header = Widget(CurrencyType::PlayMoneyCoins);
    auto popup = Widget(CurrencyType::PlayMoneyCoins);
    auto request = Request(CurrencyType::PlayMoneyCoins, 3, 0);
    ASSERT_TRUE(Show(request));
    // The manager writes the chosen target into the caller's own request, which is how the test
    // can see the choice. With two widgets for coins, the one registered later wins.
    EXPECT_EQ(&popup->_image->transform(), request->TargetTransform);
    RunUntil([&] { return callbacks == 1; }, 300);
    // Once the popup is inactive it no longer counts as a target, and the choice falls back to the
    // header, registered before it.
    popup->gameObject().SetActive(false);
    auto second = Request(CurrencyType::PlayMoneyCoins, 3, 0);
    ASSERT_TRUE(Show(second));
    EXPECT_EQ(&header->_image->transform(), second->TargetTransform);
    EXPECT_EQ(1u, manager->Attractors(CurrencyType::PlayMoneyCoins).size()) << "the disabled one left";
}

TEST_F(FlyUpParticleManagerTest, TwoFlyUpsUseTwoEffectsAndTheWaitEndsAfterTheSecond) {
    Start();
    auto task = manager->AreParticlesAnimated();
    EXPECT_TRUE(task.IsCompleted()) << "nothing ran yet";
    Widget(CurrencyType::PlayMoneyCoins);
    Widget(CurrencyType::TicketsMinor);
    auto coins = Request(CurrencyType::PlayMoneyCoins, 3, 0);
    auto tickets = Request(CurrencyType::TicketsMinor, 10, 0);
    // Widens the gap between ticket icons so that the tickets are still in the air when the coins
    // finish. Without a clear distance between the two ends, the check in between would prove
    // nothing.
    tickets->DelayBetweenParticles = 0.2f;
    ASSERT_TRUE(Show(coins));
    ASSERT_TRUE(Show(tickets));
    ASSERT_EQ(2u, manager->Pool().size());
    // Asked for once while both effects run; this same task must stay open through the first
    // completion and close with the second.
    auto wait =
        Bus().Request<Platform::Task<>>(ZiBPlatformEvents::Particles::Request_AreParticlesAnimatedTask);
    EXPECT_FALSE(wait.IsCompleted());
    ASSERT_TRUE(RunUntil([&] { return callbacks == 1; }, 300));
    EXPECT_FALSE(wait.IsCompleted()) << "the tickets still fly";
    ASSERT_TRUE(RunUntil([&] { return callbacks == 2; }, 300));
    EXPECT_TRUE(wait.IsCompleted());
    // Both effects are idle by now, so a third fly-up must take one of them and the pool stays at
    // 2.
    ASSERT_TRUE(Show(Request(CurrencyType::TicketsMinor, 1, 0)));
    EXPECT_EQ(2u, manager->Pool().size()) << "an idle effect is reused";
}

TEST_F(FlyUpParticleManagerTest, NothingToFlyEndsAtTheSafetyTimeoutAndKeepsWidgetsFrozenWhenAsked) {
    Start();
    auto widget = Widget(CurrencyType::PlayMoneyCoins);
    // With an amount of 0 the request is accepted but no icon ever lands, so only the timeout can
    // end it.
    auto request = Request(CurrencyType::PlayMoneyCoins, 0, 0);
    request->EnableCurrencyUpdateOnComplete = false;
    ASSERT_TRUE(Show(request));
    // The end is due at 0.5 + 2 = 2.5 s. The test looks at 2.4 s and again at 2.6 s, just before
    // and just after.
    AdvanceSeconds(2.4);
    RunFrames(1);
    EXPECT_EQ(0, callbacks) << "start delay 0.5 s, then the 2 s timeout";
    AdvanceSeconds(0.2);
    RunFrames(1);
    EXPECT_EQ(1, callbacks);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "Particles Hit Timeout"));
    // The completion ran, but with EnableCurrencyUpdateOnComplete off the widgets are not
    // released; that is left to whoever made the request.
    EXPECT_TRUE(fired["unfreeze"].empty());
}

TEST_F(FlyUpParticleManagerTest, AZeroStartDelayFliesAtOnce) {
    Start();
    Widget(CurrencyType::TicketsMajor);
    auto request = Request(CurrencyType::TicketsMajor, 2, 0);
    request->StartDelay = 0.0f;
    request->Duration = 0.3f;
    ASSERT_TRUE(Show(request));
    RunFrames(2);
    // Without a start delay two frames are enough for both icons to be on their way to the target.
    EXPECT_EQ(2, manager->Pool()[0]->CapturedCount());
    // The second icon is due at 0.3 + 0.1 = 0.4 s, so 0.45 s covers both landings.
    AdvanceSeconds(0.45);
    RunFrames(1);
    EXPECT_EQ(1, callbacks) << "0.3 s for the first icon, 0.1 s more for the second";
    // The sound follows the currency: tickets use this one, while the coins of the first test use
    // SFX_Coin.
    EXPECT_EQ(AudioTypeId::SFX_Ticket, manager->Pool()[0]->AudioType());
}

TEST_F(FlyUpParticleManagerTest, StartUpFailsWithoutCanvasOrTemplate) {
    templateAvailable = false;
    Start();
    ASSERT_EQ(1u, fired["failed"].size());
    EXPECT_EQ(560050, Extensions::GetNextArgAndDispose<int>(fired["failed"][0]));
    // Start replaces the pointer, and TearDown would then reach only the second manager, so the
    // first is disposed of here.
    manager->Dispose();
    // Has to be emptied before the second Start: its wait ends as soon as this list holds
    // anything, and the count below would be 2.
    fired["failed"].clear();
    Platform::DestroyImmediate(*canvasObject);
    canvasObject.reset();
    Start();
    ASSERT_EQ(1u, fired["failed"].size());
    // The template is still unavailable at this point, yet the canvas failure is the one reported,
    // so the canvas is checked first.
    EXPECT_EQ(560010, Extensions::GetNextArgAndDispose<int>(fired["failed"][0]));
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ParticleCanvasTransform is null"));
}

} // namespace
