/*
 * These tests drive the Pachinko CRM popups and the journey medallion against a scripted journey
 * manager and check what the player would see and which events are sent. The fixture answers the
 * claim and game-state requests from its own level, pending prize and balances, and records the
 * triggers the popups send. A test sets that state first, then initialises a popup, which reads it
 * while opening, then calls the button handlers and moves time forward by hand. Fly-ups do not
 * finish on their own here: a test calls OnComplete on the recorded one to let the popup go on.
 * IsInitialised turning false is how the tests see that a popup has closed.
 */
#include "../Screens/Pachinko/PachinkoScreenFixture.h"
#include "Core/Managers/CRM/CRMContentDTO.h"
#include "Core/Managers/CRM/CRMRequestDTOs.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Managers/Pachinko/PlayPachinkoMachineModel.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoEventOverPopupDTO.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyCompletedPopupDto.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoTemplateParts.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/UiUtils/ProgressBars/ProgressBar.h"

#include <gtest/gtest.h>

namespace {

using PachinkoUiTests::CoreEvents;
using PachinkoUiTests::CurrencyType;
using PachinkoUiTests::Extensions;
using PachinkoUiTests::FeaturePrize;
using PachinkoUiTests::FeaturePrizeType;
using PachinkoUiTests::PachinkoScreenFixture;
using VIDazedize::Managers::CRM::CRMContentDTO;
using VIDazedize::Managers::CRM::CRMPopupContentDTO;
using ZiBPlatform::CRM::Pachinko::PachinkoCRMPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoEventOverPopupDTO;
using ZiBPlatform::CRM::Pachinko::PachinkoJourneyCompletedPopup;
using ZiBPlatform::CRM::Pachinko::PachinkoJourneyCompletedPopupDto;
using ZiBPlatform::CRM::Pachinko::PachinkoJourneyMedallion;
using ZiBPlatform::Managers::PlayPachinkoMachineModel;

// The journey manager's side: the current level, a pending prize and the grand prize, paid as the manager
// pays them (credited, then answered).
class PachinkoPopupsTest : public PachinkoScreenFixture {
protected:
    // The base fixture is set up first, then the templates are registered, because Make builds the
    // popups by template key. The handlers capture this and read the fields when a request
    // arrives, so a test can change level, pending or inLobby between two popups. They also
    // dispose of their args, either directly or with the last read.
    void SetUp() override {
        PachinkoScreenFixture::SetUp();
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::CRM::Pachinko::PachinkoTemplateParts::RegisterAll();
        Answer(CoreEvents::Journey::Request_IsPrizeReadyToClaim, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            return Platform::Value(pending);
        });
        // Both counters go up before the checks, so a refused claim is still counted. That is how
        // a test notices a popup that claims twice, even though the second answer is empty. Levels
        // are numbered from 1 and stored from 0: level 2 pays Levels[1]. Level 0 has no prize and
        // must be turned away before the subtraction. The level must not exceed the number of
        // entries in Levels.
        Answer(CoreEvents::Journey::Request_ClaimPrize, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            ++levelClaims;
            if (!pending || level < 1) {
                return Platform::Value();
            }
            pending = false;
            return Pay(journey->Levels[static_cast<size_t>(level - 1)].Prizes);
        });
        // The grand prize has its own paid flag and does not look at level or pending, so it can
        // be claimed with no level prize waiting. A second claim gets an empty value and leaves
        // the balance as it was.
        Answer(CoreEvents::Journey::Request_ClaimJackpotPrize, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            ++grandClaims;
            if (grandPaid) {
                return Platform::Value();
            }
            grandPaid = true;
            return Pay(journey->GrandPrize);
        });
        Answer(CoreEvents::Game::Request_CheckCurrentGameState, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            return Platform::Value(inLobby);
        });
        Listen(CoreEvents::Pachinko::Trigger_StartPachinkoFTUE, [this](const Platform::ArgsPtr& args) {
            // The currency is read in a statement of its own because C++ does not fix the order in
            // which function arguments are evaluated. With both reads inside emplace_back, the
            // disposing read could run before this one.
            const auto currency = Extensions::GetNextArg<CurrencyType>(args);
            ftue.emplace_back(currency, Extensions::GetNextArgAndDispose<int>(args));
            // An amount under 1000 sets the balance to four times that amount, replacing what was
            // there: a request for 5 silver leaves 20. From 1000 up the request is only recorded.
            if (ftue.back().second < 1000) {
                balances[currency] = Platform::Decimal(4 * ftue.back().second);
            }
        });
        Listen(CoreEvents::Pachinko::Trigger_PlayPachinkoMachine, [this](const Platform::ArgsPtr& args) {
            machines.push_back(
                Extensions::GetNextArgAndDispose<std::shared_ptr<PlayPachinkoMachineModel>>(args));
        });
        Listen(CoreEvents::Journey::Trigger_LevelCompleted, [this](const Platform::ArgsPtr& args) {
            // The id is taken out first for the same reason as the currency above. Joining both
            // with a bar lets one comparison check the values and their order; an empty level id
            // gives "journey|".
            const auto id = Extensions::GetNextArg<std::string>(args);
            levelsCompleted.push_back(id + "|" + Extensions::GetNextArgAndDispose<std::string>(args));
        });
    }

    // Adds each prize to the balance of its currency before returning the list, so a popup that
    // receives the answer already sees the new balance. An empty list changes nothing and is
    // returned as an empty list, which differs from the empty value of a refused claim.
    Platform::Value Pay(const std::vector<FeaturePrize>& prizes) {
        for (const auto& prize : prizes) {
            const auto currency = Extensions::GetCurrencyType(prize.Type);
            balances[currency] = balances[currency] + prize.Value;
        }
        return Platform::Value(prizes);
    }

    // The journey id travels in EntityId, while Id holds a different string on purpose of telling
    // them apart: a popup that used the wrong one would report "crm-journey" instead of "journey".
    // The wide date window keeps the day of the run inside it.
    std::shared_ptr<CRMContentDTO> JourneyContent(const std::string& id = "journey") {
        auto content = std::make_shared<CRMContentDTO>();
        content->Id = "crm-journey";
        content->Type = VIDazedize::Managers::CRM::CrmType::LiveOps;
        content->StartDate = Platform::DateTime(2020, 1, 1, 0, 0, 0);
        content->EndDate = Platform::DateTime(2099, 1, 1, 0, 0, 0);
        content->Content = std::make_shared<VIDazedize::Managers::CRM::CrmContent>();
        content->Content->PrefabAddress = PachinkoCRMPopup::TemplateKey;
        content->Content->LiveOpsCrmContent =
            std::make_shared<VIDazedize::Managers::CRM::LiveOpsCrmContent>();
        content->Content->LiveOpsCrmContent->EntityId = id;
        return content;
    }

    // Returns a popup that has already been through Initialize, so level, pending, balances and
    // the record must be set before the call. With an unknown journey id the popup comes back
    // already closed, and the caller has to check IsInitialised.
    std::shared_ptr<PachinkoCRMPopup> OpenJourney(const std::string& id = "journey") {
        auto popup = Make<PachinkoCRMPopup>(PachinkoCRMPopup::TemplateKey);
        auto dto = std::make_shared<CRMPopupContentDTO>();
        dto->CRMContent = JourneyContent(id);
        dto->Priority = 40;
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        return popup;
    }

    // Joins the amounts of the visible reward groups in order, so "20 silver" and "5 gold" would
    // read "20 silver + 5 gold". Groups that are inactive or whose container is gone are skipped,
    // so a leftover group that is still active shows up as extra text and fails the comparison. No
    // visible group gives an empty string.
    static std::string Shown(const ZiBPlatform::RewardContainer& rewards) {
        std::string text;
        for (const auto& group : rewards._rewardGroups) {
            auto container = group.Container.lock();
            if (container && container->activeSelf()) {
                text += (text.empty() ? "" : " + ") + group.Amount.lock()->text();
            }
        }
        return text;
    }

    // GoogleTest builds a new fixture object for each test, so these start fresh there. Within one
    // test they build up, which is why loops over several cases clear the lists they check.
    bool pending = false;
    bool grandPaid = false;
    bool inLobby = true;
    int levelClaims = 0;
    int grandClaims = 0;
    std::vector<std::pair<CurrencyType, int>> ftue;
    std::vector<std::shared_ptr<PlayPachinkoMachineModel>> machines;
    std::vector<std::string> levelsCompleted;
};

// ---- the journey popup

TEST_F(PachinkoPopupsTest, JourneyPopupPaysThePendingPrizeThenShowsTheNextLevels) {
    level = 2;
    pending = true;
    balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(30); // 10 left + 20 about to be paid
    auto popup = OpenJourney();
    EXPECT_EQ(popup->_progressText->text(), "2/5");
    EXPECT_FLOAT_EQ(popup->_progressFill->Value(), 0.4f);
    EXPECT_EQ(Shown(*popup->_nextRewards), "20 silver") << "the prize just earned";
    EXPECT_EQ(Shown(*popup->_finalReward), "1000 coins");
    EXPECT_EQ(popup->NextLevelID(), "level-3");
    EXPECT_FALSE(popup->_playBtn->IsInteractable()) << "locked while the prize flies";

    // The two steps straddle the half-second mark: nothing at 0.45, one fly-up at 0.55. Merging
    // them would no longer catch a fly-up that starts too early.
    AdvanceSeconds(0.45);
    EXPECT_TRUE(flyups.empty()) << "fly-ups start after half a second";
    AdvanceSeconds(0.1);
    ASSERT_EQ(flyups.size(), 1u);
    EXPECT_EQ(flyups[0]->CurrencyType, CurrencyType::PachinkoBallsSilver);
    EXPECT_EQ(flyups[0]->CurrencyAmount, Platform::Decimal(20));
    // Pay turns the stored 30 into 50, so the fly-up has to start from 30 and add its own 20, or
    // the player would see the prize counted twice.
    EXPECT_EQ(flyups[0]->StartingCurrency, Platform::Decimal(30)) << "balance before the prize";
    EXPECT_FLOAT_EQ(flyups[0]->Duration, 0.5f);
    EXPECT_FLOAT_EQ(flyups[0]->StartDelay, 0.25f);
    EXPECT_FLOAT_EQ(flyups[0]->TextJumpAmount, 100.0f);

    // Completing the fly-up by hand is what unlocks the play button. The rewards change from level
    // 2's prize to level 3's only afterwards, in an animation, so the test waits before reading
    // the text and checks that the scale has returned to 1.
    flyups[0]->OnComplete(flyups[0]);
    EXPECT_TRUE(popup->_playBtn->IsInteractable());
    AdvanceSeconds(0.7);
    EXPECT_EQ(Shown(*popup->_nextRewards), "30 silver") << "level 3's prize";
    EXPECT_FLOAT_EQ(popup->_nextRewards->transform().localScale().x, 1.0f);
    EXPECT_EQ(levelClaims, 1);
}

TEST_F(PachinkoPopupsTest, JourneyPopupOffersTheMachinesWithBallsEnough) {
    struct Case {
        const char* name;
        int silver;
        int gold;
        bool left;
        bool right;
    };
    // The rows sit around the two limits: the left machine needs 5 silver and the right one 10
    // gold. With 4 and 9 both stay locked, while 5 silver opens the left one alone. The play
    // button does not depend on balls and stays usable in each row, as no prize is pending.
    const Case cases[] = {{"none", 0, 0, false, false},
                          {"silver for its cheapest", 5, 0, true, false},
                          {"one short", 4, 9, false, false},
                          {"both", 40, 10, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(c.silver);
        balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(c.gold);
        auto popup = OpenJourney();
        EXPECT_EQ(popup->_pachinkoLBtn->IsInteractable(), c.left);
        EXPECT_EQ(popup->_pachinkoRBtn->IsInteractable(), c.right);
        EXPECT_TRUE(popup->_playBtn->IsInteractable());
    }
}

TEST_F(PachinkoPopupsTest, JourneyPopupButtonsOpenTheLevelOrAMachine) {
    balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(20);
    std::vector<std::string> plays;
    Listen(ZiBPlatform::Events::ZiBPlatformEvents::LobbyActions::Trigger_PlayJourneyLiveOpLevel,
           [&plays](const Platform::ArgsPtr& args) {
               const auto levelId = Extensions::GetNextArg<std::string>(args);
               plays.push_back(levelId + "|" + Extensions::GetNextArgAndDispose<std::string>(args));
           });
    // The level is not set in this test, so the expected "level-3" rests on the fixture starting
    // at level 2.
    auto popup = OpenJourney();
    popup->OnPlayButtonClick();
    EXPECT_EQ(plays, std::vector<std::string>{"level-3|journey"});
    EXPECT_FALSE(popup->IsInitialised()) << "closed";

    // The popup asks for the game state and passes the answer on in the machine model, so both
    // answers are tried. Clearing the list first makes machines[0] the entry from this pass.
    for (const bool lobby : {true, false}) {
        inLobby = lobby;
        machines.clear();
        OpenJourney()->OnRightMachineClick();
        ASSERT_EQ(machines.size(), 1u);
        EXPECT_EQ(machines[0]->IsOnLobbyState, lobby);
        EXPECT_EQ(machines[0]->JourneyId, "journey");
        EXPECT_EQ(machines[0]->PachinkoGameModeId, "gold");
    }

    int closes = 0;
    Listen(CoreEvents::Journey::Trigger_CrmPopupClosed, [&closes](const Platform::ArgsPtr&) { ++closes; });
    OpenJourney()->OnCloseButtonClick();
    EXPECT_EQ(closes, 1);
}

TEST_F(PachinkoPopupsTest, FirstVisitGuidanceTopsUpAndOffersOnlyTheLeftMachine) {
    // This flag being false is what makes the popup start the guidance when it opens. The 100 gold
    // balls are far above the 10 the right machine needs, so only the guidance can be keeping that
    // button locked.
    record->PFS = false;
    balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(100);
    auto popup = OpenJourney();
    ASSERT_EQ(ftue.size(), 1u);
    EXPECT_EQ(ftue[0].first, CurrencyType::PachinkoBallsSilver);
    EXPECT_EQ(ftue[0].second, 5) << "the left machine's cheapest bucket";
    EXPECT_TRUE(popup->FtueActive());
    // The left machine is usable because the fixture's listener answered the request for 5 by
    // setting the silver balance to 20.
    EXPECT_TRUE(popup->_pachinkoLBtn->IsInteractable());
    EXPECT_FALSE(popup->_pachinkoRBtn->IsInteractable()) << "even with gold balls";
    EXPECT_FALSE(popup->_playBtn->IsInteractable());
    EXPECT_TRUE(popup->_ftueVisuals->gameObject().activeSelf());
    AdvanceSeconds(0.8);
    EXPECT_FLOAT_EQ(popup->_ftueVisuals->alpha(), 1.0f);

    // With no game modes there is neither a left nor a right machine, so no cheapest bucket to
    // take a currency from. The popup logs this and still sends the request, falling back to
    // silver.
    journey->AdditionalGameModes.clear();
    ftue.clear();
    OpenJourney();
    ASSERT_EQ(ftue.size(), 1u);
    EXPECT_EQ(ftue[0].first, CurrencyType::PachinkoBallsSilver) << "silver without a left machine";
    EXPECT_TRUE(Logged("Pachinko L and R are null"));
}

TEST_F(PachinkoPopupsTest, JourneyPopupOfAFinishedJourney) {
    level = 5;
    auto popup = OpenJourney();
    EXPECT_TRUE(popup->AllLevelsCompleted());
    EXPECT_FALSE(popup->_playBtn->IsInteractable());
    EXPECT_TRUE(popup->_completedVisuals->activeSelf()) << "no balls left";
    EXPECT_FALSE(popup->_machineVisuals->activeSelf());
    EXPECT_FALSE(popup->_nextRewards->gameObject().activeSelf());
    EXPECT_TRUE(popup->NextLevelID().empty());

    // Three gold balls are too few for the right machine, yet the machine view replaces the
    // completed view: here it counts whether any balls are left, not whether they buy a play.
    balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(3);
    auto withBalls = OpenJourney();
    EXPECT_FALSE(withBalls->_completedVisuals->activeSelf());
    EXPECT_TRUE(withBalls->_machineVisuals->activeSelf());
    EXPECT_TRUE(withBalls->_levelsCompleteVisuals->activeSelf());

    auto missing = OpenJourney("no-such-journey");
    EXPECT_TRUE(Logged("Journey Request Failed no-such-journey"));
    EXPECT_FALSE(missing->IsInitialised());
}

// ---- the out-of-balls popup

TEST_F(PachinkoPopupsTest, EventOverPopupShowsProgressAndLeadsOn) {
    struct Case {
        const char* name;
        int level;
        int silver;
        int gold;
        bool outOfBalls;
        bool toJourney; // confirm: journey popup, else the lobby
    };
    // The level picks the container: below 5 of 5 the out-of-balls one, otherwise the event-over
    // one. In these rows the remaining balls pick where confirm leads. No row combines levels left
    // with balls left.
    const Case cases[] = {{"levels left", 2, 0, 0, true, false},
                          {"over, gold left", 5, 0, 3, false, true},
                          {"over, no balls", 5, 0, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level = c.level;
        balances[CurrencyType::PachinkoBallsSilver] = Platform::Decimal(c.silver);
        balances[CurrencyType::PachinkoBallsGold] = Platform::Decimal(c.gold);
        journeyPopups.clear();
        lobbyReturns = 0;
        auto popup = Make<PachinkoEventOverPopup>(PachinkoEventOverPopup::TemplateKey);
        auto dto = std::make_shared<PachinkoEventOverPopupDTO>();
        dto->JourneyId = "journey";
        popup->Initialize(Platform::Args::Of(
            std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
        EXPECT_EQ(popup->_progressText->text(), std::to_string(c.level) + "/5");
        EXPECT_EQ(popup->_outOfBallsContainer->activeSelf(), c.outOfBalls);
        EXPECT_EQ(popup->_eventOverContainer->activeSelf(), !c.outOfBalls);
        popup->OnConfirmButtonClick();
        EXPECT_FALSE(popup->IsInitialised());
        EXPECT_EQ(journeyPopups.size(), c.toJourney ? 1u : 0u);
        EXPECT_EQ(lobbyReturns, c.toJourney ? 0 : 1);
    }

    // Level 5 and empty balances carry over from the last row. Confirm led to the lobby in that
    // state, whereas the play-levels button opens the journey popup.
    journeyPopups.clear();
    auto play = Make<PachinkoEventOverPopup>(PachinkoEventOverPopup::TemplateKey);
    auto dto = std::make_shared<PachinkoEventOverPopupDTO>();
    dto->JourneyId = "journey";
    dto->Priority = 7;
    play->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    play->OnInfoButtonClick();
    ASSERT_EQ(popups.back(), "PachinkoInfoPopup");
    // The info popup gets the opener's priority plus one, 7 + 1 = 8, and is pushed over the
    // current element so that it appears on top of the popup that opened it.
    EXPECT_EQ(pushed.back()->Priority, 8);
    EXPECT_TRUE(pushed.back()->PushThisOverCurrentElement);
    play->OnPlayLevelsButtonClick();
    EXPECT_EQ(journeyPopups, std::vector<std::string>{"journey"});

    lobbyReturns = 0;
    auto closed = Make<PachinkoEventOverPopup>(PachinkoEventOverPopup::TemplateKey);
    closed->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    closed->OnCloseButtonClick();
    EXPECT_EQ(lobbyReturns, 1);
}

// ---- the journey-completed popup

TEST_F(PachinkoPopupsTest, CompletedPopupClaimPaysBothPrizesOnceAndCloses) {
    level = 5;
    pending = true;
    auto popup = Make<PachinkoJourneyCompletedPopup>(PachinkoJourneyCompletedPopup::TemplateKey);
    auto dto = std::make_shared<PachinkoJourneyCompletedPopupDto>();
    dto->JourneyData = journey;
    popup->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    EXPECT_EQ(Shown(*popup->_levelRewards), "50 silver");
    EXPECT_EQ(Shown(*popup->_finalReward), "1000 coins");

    // The second click comes before any frame has run and must not start another claim;
    // levelClaims staying at 1 proves it.
    popup->OnClaimButtonClick();
    popup->OnClaimButtonClick();
    EXPECT_FALSE(popup->_claimBtn->IsInteractable());
    RunFrames(1);
    EXPECT_EQ(levelClaims, 1);
    EXPECT_EQ(grandClaims, 0) << "the grand prize a second later";
    ASSERT_EQ(flyups.size(), 1u);
    // The level prize's fly-up carries no callback and no balance update. Both belong to the grand
    // prize's fly-up, which is the one that ends the sequence.
    EXPECT_FALSE(flyups[0]->EnableCurrencyUpdateOnComplete);
    EXPECT_FALSE(flyups[0]->OnComplete);
    AdvanceSeconds(1.0);
    // The coin fly-up may come some frames after the claim, so the test waits for the second entry
    // instead of a fixed time.
    RunUntil([&] { return flyups.size() == 2; }, 60);
    EXPECT_EQ(grandClaims, 1);
    ASSERT_EQ(flyups.size(), 2u) << "coins wait for the balance header";
    EXPECT_EQ(flyups[1]->CurrencyType, CurrencyType::PlayMoneyCoins);
    EXPECT_TRUE(flyups[1]->EnableCurrencyUpdateOnComplete);
    EXPECT_EQ(balances[CurrencyType::PlayMoneyCoins], Platform::Decimal(1000));
    EXPECT_TRUE(popup->ClaimingPrizes());

    // Completing twice must still close the popup and report the journey only once. The steps that
    // follow straddle the half-second delay before closing: open at 0.45, closed at 0.55.
    flyups[1]->OnComplete(flyups[1]);
    flyups[1]->OnComplete(flyups[1]);
    AdvanceSeconds(0.45);
    EXPECT_TRUE(popup->IsInitialised());
    AdvanceSeconds(0.1);
    EXPECT_FALSE(popup->IsInitialised());
    EXPECT_EQ(levelsCompleted, std::vector<std::string>{"journey|"}) << "told once, with no level";
}

TEST_F(PachinkoPopupsTest, CompletedPopupWithoutAGrandPrizeStaysUntilClosed) {
    journey->GrandPrize.clear();
    auto popup = Make<PachinkoJourneyCompletedPopup>(PachinkoJourneyCompletedPopup::TemplateKey);
    auto dto = std::make_shared<PachinkoJourneyCompletedPopupDto>();
    dto->JourneyData = journey;
    popup->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(dto)));
    // No prize is pending and the grand prize list is empty, so no coin fly-up arrives to close
    // the popup. It has to stay open until the player uses the close button, and the journey is
    // reported then.
    popup->OnClaimButtonClick();
    AdvanceSeconds(3.0);
    EXPECT_TRUE(popup->IsInitialised());
    ASSERT_TRUE(popup->CloseBtn());
    popup->OnCloseButtonClick();
    EXPECT_FALSE(popup->IsInitialised());
    EXPECT_EQ(levelsCompleted, std::vector<std::string>{"journey|"});

    // A dto without journey data makes the popup log and close during Initialize. The count stays
    // at the one report sent by the popup before it.
    auto empty = Make<PachinkoJourneyCompletedPopup>(PachinkoJourneyCompletedPopup::TemplateKey);
    empty->Initialize(
        Platform::Args::Of(std::static_pointer_cast<VIDazedize::UI::Managers::Popups::PopupBaseDTO>(
            std::make_shared<PachinkoJourneyCompletedPopupDto>())));
    EXPECT_TRUE(Logged("PachinkoJourneyCompletedPopup Journey data is null"));
    EXPECT_FALSE(empty->IsInitialised());
    EXPECT_EQ(levelsCompleted.size(), 1u) << "no journey, nothing to tell";
}

// ---- the medallion

TEST_F(PachinkoPopupsTest, MedallionFillsWithTheLevelsDone) {
    // Eight levels give fractions that a float holds exactly. Entries added by resize are
    // default-built, without prizes.
    journey->Levels.resize(8);
    struct Case {
        int level;
        float fill;
        bool completed;
    };
    // The expected fills follow 0.125 + 0.875 * level / 8: an empty medallion still shows an
    // eighth, level 4 gives 0.125 + 0.4375 = 0.5625, and level 8 gives 1. The completed state
    // appears only in the last row.
    for (const auto& c : {Case{0, 0.125f, false}, Case{4, 0.5625f, false}, Case{8, 1.0f, true}}) {
        SCOPED_TRACE(c.level);
        level = c.level;
        auto medallion = Make<PachinkoJourneyMedallion>(PachinkoJourneyMedallion::TemplateKey);
        medallion->Init(JourneyContent());
        EXPECT_FLOAT_EQ(medallion->_progressFill->fillAmount(), c.fill);
        EXPECT_EQ(medallion->_completedState->activeSelf(), c.completed);
    }
}

} // namespace
