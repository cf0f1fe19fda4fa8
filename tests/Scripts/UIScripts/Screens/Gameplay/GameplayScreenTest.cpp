/*
 * Exercises the gameplay screen with its tutorial and full-test variants, the pause popup, the
 * tooltips and the wind and earthquake views. Events go in over the bus or as taps, and results
 * are read from the screen's objects or from the triggers recorded in fired. Values the screen
 * asks for, such as usage and levelEditor, are set before the step that makes it ask. Many tests
 * run two frames after opening, since readiness is reported only then, and advance time before
 * checking how an animation or wait ends.
 */
#include "Scripts/UIScripts/Screens/Gameplay/GameplayScreen.h"
#include "GameplayScreenFixture.h"

namespace GameplayScreenTests {

TEST_F(GameplayScreenTest, TheScreenReportsReadyTwoFramesAfterItsSetUpAndShowsTheLevel) {
    auto screen = Open(Dto(7, 90.0f));
    ASSERT_TRUE(screen);
    EXPECT_EQ("Level 7", screen->LevelText()->text());
    EXPECT_TRUE(screen->TopbarDefaultContainer()->activeSelf());
    EXPECT_FALSE(screen->TopbarProgressContainer()->activeSelf());
    // The 90 seconds passed to Dto are shown as minutes and seconds: 1 minute and 30 seconds.
    EXPECT_EQ("1:30", screen->TimerText()->text());
    EXPECT_FALSE(screen->Stage02Dot()->activeSelf());
    EXPECT_FALSE(screen->ReplayButton()->gameObject().activeSelf()) << "retry is limited to the puzzle";
    // Readiness is not reported within Open itself: the count is still 0 here and reaches 1 once
    // two frames have run.
    EXPECT_EQ(0, initialized);
    RunFrames(2);
    EXPECT_EQ(1, initialized);
    EXPECT_NE(nullptr, screen->Shake());
}

TEST_F(GameplayScreenTest, AScreenHandedAnotherDTOLogsAndNeverReportsReady) {
    auto root = Platform::Templates::Instantiate(GameplayScreen::TemplateKey);
    ASSERT_TRUE(root);
    objects.push_back(root);
    root->SetActive(true);
    // The argument is a plain ScreenBaseDTO, not the gameplay DTO the screen needs. Initialize
    // logs the failure instead of letting it escape to the caller. Running four frames, twice the
    // usual wait, shows that the ready report is absent and not just late.
    root->GetComponent<GameplayScreen>()->Initialize(
        Platform::Args::Of(std::make_shared<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>()));
    RunFrames(4);
    EXPECT_EQ(0, initialized);
    EXPECT_TRUE(
        Log().Contains(Platform::LogType::Error, "GameplayScreen initialization failed. Exception: "));
}

TEST_F(GameplayScreenTest, TheTopBarShowsProgressTowardsATargetOfOneOrMore) {
    struct Case {
        int target;
        bool progress;
    };
    // The cases lie on both sides of the limit: 1 is the smallest target that shows progress,
    // while 0 and -1 fall back to the level text. Exactly one of the two containers is active each
    // time. With Dto(2) and target 3 the text is 2/3 and the bar is filled to two thirds.
    for (const auto& c : {Case{3, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        auto dto = Dto(2);
        dto->ProgressTarget = c.target;
        auto screen = Open(dto);
        ASSERT_TRUE(screen);
        EXPECT_EQ(c.progress, screen->TopbarProgressContainer()->activeSelf()) << c.target;
        EXPECT_EQ(!c.progress, screen->TopbarDefaultContainer()->activeSelf()) << c.target;
        if (c.target == 3) {
            EXPECT_EQ("2/3", screen->TopbarProgressText()->text());
            EXPECT_FLOAT_EQ(2.0f / 3.0f, screen->TopbarProgressFill()->fillAmount());
        }
        if (!c.progress) {
            EXPECT_EQ("Level 2", screen->LevelText()->text());
        }
    }
}

TEST_F(GameplayScreenTest, TheTimerRoundsUpShakesOnceAtThirtyAndPulsesEachFinalSecond) {
    auto screen = Open(Dto(1, 75.5f));
    ASSERT_TRUE(screen);
    // 75.5 rounds up to 76 seconds, which is 1:16.
    EXPECT_EQ("1:16", screen->TimerText()->text());

    // The event carries the new time first and the previous one second. 29.2 rounds up to 30, so
    // this is the step at which the shown time reaches 30 and the shake starts.
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 29.2f, 30.2f);
    EXPECT_EQ("0:30", screen->TimerText()->text());
    EXPECT_TRUE(screen->Final30Shake());
    EXPECT_EQ(1, Count(CoreEvents::Haptic::Trigger_HapticConstantFeedback));
    // 29.05 also rounds up to 30, so the timer still shows the second that started the shake. The
    // haptic count must stay at 1.
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 29.05f, 29.2f);
    EXPECT_EQ(1, Count(CoreEvents::Haptic::Trigger_HapticConstantFeedback)) << "the shake runs once";

    // The first countdown step records 10 whatever second shows: 7 s pulses now and again at 6.
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 7.0f, 8.0f);
    EXPECT_EQ(1, Count(CoreEvents::Haptic::Trigger_HapticFeedback));
    EXPECT_EQ(10, screen->PrevTime());
    // 6.9 still rounds up to 7, but PrevTime holds 10, so it counts as a new second and pulses.
    // After that 7 is the known second: 6.5 rounds to 7 and adds nothing, and 5.9 rounds to 6 and
    // gives the third pulse.
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 6.9f, 7.0f);
    EXPECT_EQ(2, Count(CoreEvents::Haptic::Trigger_HapticFeedback));
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 6.5f, 6.9f);
    EXPECT_EQ(2, Count(CoreEvents::Haptic::Trigger_HapticFeedback)) << "still the second of 7";
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 5.9f, 6.5f);
    EXPECT_EQ(3, Count(CoreEvents::Haptic::Trigger_HapticFeedback));
    EXPECT_EQ("0:06", screen->TimerText()->text());
    // Pulses end at rest: the timer does not grow from one second to the next.
    RunFrames(60);
    // Enough time for the last pulse to finish. A pulse that started from an already enlarged
    // scale would leave the timer above 1 here.
    AdvanceSeconds(1.0);
    RunFrames(2);
    EXPECT_NEAR(1.0f, screen->TimerText()->transform().localScale().x, 1e-4f);
}

TEST_F(GameplayScreenTest, ADisabledTimerInTravelPlayChangesNothing) {
    // Travel play and the "Disabled" test value are both answered before Open, because the timer's
    // container is already expected to be hidden when Open returns.
    Answer(ZiBPlatformEvents::Game::Request_GetisTravelGameplay, [] { return Platform::Value(true); });
    Answer(CoreEvents::ABTest::Request_FindABValue, [] { return Platform::Value(std::string("Disabled")); });
    auto screen = Open(Dto(1, 40.0f));
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->TimerContainer()->activeSelf());
    const auto shown = screen->TimerText()->text();
    // With a running timer these two times would have effects: 29.5 rounds up to 30, where the
    // shake starts, and 5.0 lies in the pulsing countdown. Here the text must stay as it was on
    // opening and neither haptic may fire.
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 29.5f, 30.5f);
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 5.0f, 6.0f);
    EXPECT_EQ(shown, screen->TimerText()->text());
    EXPECT_EQ(0, Count(CoreEvents::Haptic::Trigger_HapticFeedback));
    EXPECT_EQ(0, Count(CoreEvents::Haptic::Trigger_HapticConstantFeedback));
}

TEST_F(GameplayScreenTest, TheHammerButtonOpensThePurchasePopupWithTheUsageAndANewCorrelationId) {
    usage = 2;
    auto dto = Dto(12);
    dto->PuzzleIndex = 1;
    auto screen = Open(dto);
    ASSERT_TRUE(screen);
    RunFrames(2);
    auto tapped = Tap(screen->HammerButton()->gameObject());
    ASSERT_TRUE(tapped);
    // Tap returns the object that took the touch. Comparing it with the button proves that nothing
    // lying over the button caught the tap.
    EXPECT_EQ(&screen->HammerButton()->gameObject(), tapped.get());
    ASSERT_EQ(1, Count(CoreEvents::UI::Trigger_PushPopup));
    EXPECT_EQ(0, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart)) << "the popup starts it once paid";
    // The push, not the button's own sound and haptic after it.
    const auto& push = *std::find_if(fired.rbegin(), fired.rend(), [](const Fired& f) {
        return f.key == CoreEvents::UI::Trigger_PushPopup.Text();
    });
    // The popup's name is the first argument and its DTO the second. Reading the name moves the
    // cursor on, so the two reads cannot change places.
    EXPECT_EQ("BoosterPurchasePopup", Extensions::GetNextArg<std::string>(push.args));
    auto popup = std::dynamic_pointer_cast<BoosterPurchasePopupDTO>(
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(
            push.args));
    ASSERT_TRUE(popup);
    EXPECT_EQ(PowerupType::Hammer, popup->PowerupType);
    EXPECT_EQ(12, popup->LevelID);
    EXPECT_EQ(1, popup->PuzzleIndex);
    EXPECT_EQ(2, popup->AmountUsedThisPuzzle);
    // The popup receives the start event as text, so that it can trigger the booster itself after
    // payment. The correlation id is checked only by its length, as its content is not known in
    // advance.
    EXPECT_EQ("ZibGameplayEvents.Boosters.Trigger_HammerStart", popup->PurchaseEvent);
    EXPECT_EQ(36u, popup->CorrelationID.size());
}

TEST_F(GameplayScreenTest, InTheLevelEditorABoosterButtonStartsItsBoosterWithoutAPopup) {
    levelEditor = true;
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    // Calls the handler directly instead of tapping. No button sound or haptic follows, so
    // fired.back() below is the booster's start event. The event is passed by its text, and Count
    // still finds it under the matching key.
    screen->OnBoosterButtonPressed(PowerupType::Hammer, "ZibGameplayEvents.Boosters.Trigger_HammerStart");
    EXPECT_EQ(1, Count(ZibGameplayEvents::Boosters::Trigger_HammerStart));
    EXPECT_EQ(0, Count(CoreEvents::UI::Trigger_PushPopup));
    const auto& start = fired.back();
    // Null arguments and an empty list both count as "no id".
    EXPECT_TRUE(!start.args || start.args->Length() == 0) << "no correlation id in the editor";
}

TEST_F(GameplayScreenTest, BoosterEventsSwitchTheButtonsAndTheHammerOverlay) {
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->UndoButton()->interactable());
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoEnabledChanged, false);
    EXPECT_FALSE(screen->UndoButton()->interactable());
    // While the hammer is in use its overlay is up and the other boosters are locked as well, so
    // Remove Screw is checked along with the hammer's own button.
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerStart, std::string("id"));
    EXPECT_TRUE(screen->HammerOverlay()->activeSelf());
    EXPECT_FALSE(screen->HammerButton()->interactable());
    EXPECT_FALSE(screen->RemoveScrewButton()->interactable());
    Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd);
    EXPECT_FALSE(screen->HammerOverlay()->activeSelf());
    EXPECT_TRUE(screen->HammerButton()->interactable());
    // The false sent earlier for undo is not remembered. When the hammer ends, the button's state
    // is asked for anew, so undo comes back although no event enabled it.
    EXPECT_TRUE(screen->UndoButton()->interactable()) << "enabled again as the manager answers";
}

// Every use is bought, so each booster button shows what its next use costs: the configuration's price for
// this puzzle's usage count, moving on as uses are counted and at each resume; no configuration, no badge.
TEST_F(GameplayScreenTest, EachBoosterButtonShowsThePriceOfItsNextUse) {
    std::map<PowerupType, std::shared_ptr<ZiBPlatform::Managers::PowerupConfigDTO>> configs;
    const auto make = [&](PowerupType type, std::vector<Platform::Decimal> costs, int cost) {
        auto config = std::make_shared<ZiBPlatform::Managers::PowerupConfigDTO>();
        config->CurrencyType = VIDazedize::Managers::Currencies::CurrencyType::PlayMoneyCoins;
        config->Cost = Platform::Decimal(cost);
        config->IncrementalCosts = costs;
        configs[type] = config;
    };
    // Undo has no incremental costs, so its plain cost of 15 is shown. Hammer has both, and the
    // list wins: its cost of 99 must never appear on the badge.
    make(PowerupType::Undo, {}, 15);
    make(PowerupType::Hammer, {Platform::Decimal(10), Platform::Decimal(20), Platform::Decimal(40)}, 99);
    // No configuration for Remove Screw.
    Bus().SetRequestListener(ZiBPlatformEvents::Powerups::Request_PowerupData,
                             RequestHandler([&configs](const Platform::ArgsPtr& args) {
                                 // This handler needs the request's argument, as the answer
                                 // depends on which powerup is asked for. A type without a
                                 // configuration gets an empty value, which the screen has to take
                                 // as "no price".
                                 const auto type = Extensions::GetNextArgAndDispose<PowerupType>(args);
                                 const auto found = configs.find(type);
                                 return found == configs.end() ? Platform::Value()
                                                               : Platform::Value(found->second);
                             }));
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    // The badge is the parent of the price text, so visibility is judged on the parent and through
    // the whole hierarchy. A missing text and a hidden badge both give "-".
    const auto shown = [&](PowerupType type) {
        auto text = screen->BoosterPriceText(type);
        return text && text->gameObject().transform().parent()->gameObject().activeInHierarchy()
                   ? text->text()
                   : std::string("-");
    };
    EXPECT_EQ("15", shown(PowerupType::Undo)) << "a single price";
    EXPECT_EQ("10", shown(PowerupType::Hammer)) << "the first of the rising prices";
    EXPECT_EQ("-", shown(PowerupType::RemoveScrew)) << "no configuration, no badge";

    struct Case {
        int usage;
        std::function<void()> event;
        const char* hammer;
    };
    // The prices follow the usage count as an index: 1 gives 20 and 2 gives 40. A count of 5 is
    // past the end of the three prices, so the last one, 40, stays. With 0 it returns to 10, and
    // there an undo event refreshes the hammer's badge too.
    const Case cases[] = {
        {1, [] { Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnabledChanged, true); }, "20"},
        {2, [] { Bus().Trigger(ZibGameplayEvents::Trigger_ResumeGame); }, "40"},
        {5, [] { Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_HammerEnd); }, "40"},
        {0, [] { Bus().Trigger(ZibGameplayEvents::Boosters::Trigger_UndoEnabledChanged, true); }, "10"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usage);
        // The count must change before the event is sent, because the event is what makes the
        // screen ask for it again.
        usage = c.usage;
        c.event();
        EXPECT_EQ(c.hammer, shown(PowerupType::Hammer));
        EXPECT_EQ("15", shown(PowerupType::Undo));
    }
}

TEST_F(GameplayScreenTest, ComboTiersFollowTheTargetsAndReuseTheirTexts) {
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    RunFrames(2);
    const std::vector<int> targets{2, 3, 4, 5};
    // Counts the texts of one tier that are showing now. Hidden ones stay in the list for later
    // use.
    auto active = [&](int tier) {
        int n = 0;
        for (const auto& text : screen->ComboTexts(tier)) {
            n += text->gameObject().activeSelf() ? 1 : 0;
        }
        return n;
    };
    screen->ComboMessaging(2, 0.0f, 0.0f, targets);
    EXPECT_EQ(1, active(2));
    EXPECT_TRUE(screen->Shake()->IsShaking());
    // The shake grows with the tier: 0.2 seconds for a combo of 2 and 0.5 for a combo of 5.
    EXPECT_FLOAT_EQ(0.2f, screen->Shake()->duration());
    screen->ComboMessaging(5, 0.0f, 0.0f, targets);
    EXPECT_EQ(1, active(5));
    EXPECT_FLOAT_EQ(0.5f, screen->Shake()->duration());
    // The earlier combos fired haptics of their own, so the count is taken here and compared, not
    // expected to be zero. 6 is not among the targets and must add none.
    const int haptics = Count(CoreEvents::Haptic::Trigger_HapticFeedback);
    screen->ComboMessaging(6, 0.0f, 0.0f, targets);
    EXPECT_EQ(haptics, Count(CoreEvents::Haptic::Trigger_HapticFeedback)) << "6 is no tier";
    // More combos than texts: the first text is reused, none is made.
    for (int i = 0; i < 5; ++i) {
        // No time passes between these calls, so no text has been hidden again and the tier runs
        // out of free ones. Every text is then active, and the number showing equals the size of
        // the list.
        screen->ComboMessaging(3, 0.0f, 0.0f, targets);
    }
    EXPECT_EQ(screen->ComboTexts(3).size(), static_cast<std::size_t>(active(3)));
    // Each text ends hidden.
    AdvanceSeconds(3.0);
    RunFrames(5);
    EXPECT_EQ(0, active(2) + active(3) + active(5));
    EXPECT_FALSE(screen->Shake()->IsShaking());
}

TEST_F(GameplayScreenTest, AddedTimeAnimatesAndTheWaitEndsWithIt) {
    auto screen = Open(Dto(1, 20.0f));
    ASSERT_TRUE(screen);
    RunFrames(2);
    // Brings the timer into its final seconds first, so that PrevTime holds 10. Only then does the
    // later -1 show that added time resets the countdown.
    Bus().Trigger(ZibGameplayEvents::Trigger_BoardTimeChanged, 5.0f, 6.0f);
    ASSERT_EQ(10, screen->PrevTime());
    // The requester gets a task to wait on, and it must stay open while the added time is being
    // shown. The overlay, by contrast, is up as soon as the request has been made.
    auto wait = Bus().AsyncRequestNoParam(ZibGameplayEvents::Boosters::Request_DisplayAdditionalTime,
                                          Platform::Args::Of(30.0f));
    EXPECT_TRUE(screen->TimeAddedOverlay()->activeSelf());
    EXPECT_EQ("+30", screen->TimeAddedText()->text());
    EXPECT_EQ(-1, screen->PrevTime());
    EXPECT_FALSE(wait.IsCompleted());
    // The limit makes a wait that never completes fail here instead of looping for ever.
    ASSERT_TRUE(RunUntil([&] { return wait.IsCompleted(); }, 600));
    AdvanceSeconds(0.5);
    RunFrames(3);
    EXPECT_FALSE(screen->TimeAddedOverlay()->activeSelf());
}

TEST_F(GameplayScreenTest, ThePauseButtonAsksForThePausePopup) {
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    RunFrames(2);
    ASSERT_TRUE(Tap(screen->PauseButton()->gameObject()));
    EXPECT_EQ(1, Count(ZiBPlatformEvents::GameActions::Trigger_OpenGamePause));
}

TEST_F(GameplayScreenTest, ThePausePopupRetriesResumesAndQuitsByItsButtons) {
    // The popup is built from its own template, without a gameplay screen. It goes into objects
    // like the other roots made by hand.
    auto root = Platform::Templates::Instantiate(GameplayPausePopup::TemplateKey);
    ASSERT_TRUE(root);
    objects.push_back(root);
    root->SetActive(true);
    auto popup = root->GetComponent<GameplayPausePopup>();
    EXPECT_FALSE(popup->AutoDestroy) << "kept for the next pause";
    EXPECT_TRUE(popup->MainMenuButton()->gameObject().activeSelf());
    // Initialize is run before each press because one popup object serves several pauses. It has
    // to accept null, as the pause needs no data.
    popup->Initialize(nullptr);
    ASSERT_TRUE(Tap(popup->RetryButton()->gameObject()));
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_RetryPuzzle));
    // A retry must not also resume the running game; the resume belongs to the close button.
    EXPECT_EQ(0, Count(ZibGameplayEvents::Trigger_ResumeGame));

    // The same button now retries the whole game. The setting is changed on a living popup, so it
    // must take effect without building a new one.
    settings->RetryLimitedToPuzzle = false;
    popup->Initialize(nullptr);
    ASSERT_TRUE(Tap(popup->RetryButton()->gameObject()));
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_RetryGame));

    popup->Initialize(nullptr);
    ASSERT_TRUE(Tap(popup->CloseBtn()->gameObject()));
    EXPECT_EQ(1, Count(ZibGameplayEvents::Trigger_ResumeGame));

    // In the level editor there is no main menu.
    levelEditor = true;
    // The main menu button is shown or hidden when the popup is enabled. Changing levelEditor
    // alone would not reach it, so the root is switched off and on again.
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_FALSE(popup->MainMenuButton()->gameObject().activeSelf());
}

TEST_F(GameplayScreenTest, TheTutorialScreenWalksItsStepsWithTheirAnalytics) {
    Record(CoreEvents::Analytics::Trigger_AnalyticEvent);
    auto screen = Open<GameplayScreenFTUE>(Dto(1), GameplayScreenFTUE::TemplateKey);
    ASSERT_TRUE(screen);
    // Must be an assertion, since steps 0 and 1 are indexed right after it.
    ASSERT_GE(screen->Steps().size(), 2u);
    EXPECT_TRUE(screen->Steps()[0]->activeSelf());
    EXPECT_FALSE(screen->Steps()[1]->activeSelf());
    RunFrames(2);
    EXPECT_EQ(1, initialized);

    // Collects the names of the analytics events recorded so far. Reading a name moves the cursor
    // in the arguments, so it is released afterwards and the list can be built again from the same
    // records.
    auto names = [this] {
        std::vector<std::string> out;
        for (const auto& f : fired) {
            if (f.key == CoreEvents::Analytics::Trigger_AnalyticEvent.Text()) {
                out.push_back(Extensions::GetNextArg<std::string>(f.args));
                f.args->ReleaseCursor();
            }
        }
        return out;
    };
    Bus().Trigger(ZibGameplayEvents::Trigger_AfterScrewPlaced, nullptr);
    EXPECT_EQ(0, screen->CurrentStepIndex()) << "a placement before a press moves no step";
    // Drops the events from opening the screen, so names() reports only what the next trigger
    // causes.
    fired.clear();
    // A null pointer of the screw type: the event arrives with its usual argument type but without
    // a screw. It must neither advance the step nor log anything.
    Bus().Trigger(ZibGameplayEvents::Trigger_ActiveScrewChanged,
                  std::shared_ptr<ZiBPlatform::Gameplay::Screw>());
    EXPECT_TRUE(names().empty()) << "no screw, no step";
    EXPECT_EQ(0, screen->CurrentStepIndex());
}

TEST_F(GameplayScreenTest, TheWindViewTurnsAndMovesWithTheWindAndIgnoresARepeatedDirection) {
    using Effect = ZiBPlatform::Gameplay::EnvironmentalEffect::EffectNames;
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    auto wind =
        screen->gameObject().GetComponentInChildren<ZiBPlatform::UI::Screens::WindEnvEffectView>(true);
    ASSERT_TRUE(wind);
    // Both views listen to the same event, so each has to check which effect is meant. An
    // earthquake must leave the wind view inactive.
    Bus().Trigger(ZibGameplayEvents::Trigger_EnviromentEffectActive, Effect::Earthquake, true);
    EXPECT_FALSE(wind->EffectIsActive()) << "another effect's news";
    Bus().Trigger(ZibGameplayEvents::Trigger_EnviromentEffectActive, Effect::Wind, true);
    ASSERT_TRUE(wind->EffectIsActive());
    EXPECT_TRUE(wind->_windEffectGroup->gameObject().activeSelf());
    // Euler angles may be read back as 0 to 360, so this maps them to -180 to 180. For example,
    // 315 + 540 = 855, which leaves 135 after division by 360, and 135 - 180 = -45.
    auto angle = [&] {
        const float z = wind->_windEffectGroup->transform().localEulerAngles().z;
        return std::fmod(z + 540.0f, 360.0f) - 180.0f;
    };
    struct Case {
        Platform::Vector2 direction;
        float angle;
        float x;
    };
    // The two directions mirror each other in angle and in position. The second case starts from
    // where the first ended, so it also covers a change of direction.
    for (const auto& c : {Case{{1.0f, 0.0f}, 45.0f, -1200.0f}, Case{{-1.0f, 0.0f}, -45.0f, 1200.0f}}) {
        Bus().Trigger(ZibGameplayEvents::Trigger_WindChangedDirection, c.direction);
        AdvanceSeconds(0.5);
        EXPECT_NEAR(c.angle, angle(), 0.01f) << c.direction.x;
        EXPECT_NEAR(c.x, wind->_windEffectGroup->anchoredPosition().x, 0.01f) << c.direction.x;
        EXPECT_NEAR(0.0f, wind->_windEffectFlash->color().a, 1e-4f) << "the flashes end dark";
    }
    // The same direction again: nothing moves and nothing flashes.
    wind->_windEffectGroup->SetAnchoredPosition({5.0f, 0.0f});
    Bus().Trigger(ZibGameplayEvents::Trigger_WindChangedDirection, Platform::Vector2{-1.0f, 0.0f});
    EXPECT_FALSE(Platform::Tweens::IsTweening(&wind->transform()));
    AdvanceSeconds(0.5);
    EXPECT_FLOAT_EQ(5.0f, wind->_windEffectGroup->anchoredPosition().x);
}

TEST_F(GameplayScreenTest, TheEarthquakeViewShowsBouldersForTwoGameSecondsAndASecondStrikeRestartsNothing) {
    using ZiBPlatform::UI::Screens::EarthquakeEnvEffectView;
    bool earthquake = true;
    // Captures the flag by reference, so setting it to false below changes the answer for the next
    // time the view is enabled.
    Answer(ZibGameplayEvents::Request_EnviromentEffectActive, [&] { return Platform::Value(earthquake); });
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    auto view = screen->gameObject().GetComponentInChildren<EarthquakeEnvEffectView>(true);
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->_earthquakeEffectGroup && view->_earthquakeIcon);
    auto shown = [&] { return view->_earthquakeEffectGroup->activeSelf(); };
    // Enabled again on a board without an earthquake: the icon goes, the group stays hidden.
    EXPECT_FALSE(shown());
    EXPECT_TRUE(view->_earthquakeIcon->activeSelf());
    earthquake = false;
    view->gameObject().SetActive(false);
    view->gameObject().SetActive(true);
    EXPECT_FALSE(view->_earthquakeIcon->activeSelf());
    EXPECT_FALSE(shown());

    // The wait counts game time: at half speed the boulders stay for four real seconds.
    Platform::Time::SetTimeScale(0.5f);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_BoulderFX);
    EXPECT_TRUE(shown());
    // At half speed 3.5 real seconds are 1.75 game seconds, so the boulders are still up. Another
    // 0.6 makes 4.1 real and 2.05 game seconds, just past the limit of two.
    AdvanceSeconds(3.5);
    EXPECT_TRUE(shown()) << "hidden before two game seconds";
    AdvanceSeconds(0.6);
    EXPECT_FALSE(shown());
    // From here game time and real time run alike again, and the waits below can be counted in
    // plain seconds.
    Platform::Time::SetTimeScale(1.0f);

    // A second strike 1 s into the first: the first wait still hides the group 2 s after it began, and the
    // second hides it again 2 s after its own start.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_BoulderFX);
    AdvanceSeconds(1.0);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_BoulderFX);
    EXPECT_TRUE(shown());
    // Now 2.1 seconds after the first strike but only 1.1 after the second. The group is hidden,
    // so the second strike did not extend the first wait.
    AdvanceSeconds(1.1);
    EXPECT_FALSE(shown()) << "the first wait ends on its own time";
    // Shown again by hand, as the first wait has already hidden the group and the second wait's
    // own effect could not be seen otherwise.
    view->_earthquakeEffectGroup->SetActive(true);
    AdvanceSeconds(1.0);
    EXPECT_FALSE(shown()) << "the second wait hides it again";

    // The view destroyed during a wait: the wait is given up and the group stays shown.
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_BoulderFX);
    // The group is kept in its own pointer because it is still checked after the view is gone. The
    // test then drops its reference to the view, and 2.5 seconds run past the end of the abandoned
    // wait.
    auto group = view->_earthquakeEffectGroup;
    Platform::Destroy(*view);
    view.reset();
    AdvanceSeconds(2.5);
    EXPECT_TRUE(group->activeSelf());
}

TEST_F(GameplayScreenTest, TheScrewTooltipOpensTheRemoveScrewPurchaseAndAPopupHidesIt) {
    Record(CoreEvents::Analytics::Trigger_AnalyticEvent);
    auto screen = Open(Dto(6));
    ASSERT_TRUE(screen);
    RunFrames(2);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ShowScrewPowerupTooltip);
    ASSERT_TRUE(screen->ScrewPowerupTooltip()->gameObject().activeSelf());
    // Showing the tooltip is logged once, before the player has done anything with it.
    EXPECT_EQ(1, Count(CoreEvents::Analytics::Trigger_AnalyticEvent));
    ASSERT_TRUE(Tap(screen->ScrewPowerupTooltip()->_maskBtn->gameObject()));
    ASSERT_EQ(1, Count(CoreEvents::UI::Trigger_PushPopup));
    auto popup = std::dynamic_pointer_cast<BoosterPurchasePopupDTO>(
        Extensions::GetNextArgAndDispose<std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(
            [&] {
                // Reads past the popup's name, so that the outer call takes the DTO as the next
                // argument of the same list. The assertion on the count above ensures that a push
                // is found.
                for (const auto& f : fired) {
                    if (f.key == CoreEvents::UI::Trigger_PushPopup.Text()) {
                        Extensions::GetNextArg<std::string>(f.args);
                        return f.args;
                    }
                }
                return Platform::ArgsPtr();
            }()));
    ASSERT_TRUE(popup);
    EXPECT_EQ(PowerupType::RemoveScrew, popup->PowerupType);
    // The test sends the focus event itself. The tooltip must give way when a popup comes to the
    // front, or it would stay active beneath it.
    Bus().Trigger(CoreEvents::UI::Trigger_OnPopupGainFocus, std::string("BoosterPurchasePopup"));
    EXPECT_FALSE(screen->ScrewPowerupTooltip()->gameObject().activeSelf());
}

TEST_F(GameplayScreenTest, TheAdTooltipIgnoresTouchesInItsFirstSecondAndThenResumesThePlay) {
    DatesFollowTheLoop();
    Record(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip);
    Record(ZiBPlatformEvents::Game::Trigger_HideAdTooltip);
    auto screen = Open(Dto());
    ASSERT_TRUE(screen);
    RunFrames(2);
    // The tooltip appears only while the remove-ads button is visible, so this has to hold before
    // the event is sent. The last part of the test takes the button away.
    ASSERT_TRUE(screen->NoAdsButton()->gameObject().activeInHierarchy());
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ShowAdTooltip);
    ASSERT_TRUE(screen->AdTooltipContainer()->activeSelf());
    // Press and release each get a frame of their own, so the loop sees the touch begin and end.
    auto touch = [this] {
        Platform::Touchscreen::Press({10.0f, 10.0f});
        RunFrames(1);
        Platform::Touchscreen::Release();
        RunFrames(1);
    };
    // Only a couple of frames after the tooltip opened, so well inside the first second in which
    // touches are ignored.
    touch();
    EXPECT_TRUE(screen->AdTooltipContainer()->activeSelf()) << "too early";
    AdvanceSeconds(1.2);
    touch();
    EXPECT_FALSE(screen->AdTooltipContainer()->activeSelf());
    // A total of two proves that the early touch fired neither event. The order counts as well:
    // the play resumes first, then the tooltip is reported hidden.
    ASSERT_EQ(2u, fired.size());
    EXPECT_EQ(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip.Text(), fired[0].key);
    EXPECT_EQ(ZiBPlatformEvents::Game::Trigger_HideAdTooltip.Text(), fired[1].key);

    // Without the remove-ads button the play resumes at once.
    fired.clear();
    screen->NoAdsButton()->gameObject().SetActive(false);
    Bus().Trigger(ZiBPlatformEvents::Game::Trigger_ShowAdTooltip);
    EXPECT_FALSE(screen->AdTooltipContainer()->activeSelf());
    EXPECT_EQ(1, Count(ZibGameplayEvents::Trigger_ResumeGameAfterAdTooltip));
}

TEST_F(GameplayScreenTest, TheFullTestScreenWithoutAScalerStillReportsReadyAndItsPauseQuits) {
    // This screen's template is registered by the test itself, which is why the last line
    // unregisters it.
    ZiBPlatform::UI::Screens::FullTestGameplayScreen::RegisterTemplate();
    auto root =
        Platform::Templates::Instantiate(ZiBPlatform::UI::Screens::FullTestGameplayScreen::TemplateKey);
    ASSERT_TRUE(root);
    objects.push_back(root);
    root->SetActive(true);
    auto screen = root->GetComponent<ZiBPlatform::UI::Screens::FullTestGameplayScreen>();
    auto dto = std::make_shared<ZiBPlatform::UI::Screens::FullTestGameplayScreenDTO>();
    dto->LevelIndex = 31;
    dto->PuzzleIndex = 1;
    // This DTO gets its own counter for the ready callback, and the second half of the test
    // compares against it.
    int ready = 0;
    dto->OnInitialized = [&ready] { ++ready; };
    // The DTO is passed as a pointer to its base type, the same type the failing call below uses.
    // What differs there is only the object behind it.
    screen->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>(dto)));
    EXPECT_EQ("Level 31", screen->LevelText()->text());
    EXPECT_TRUE(screen->Stage02Dot()->activeSelf());
    EXPECT_TRUE(screen->AutoDestroy);
    RunFrames(2);
    EXPECT_EQ(1, ready);
    ASSERT_TRUE(Tap(screen->PauseButton()->gameObject()));
    // The pause button ends the game directly on this screen, where the normal gameplay screen
    // asks for the pause menu.
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_GameQuit));

    // Handed another DTO it logs and never reports ready.
    screen->Initialize(
        Platform::Args::Of(std::make_shared<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>()));
    RunFrames(3);
    // Still 1 from the first, successful set-up: the failed one is logged and adds no ready
    // report.
    EXPECT_EQ(1, ready);
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "FullTestGameplayScreen Initialize exception: "));
    Platform::Templates::Unregister(ZiBPlatform::UI::Screens::FullTestGameplayScreen::TemplateKey);
}

} // namespace GameplayScreenTests
