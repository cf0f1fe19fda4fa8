/*
 * Runs the level-complete popup frame by frame and judges it by what shows on screen and which
 * events were recorded. A test sets the fixture's state first (streak, target, awarded stamps,
 * theme, replay), because Show builds the popup from it; then it lets the intro pass, presses the
 * button and counts Trigger_LevelEndedPopupClosed. That count is the common thread: whichever
 * panel has something to claim, one show must end the level once. The popup instance and the
 * recorded events both outlive a show, so a test with several shows either clears the events or
 * expects running totals.
 */
#include "Scripts/UIScripts/Popups/LevelComplete/LevelCompletePopup.h"
#include "LevelCompletePopupFixture.h"

namespace LevelCompletePopupTests {

// Seconds are cut, not rounded, so 59.99 stays 00:59 instead of turning into 01:00. Minutes never
// roll over into hours: 6005 s is 100 × 60 + 5 and reads 100:05, so the minutes field may grow
// past two digits.
TEST(LevelCompletePopupTimeText, MinutesAndTruncatedSeconds) {
    const std::vector<std::pair<float, std::string>> cases = {
        {75.6f, "It took you 01:15 to complete!"},   {59.99f, "It took you 00:59 to complete!"},
        {3600.0f, "It took you 60:00 to complete!"}, {6005.0f, "It took you 100:05 to complete!"},
        {0.0f, "It took you 00:00 to complete!"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(text, LevelCompletePopup::TimeText(seconds)) << seconds;
    }
}

// x is measured from the middle of a bar 600 wide, so the value is x / 600 + 0.5: 150 gives 0.25 +
// 0.5 = 0.75. Outside the bar it is clamped: 420 would give 1.2 and becomes 1, -500 would give
// -0.33 and becomes 0.
TEST(LCPassportStampsBar, PlacesMapAcrossTheBarClamped) {
    const std::vector<std::pair<float, float>> cases = {{-300.0f, 0.0f}, {0.0f, 0.5f},   {150.0f, 0.75f},
                                                        {300.0f, 1.0f},  {420.0f, 1.0f}, {-500.0f, 0.0f}};
    for (const auto& [x, value] : cases) {
        EXPECT_FLOAT_EQ(value, LCPassportStamps::BarValueAt(x, 600.0f)) << x;
    }
}

// The plain path, with neither chest nor prize due: the content stays hidden until the celebration
// is over, then one press ends the level without any claim.
TEST_F(LevelCompletePopupTest, NothingToClaimShowsAUsableContinueThatClosesOnceAndEndsTheLevel) {
    auto popup = Show();
    ASSERT_TRUE(popup);
    EXPECT_EQ("It took you 01:15 to complete!", popup->_timeToCompleteText->text());
    EXPECT_FALSE(popup->_popupCanvasGroup->gameObject().activeSelf()) << "hidden through the celebration";
    const auto sounds = Sounds();
    EXPECT_NE(sounds.end(), std::find(sounds.begin(), sounds.end(), AudioTypeId::SFX_WinCelebration))
        << "the win sound on showing";
    // The headline may be any of CongratsStrings, so the test asks for membership in the set
    // rather than for one fixed text.
    const std::set<std::string> headlines(LevelCompletePopup::CongratsStrings.begin(),
                                          LevelCompletePopup::CongratsStrings.end());
    EXPECT_TRUE(headlines.contains(popup->_congratsText->RenderedText()));
    AdvanceSeconds(1.0);
    EXPECT_TRUE(popup->_fireworks->activeSelf());
    EXPECT_TRUE(popup->_confettiRain->activeSelf());
    PastTheIntro();
    EXPECT_TRUE(popup->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_NEAR(1.0f, popup->_popupCanvasGroup->alpha(), 1e-4f);
    EXPECT_EQ("Continue", Label(*popup));
    EXPECT_TRUE(Usable(*popup));

    // Both presses come before a frame has run, so the second one must be refused by the popup's
    // own state and not by a button that was disabled a frame later.
    popup->PlayBtnPressed();
    popup->PlayBtnPressed();
    RunFrames(2);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    EXPECT_EQ(0, chestClaims);
    EXPECT_FALSE(popup->_fireworks->activeSelf());
}

// Presses the button itself instead of calling PlayBtnPressed, so the button's wiring is covered
// too. If the button and the handler both played the sound, the list would hold two entries.
TEST_F(LevelCompletePopupTest, ThePressOfTheCallToActionPlaysTheButtonSoundOnce) {
    auto popup = Show();
    ASSERT_TRUE(popup);
    PastTheIntro();
    ASSERT_TRUE(Usable(*popup));
    // Drops the win sound recorded while showing; the comparison below is with the whole list of
    // sounds.
    fired.clear();
    popup->_ctaButton->Press();
    RunFrames(2);
    EXPECT_EQ(std::vector<AudioTypeId>{AudioTypeId::SFX_ButtonPress}, Sounds());
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

// Follows a due chest from press to close. The press shows the balance header, the claim follows
// within 0.6 s, the lid opens and the fly-up is requested; the fly-up's completion event then
// starts a one-second wait, after which the popup cleans up the chest and ends the level.
TEST_F(LevelCompletePopupTest, ADueChestIsClaimedOnceFliesFromTheLidAndTheLevelEndsASecondAfterItLands) {
    streak = 5;
    auto popup = Show();
    PastTheIntro();
    AdvanceSeconds(0.5);
    auto& chest = *popup->_lcChest;
    EXPECT_TRUE(chest.CanClaimChest());
    EXPECT_EQ("5/5", chest._progressText->text());
    EXPECT_FLOAT_EQ(1.0f, chest._progressBar->Value()) << "the step just earned, 0.8 to 1";
    EXPECT_EQ(chest._greenGlowMat, chest._progressBar->ProgressFillImage()->material());
    EXPECT_TRUE(chest._chestReadyFX.front()->activeSelf());
    EXPECT_EQ("Claim", Label(*popup));

    popup->PlayBtnPressed();
    popup->PlayBtnPressed();
    // Checked with no frame run since the presses: the header appears within the first press
    // itself, and the second press does not ask for it again.
    EXPECT_EQ(1, Count(CoreEvents::UI::Trigger_ShowBalanceHeader));
    AdvanceSeconds(0.6);
    EXPECT_EQ(1, chestClaims);
    EXPECT_EQ(1, Count(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate));
    EXPECT_FALSE(chest._chestReadyFX.front()->activeSelf());
    EXPECT_EQ(nullptr, chest._progressBar->ProgressFillImage()->material());
    EXPECT_TRUE(chest._skipAnimationButton->gameObject().activeSelf());
    ASSERT_TRUE(RunUntil([this] { return !flyUps.empty(); }, 120)) << "the fly-up after the lid opens";
    EXPECT_EQ(chest._chestLidOpen, chest._chestLid->sprite());
    ASSERT_EQ(1u, flyUps.size());
    // The fly-up counts from the old balance: 500 plus the 250 reward ends at 750. Starting from
    // the balance after the claim would count the reward twice.
    EXPECT_EQ(Platform::Decimal(500), flyUps[0]->StartingCurrency) << "the balance before the claim";
    EXPECT_EQ(Platform::Decimal(250), flyUps[0]->CurrencyAmount);
    // The fly-up is handed the name of the event the popup waits for. Both sides must use the same
    // one, or the level would not end after the landing.
    EXPECT_EQ(Chest::Trigger_LevelChestParticlesFinished.Text(), flyUps[0]->OnCompleteEvent);

    // Plays the part of the landing. The two advances after it bracket the wait: still open at 0.9
    // s, closed by 1.1 s.
    Bus().Trigger(Chest::Trigger_LevelChestParticlesFinished);
    AdvanceSeconds(0.9);
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    AdvanceSeconds(0.2);
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    EXPECT_EQ(chest._chestLidClosed, chest._chestLid->sprite()) << "cleaned up for the next show";
    const auto lines = Breadcrumbs();
    EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), "LevelComplete: Claim Chest"));
}

// The skip has to come while the lid is still opening. At 0.55 s the opening is under way, and the
// assertion proves its own fly-up has not started yet. No frame runs between the skip and the
// check, so SkipAnimation must open the lid and request the fly-up before it returns.
TEST_F(LevelCompletePopupTest, SkippingTheOpeningStartsTheFlyUpAtOnce) {
    streak = 5;
    auto popup = Show();
    PastTheIntro();
    popup->PlayBtnPressed();
    AdvanceSeconds(0.55);
    ASSERT_TRUE(flyUps.empty());
    popup->_lcChest->SkipAnimation();
    EXPECT_EQ(1u, flyUps.size());
    EXPECT_EQ(popup->_lcChest->_chestLidOpen, popup->_lcChest->_chestLid->sprite());
}

// Breaks the claim at two points: no reward comes back, or the reward comes but its fly-up is
// refused. No completion event will arrive in either case, so the popup has to leave its wait by
// itself, note the failure and still end the level.
TEST_F(LevelCompletePopupTest, AChestClaimThatFailsStillEndsTheLevelASecondLater) {
    for (const bool rewardGiven : {false, true}) {
        SCOPED_TRACE(rewardGiven ? "the fly-up refused" : "no reward");
        fired.clear();
        flyUps.clear();
        streak = 5;
        chestReward = rewardGiven;
        // Matters only in the second pass; the first has already failed by 0.6 s, before any
        // fly-up is asked for.
        flyUpShown = false;
        auto popup = Show();
        PastTheIntro();
        popup->PlayBtnPressed();
        // A refused fly-up shows itself only after the lid has opened, hence the longer 1.6 s; a
        // missing reward is known by 0.6 s. The 1.1 s further down then covers the one-second wait
        // before the close.
        AdvanceSeconds(rewardGiven ? 1.6 : 0.6);
        const auto lines = Breadcrumbs();
        EXPECT_NE(lines.end(),
                  std::find(lines.begin(), lines.end(), "LevelComplete: Failed To Display Chest"));
        AdvanceSeconds(1.1);
        EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
        if (!rewardGiven) {
            EXPECT_NE(popup->_lcChest->_chestLidOpen, popup->_lcChest->_chestLid->sprite())
                << "the lid stays shut";
        }
    }
}

// Without a level-chest setting the target is 0 and the streak 0 "reached" it: a glowing chest and "Claim"
// on every level, a claim that got nothing and a failure breadcrumb. No target, no chest to claim.
TEST_F(LevelCompletePopupTest, WithoutAChestTargetThereIsNoChestToClaim) {
    // A streak of 0 equals the zero target and 3 exceeds it, so a bare streak >= target comparison
    // would call the chest due in both passes.
    for (const int streakShown : {0, 3}) {
        SCOPED_TRACE(streakShown);
        fired.clear();
        target = 0;
        streak = streakShown;
        auto popup = Show();
        PastTheIntro();
        auto& chest = *popup->_lcChest;
        EXPECT_FALSE(chest.CanClaimChest());
        EXPECT_FALSE(chest._chestReadyFX.front()->activeSelf());
        EXPECT_NE(chest._greenGlowMat, chest._progressBar->ProgressFillImage()->material());
        EXPECT_EQ("Continue", Label(*popup));
        EXPECT_TRUE(Usable(*popup));
        popup->PlayBtnPressed();
        RunFrames(2);
        EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
        EXPECT_EQ(0, chestClaims);
        const auto lines = Breadcrumbs();
        EXPECT_EQ(lines.end(),
                  std::find(lines.begin(), lines.end(), "LevelComplete: Failed To Display Chest"));
    }
}

// The first show is played right to its end with a full 5/5 chest, so that whatever it leaves
// behind (the pressed flag, the visible content, the running confetti, the claimable chest) would
// be seen in the second.
TEST_F(LevelCompletePopupTest, ASecondShowStartsHiddenWithItsPanelsInitialisedAgain) {
    streak = 5;
    auto popup = Show();
    PastTheIntro();
    popup->PlayBtnPressed();
    AdvanceSeconds(0.6);
    Bus().Trigger(Chest::Trigger_LevelChestParticlesFinished);
    AdvanceSeconds(1.2);
    ASSERT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));

    streak = 1;
    auto again = Show(30.0f);
    ASSERT_EQ(popup, again) << "the instance is kept";
    // Checked before any time passes: a pressed flag left over from the first show would make the
    // popup ignore the next press.
    EXPECT_FALSE(again->PlayButtonPressed());
    EXPECT_FALSE(again->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_FALSE(again->_confettiRain->activeSelf()) << "the celebration starts over";
    PastTheIntro();
    EXPECT_FALSE(again->_lcChest->CanClaimChest());
    EXPECT_EQ("1/5", again->_lcChest->_progressText->text());
    EXPECT_EQ("Continue", Label(*again));
    again->PlayBtnPressed();
    RunFrames(1);
    // The events were not cleared between the shows, so 2 means one close for each.
    EXPECT_EQ(2, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
}

// The third argument of Show selects the level editor. There is no intro to wait for: the content
// is visible straight after Show, and the press ends the level without a frame being run.
TEST_F(LevelCompletePopupTest, TheLevelEditorShowsOnlyAContinueThatEndsAtOnce) {
    auto popup = Show(12.0f, false, true);
    EXPECT_TRUE(popup->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_FALSE(popup->_lcChest->gameObject().activeSelf());
    EXPECT_FALSE(popup->_lcPassportStamps->gameObject().activeSelf());
    EXPECT_FALSE(popup->_lcLeague->gameObject().activeSelf());
    EXPECT_EQ("Continue", Label(*popup));
    EXPECT_TRUE(Usable(*popup));
    popup->PlayBtnPressed();
    EXPECT_EQ(1, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));

    // The editor show switched the three panels off on an instance that is kept, so a played level
    // has to switch them on again.
    auto played = Show();
    PastTheIntro();
    EXPECT_TRUE(played->_lcLeague->gameObject().activeSelf())
        << "a played level's show brings the panels back";
    EXPECT_TRUE(played->_lcChest->gameObject().activeSelf());
}

// Closing at 0.5 s must also stop the steps still pending, which is why 5 s are allowed to pass.
// The streak of 5 makes a chest due, so CanClaimChest staying false shows that the panels were
// never set up.
TEST_F(LevelCompletePopupTest, ClosedDuringTheCelebrationNothingGoesOn) {
    streak = 5;
    auto popup = Show();
    AdvanceSeconds(0.5);
    popup->CloseUIElement();
    AdvanceSeconds(5.0);
    EXPECT_FALSE(popup->_popupCanvasGroup->gameObject().activeSelf());
    EXPECT_EQ(0, chestClaims);
    EXPECT_EQ(0, Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed));
    EXPECT_FALSE(popup->_lcChest->CanClaimChest()) << "the panels were not initialised";
}

// The key is the prefix, then "_passportStamp_0", then the order number. The 0 is fixed text and
// not padding, so 3 gives 03 and 12 gives 012. An index past the end of the order list falls back
// to 1.
TEST_F(LevelCompletePopupTest, StampKeysUseTheThemesPictureOrTheGenericOneAndStampOneWithoutAnEntry) {
    EXPECT_EQ("paris_passportStamp_03", LCPassportStamps::StampAssetKey(*theme, 0));
    EXPECT_EQ("paris_passportStamp_012", LCPassportStamps::StampAssetKey(*theme, 1));
    EXPECT_EQ("paris_passportStamp_01", LCPassportStamps::StampAssetKey(*theme, 2)) << "no order entry";
    theme->AssetPrefix = "rome";
    EXPECT_EQ("generic_passportStamp_03", LCPassportStamps::StampAssetKey(*theme, 0));
}

// This level earns no stamp, so nothing is animated: the one stamp already awarded is drawn at
// once, the second place stays blank, and the bar rests at 1 of 2, which is 0.5.
TEST_F(LevelCompletePopupTest, ALevelWithoutAStampShowsTheEarnedStampsAndTheBarAtTheLastOne) {
    awarded = 1;
    auto popup = Show();
    PastTheIntro();
    auto& stamps = *popup->_lcPassportStamps;
    EXPECT_FALSE(stamps.CanClaimPassportPrize());
    EXPECT_EQ("paris_passportStamp_03", stamps._stampImages[0]->AssetLookupKey);
    EXPECT_EQ("stamp_blank", stamps._stampImages[1]->AssetLookupKey);
    EXPECT_FLOAT_EQ(0.5f, stamps._passportProgressBar->Value());
    EXPECT_TRUE(Usable(*popup));
}

// The flag is set and saved when the panel starts, before the tutorial opens, and the button stays
// disabled from then until the popup regains focus.
TEST_F(LevelCompletePopupTest, TheFirstStampEverLandsThenOpensTheTutorialAndTheButtonWaitsForIt) {
    record->HSPPT = false;
    awarded = 1;
    auto popup = Show(40.0f, true);
    PastTheIntro();
    auto& stamps = *popup->_lcPassportStamps;
    EXPECT_TRUE(record->HSPPT);
    EXPECT_EQ(1, Count(CoreEvents::PersistentUserData::Trigger_SavePUDObject));
    EXPECT_EQ("stamp_blank", stamps._stampImages[0]->AssetLookupKey) << "stamped by the effect";
    EXPECT_FALSE(Usable(*popup)) << "the tutorial is due";
    // The effect starts 1.1 s after the panel's start and lands 0.6 s later; the tutorial 0.5 s after.
    AdvanceSeconds(1.3);
    EXPECT_EQ("stamp_blank", stamps._stampImages[0]->AssetLookupKey);
    // The stamp lands 1.1 + 0.6 = 1.7 s after the panel's start. It is blank 1.3 s after the intro
    // and present at 1.5 s, so the intro helper itself must use up roughly 0.2 to 0.4 s of the
    // panel's time. Changing that helper shifts the checks here.
    AdvanceSeconds(0.2);
    EXPECT_EQ("paris_passportStamp_03", stamps._stampImages[0]->AssetLookupKey);
    EXPECT_TRUE(PushedPopups().empty());
    AdvanceSeconds(0.5);
    const auto pushed = PushedPopups();
    ASSERT_EQ(1u, pushed.size());
    EXPECT_EQ("PassportInfoPopup", pushed[0]);
    EXPECT_FALSE(Usable(*popup));
    // Hiding and refocusing is what the popup goes through when another one covers it and then
    // closes; the refocus is what enables the button again.
    popup->Hide();
    popup->RefocusFromHidden();
    EXPECT_TRUE(Usable(*popup)) << "usable once the tutorial has closed";
}

// On the first stamp ever the tutorial was marked due before the theme was read, and only the stamp's
// animation pushes it: with no current theme, or a first stamp beyond the template's two places, the
// button stayed disabled for good. The tutorial is due only with an animated stamp, which now has its place.
TEST_F(LevelCompletePopupTest, TheFirstStampEverAlwaysEndsInAUsableButton) {
    struct Case {
        const char* name;
        int stampLevels; // 0: no current theme
        int awarded;
        bool tutorial;
    };
    const Case cases[] = {
        {"no current theme", 0, 1, false},
        {"the third place of five", 5, 3, true},
        {"the first place of two", 2, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fired.clear();
        // Each pass must count as the first stamp ever, and a pass with the tutorial sets this
        // flag.
        record->HSPPT = false;
        awarded = c.awarded;
        if (c.stampLevels == 0) {
            theme = nullptr;
        } else {
            theme = std::make_shared<TGDataAccess::Models::Theme>();
            theme->AssetPrefix = "paris";
            // The length of this list is the number of stamp levels. No stamp order is given,
            // which is allowed, since missing entries fall back to stamp 1.
            theme->ThemedLevelPuzzles.assign(static_cast<std::size_t>(c.stampLevels), 2.0f);
        }
        auto popup = Show(40.0f, true);
        ASSERT_TRUE(popup);
        PastTheIntro();
        // Together with what the intro has used, this passes the 2.2 s at which the tutorial opens
        // (1.1 + 0.6 + 0.5).
        AdvanceSeconds(2.0);
        if (c.tutorial) {
            EXPECT_EQ(std::vector<std::string>{"PassportInfoPopup"}, PushedPopups());
            EXPECT_TRUE(record->HSPPT);
            EXPECT_FALSE(Usable(*popup)) << "until the tutorial closes";
            popup->Hide();
            popup->RefocusFromHidden();
        } else {
            EXPECT_TRUE(PushedPopups().empty());
            EXPECT_FALSE(record->HSPPT) << "kept for the first stamp that lands";
        }
        EXPECT_TRUE(Usable(*popup));
        popup->PlayBtnPressed();
        ASSERT_TRUE(RunUntil(
            [this] { return Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed) == 1; }, 120));
    }
}

// Themes from the backend may have more stamp levels than the template's two places: the panel shows one
// place per stamp level, spread along the bar, and hides the rest when a later theme has fewer.
TEST_F(LevelCompletePopupTest, ThePassportShowsOnePlacePerStampLevelOfTheTheme) {
    // The order matters because the instance is kept: 5 makes the panel add places, 2 makes it
    // hide the surplus, and 3 must bring one hidden place back. For that reason the list may be
    // longer than count, but not shorter.
    for (const int count : {5, 2, 3}) {
        SCOPED_TRACE(count);
        theme->ThemedLevelPuzzles.assign(static_cast<std::size_t>(count), 2.0f);
        theme->PassportStampOrder = std::vector<int>(static_cast<std::size_t>(count), 1);
        // Leaves the last place unearned, so both a stamped and a blank picture are checked in
        // each pass.
        awarded = count - 1;
        auto popup = Show();
        PastTheIntro();
        const auto& stamps = *popup->_lcPassportStamps;
        ASSERT_GE(stamps._stampImages.size(), static_cast<std::size_t>(count));
        // Places and their duplicates are matched by index, so both lists have to grow together.
        ASSERT_EQ(stamps._stampImages.size(), stamps._stampImageDupes.size());
        for (std::size_t i = 0; i < stamps._stampImages.size(); ++i) {
            const auto& place = stamps._stampImages[i];
            EXPECT_EQ(i < static_cast<std::size_t>(count), place->gameObject().activeSelf()) << i;
            if (i < static_cast<std::size_t>(count)) {
                // Place i sits at (i + 1) / count along the bar. With 5 places the first is at
                // 0.2, which is x = (0.2 - 0.5) × 600 = -180, and the last is at the bar's end.
                // The bar itself stops at the last earned stamp, here 4 / 5 = 0.8.
                EXPECT_FLOAT_EQ(static_cast<float>(i + 1) / static_cast<float>(count),
                                LCPassportStamps::BarValueAt(place->transform().localPosition().x, 600.0f))
                    << i;
                EXPECT_EQ(i + 1 < static_cast<std::size_t>(count) ? "paris_passportStamp_01" : "stamp_blank",
                          place->AssetLookupKey)
                    << i;
            }
        }
        EXPECT_FLOAT_EQ(static_cast<float>(count - 1) / static_cast<float>(count),
                        stamps._passportProgressBar->Value());
        popup->PlayBtnPressed();
        RunFrames(2);
    }
}

// Both stamps of the theme are awarded and this level earns the second, so the panel plays the
// final stamp and offers the prizes. The press claims the theme once, flies the prizes one after
// the other and only then ends the level.
TEST_F(LevelCompletePopupTest, TheThemesLastStampFillsTheBarShowsThePrizesAndTheClaimPaysEachOnce) {
    awarded = 2;
    auto popup = Show(40.0f, true);
    auto& stamps = *popup->_lcPassportStamps;
    PastTheIntro();
    EXPECT_TRUE(stamps.CanClaimPassportPrize());
    EXPECT_TRUE(stamps._passportPrizeGroup->activeSelf());
    EXPECT_EQ("Claim", Label(*popup));
    EXPECT_TRUE(Usable(*popup));
    // The final stamp keeps the usual timing, 1.1 s of delay and 0.6 s to land. The full bar, the
    // glow and the confetti are checked only after it has landed.
    AdvanceSeconds(1.7);
    EXPECT_TRUE(stamps.FinalStampPlayed());
    EXPECT_FLOAT_EQ(1.0f, stamps._passportProgressBar->Value());
    EXPECT_EQ(stamps._greenGlowMat, stamps._passportProgressBar->ProgressFillImage()->material());
    EXPECT_EQ("paris_passportStamp_012", stamps._stampImages[1]->AssetLookupKey);
    EXPECT_TRUE(stamps._passportPrizeConfetti->activeSelf());
    AdvanceSeconds(0.4);
    EXPECT_NEAR(1.0f, stamps._passportPrizeVisualsGroup->transform().localScale().y, 1e-4f);

    popup->PlayBtnPressed();
    ASSERT_TRUE(
        RunUntil([this] { return Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed) > 0; }, 400));
    EXPECT_EQ(std::vector<int>{1}, claimedThemes);
    ASSERT_EQ(2u, flyUps.size());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, flyUps[0]->CurrencyType);
    EXPECT_EQ(Platform::Decimal(100), flyUps[0]->CurrencyAmount);
    // The count starts below the balance by the prize: 400 plus 100 ends at 500.
    EXPECT_EQ(Platform::Decimal(400), flyUps[0]->StartingCurrency);
    EXPECT_FLOAT_EQ(100.0f, flyUps[0]->TextJumpAmount);
    EXPECT_EQ(CurrencyType::TicketsMinor, flyUps[1]->CurrencyType);
    // The prizes start 0.65 s apart. After the last one the popup waits another 0.65 s and then
    // 1.5 s, so the level ends at least 2.15 s after that fly-up began. The 0.02 allows for time
    // advancing in whole frames.
    EXPECT_NEAR(0.65, flyUpTimes[1] - flyUpTimes[0], 0.02);
    EXPECT_GE(Platform::Time::timeAsDouble() - flyUpTimes[1], 0.65 + 1.5 - 0.02);
    EXPECT_EQ(0, chestClaims);
}

// A refused claim must not hold the popup open: with no fly-up to wait for, the level ends well
// inside the shorter limit of 120.
TEST_F(LevelCompletePopupTest, ARefusedPrizeFliesNothingAndReplayModeHidesThePassport) {
    awarded = 2;
    prizeClaimable = false;
    auto popup = Show(40.0f, true);
    PastTheIntro();
    popup->PlayBtnPressed();
    ASSERT_TRUE(
        RunUntil([this] { return Count(CoreEvents::Gameplay::Trigger_LevelEndedPopupClosed) > 0; }, 120));
    EXPECT_TRUE(flyUps.empty());

    // Awarded stamps and the arguments of Show stay as they were, so replay mode alone must hide
    // the passport and turn the button back to "Continue".
    replay = true;
    auto again = Show(40.0f, true);
    PastTheIntro();
    EXPECT_FALSE(again->_lcPassportStamps->_passportContainer->activeSelf());
    EXPECT_FALSE(again->_lcPassportStamps->CanClaimPassportPrize());
    EXPECT_EQ("Continue", Label(*again));
}

// Builds the reward popup straight from its template, without the level-complete popup, and
// therefore destroys the object itself at the end.
TEST_F(LevelCompletePopupTest, TheStreakRewardPopupShowsTheAmountAndTheCurrencysIcon) {
    auto object = Platform::Templates::Instantiate(
        VIDazedize::Core::GameGlobalsBase::PopupNames::LevelStreakChestReward);
    ASSERT_TRUE(object);
    object->SetActive(true);
    auto popup = object->GetComponent<LevelStreakChestRewardPopup>();
    auto dto = std::make_shared<LevelStreakChestRewardDTO>();
    dto->RewardType = CurrencyType::PlayMoneyCoins;
    dto->RewardAmount = Platform::Decimal(250);
    // The argument is packed as a pointer to the base DTO, the type popups share. The cast keeps
    // shared ownership of the same object, so the reward type and amount remain reachable through
    // it.
    popup->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    EXPECT_EQ("x250", popup->_rewardAmount->text());
    EXPECT_FALSE(popup->_rewardImage->AssetLookupKey.empty());
    Platform::DestroyImmediate(object);
}

} // namespace LevelCompletePopupTests
