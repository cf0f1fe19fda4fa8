/*
 * Gives journey tests a prepared game plus helpers that wait for a medallion, popup or machine
 * screen and hand it back ready for taps. A test usually goes from the lobby's medallion to the
 * popup opened by tapping it, and from there to a machine screen. The waits share one pattern: a
 * predicate looks the object up again on each check and stores it in a local that outlives the
 * loop, with a frame limit so a missing object ends the wait instead of hanging it. BallWatch
 * collects what a board's balls do while frames run, and its expectations are checked afterwards
 * against the zones' own counts.
 */
#pragma once

#include "Core/Managers/Currency/CurrencyType.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/UI/Button.h"
#include "RunnerGameFixture.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/Gameplay/Art/BoardArt.h"
#include "Scripts/UIScripts/CRM/CrmMedallionContainer.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoCRMPopup.h"
#include "Scripts/UIScripts/CRM/PachinkoCRM/PachinkoJourneyMedallion.h"
#include "Scripts/UIScripts/CurrencyParticles.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/Screens/Pachinko/PachinkoGameplayScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace RunnerTests {

// The runner's game with the stand-in's journey popup and medallion as its only CRM content, the player kept
// out of the weekly league, on a fixed seed.
class RunnerJourneyFixture : public RunnerGameFixture {
protected:
    using CurrencyType = VIDazedize::Managers::Currencies::CurrencyType;
    using PachinkoCRMPopup = ZiBPlatform::CRM::Pachinko::PachinkoCRMPopup;
    using PachinkoJourneyMedallion = ZiBPlatform::CRM::Pachinko::PachinkoJourneyMedallion;
    using PachinkoGameplayScreen = ZiBPlatform::UI::Screens::PachinkoGameplayScreen;

    // Tests use these ids as keys into the saved user record: the journey id finds its progress,
    // the two machine ids find their buckets. They differ from the CRM entry ids that SetUp
    // filters by.
    static constexpr const char* JourneyId = "journey-wonderland";
    static constexpr const char* SilverMachineId = "journey-wonderland-silver";
    static constexpr const char* GoldMachineId = "journey-wonderland-gold";

    // The base fixture comes first because the lines after it use the server it provides. The CRM
    // response is replaced here so that the reduced list is in place before a test body enters the
    // lobby.
    void SetUp() override {
        RunnerGameFixture::SetUp();
        Platform::RandomSource::SetSeed(42);
        ZiBPlatform::Gameplay::BoardArt::RegisterAll();
        // The packaged fixture is the source, so the entries kept have the same content as there.
        // Each entry needs a string Id, since the lookup's result is used directly.
        const auto fixture = Platform::JsonValue::Parse(
            Platform::PackagedAssets::ReadAllText(Platform::Backend::CrmRoutes::FixturePath));
        auto list = Platform::JsonValue::MakeArray();
        for (std::size_t i = 0; i < fixture.Size(); ++i) {
            const auto& id = fixture[i].FindExact("Id")->AsString();
            // The popup and its medallion are separate entries, and both are needed: the medallion
            // is what a test taps to open the popup.
            if (id == "crm-journey-wonderland" || id == "crm-journey-medallion") {
                list.Add(fixture[i]);
            }
        }
        server.Crm().SetResponse(list.Dump());
        KeepThePlayerOutOfTheWeeklyLeague();
    }
    // Undoes SetUp in reverse order. The art registration and the random source are reached
    // through static calls, not through the fixture object, so they are put back here rather than
    // left to the next test.
    void TearDown() override {
        ZiBPlatform::Gameplay::BoardArt::UnregisterAll();
        Platform::RandomSource::Reset();
        RunnerGameFixture::TearDown();
    }

    int Balance(CurrencyType currency) {
        return Bus()
            .Request<Platform::Decimal>(VIDazedize::Events::CoreEvents::Currencies::Request_CurrencyBalance,
                                        currency)
            .ToInt32();
    }
    // Changes the balance through the bus only. A test that needs the value after a restart also
    // triggers a save and runs a few frames first.
    void SetBalance(CurrencyType currency, int balance) {
        Bus().Trigger(VIDazedize::Events::CoreEvents::Currencies::Trigger_SetBalance, currency,
                      Platform::Decimal(balance));
    }

    // The journey medallion of the lobby showing now, or null when it does not come.
    std::shared_ptr<PachinkoJourneyMedallion> TheShownJourneyMedallion() {
        using ZiBPlatform::UI::CRM::CrmMedallionContainer;
        std::shared_ptr<PachinkoJourneyMedallion> medallion;
        RunUntil(
            [&] {
                // The container is looked up on each check because it may not exist yet. The cast
                // gives null for a banner of another type, which counts as not there yet.
                auto container = App().ActiveScene().FindObjectOfType<CrmMedallionContainer>();
                medallion = container ? std::dynamic_pointer_cast<PachinkoJourneyMedallion>(
                                            container->BannerFor("JourneyWonderlandMedallion"))
                                      : nullptr;
                return medallion && medallion->gameObject().activeInHierarchy();
            },
            600);
        // Checked again because the wait can also end at its frame limit, with a medallion found
        // but still inactive; that case gives null.
        return medallion && medallion->gameObject().activeInHierarchy() ? medallion : nullptr;
    }

    // The lobby of a returning player, its login reward claimed, and the journey medallion in it.
    std::shared_ptr<PachinkoJourneyMedallion> TheLobbysJourneyMedallion() {
        // The order matters: the reward is claimed only once the lobby is reached, and a failure
        // of either step ends here without spending the medallion's wait.
        if (!EnterTheLobbyOnASecondStart() || !ClaimTheDaysLoginReward()) {
            return nullptr;
        }
        return TheShownJourneyMedallion();
    }

    // The journey popup, set up and ready for touches; null when it never came.
    std::shared_ptr<PachinkoCRMPopup> TheJourneyPopup(int maxFrames = 600) {
        std::shared_ptr<PachinkoCRMPopup> popup;
        RunUntil(
            [&] {
                popup = Showing<PachinkoCRMPopup>();
                return popup && popup->IsInitialised();
            },
            maxFrames);
        // A popup that is showing but not initialised when the frames run out is reported as null,
        // so a non-null result can be used at once.
        return popup && popup->IsInitialised() ? popup : nullptr;
    }

    std::shared_ptr<PachinkoCRMPopup> OpenTheJourneyPopup(const PachinkoJourneyMedallion& medallion) {
        if (!TapOn(medallion.gameObject())) {
            return nullptr;
        }
        std::shared_ptr<PachinkoCRMPopup> popup;
        RunUntil(
            [&] {
                popup = Showing<PachinkoCRMPopup>();
                // Asks for more than TheJourneyPopup does: one of the two machine buttons must
                // also take touches. Initialisation is tested first, before the buttons are read.
                return popup && popup->IsInitialised() &&
                       (popup->_pachinkoLBtn->IsInteractable() || popup->_pachinkoRBtn->IsInteractable());
            },
            600);
        return popup;
    }

    // The machine's screen once its minimum release takes touches.
    std::shared_ptr<PachinkoGameplayScreen> TheMachine() {
        std::shared_ptr<PachinkoGameplayScreen> screen;
        RunUntil(
            [&] {
                screen = Showing<PachinkoGameplayScreen>();
                // The board is tested before the button, so a screen that is showing without its
                // board yet just means another frame of waiting.
                return screen && screen->Board() && screen->_releaseMinBallsButton->IsInteractable();
            },
            600);
        return screen;
    }
    // Waits for whichever machine's screen is showing; the caller must have opened the silver one.
    std::shared_ptr<PachinkoGameplayScreen> TheSilverMachine() { return TheMachine(); }

    static int Landed(const PachinkoGameplayScreen& screen) {
        int landed = 0;
        for (const auto& zone : screen.Board()->LandingZones()) {
            landed += zone->LandedBalls();
        }
        return landed;
    }

    // Fly-ups of that currency playing now.
    std::size_t FlyUpsOf(CurrencyType currency) {
        std::size_t count = 0;
        for (const auto& effect :
             App().ActiveScene().FindObjectsOfType<VIDazedize::UI::Utils::CurrencyParticles>()) {
            // An effect counts only while it is animating and holds a request, so idle effects in
            // the scene add nothing. The request is tested before its currency is read.
            if (effect->IsAnimating() && effect->CurrentRequest() &&
                effect->CurrentRequest()->CurrencyType == currency) {
                ++count;
            }
        }
        return count;
    }

    // What a board's balls did, frame by frame: the zone each was drawn for and where it was last seen
    // (in the board's own coordinates) before it left the board.
    struct BallWatch {
        struct Seen {
            const ZiBPlatform::CRM::Pachinko::PachinkoGameplayLandingZone* drawn = nullptr;
            Platform::Vector3 last;
        };
        std::map<const ZiBPlatform::CRM::Pachinko::PachinkoGameplayBall*, Seen> balls;
        // Keeps the balls alive between frames, so no address is taken again by a later ball.
        std::vector<std::shared_ptr<ZiBPlatform::CRM::Pachinko::PachinkoGameplayBall>> kept;

        // Call it once per frame while balls are in play. A ball that leaves ActiveBalls is no
        // longer updated, so its entry keeps the values from the last look that still found it.
        void Look(const ZiBPlatform::Managers::PachinkoGameplayContainerManager& board) {
            for (const auto& ball : board.ActiveBalls) {
                // Inserts an entry only for a ball not met before, so each ball is kept once
                // however many frames it is seen in.
                auto [entry, added] = balls.try_emplace(ball.get());
                if (added) {
                    kept.push_back(ball);
                }
                entry->second.drawn = ball->GameplayTargetLandingZone;
                entry->second.last = ball->transform().localPosition();
            }
        }
        // Every ball was counted for the zone it was drawn for and passed the bottom inside it.
        void
        ExpectEachLandedInItsDrawnZone(const ZiBPlatform::Managers::PachinkoGameplayContainerManager& board,
                                       int expectedBalls) const {
            // Compares distinct balls, not sightings: one ball watched for 200 frames is still one
            // entry.
            EXPECT_EQ(static_cast<std::size_t>(expectedBalls), balls.size());
            std::map<const ZiBPlatform::CRM::Pachinko::PachinkoGameplayLandingZone*, int> drawnFor;
            for (const auto& [ball, seen] : balls) {
                ASSERT_TRUE(seen.drawn) << "a ball without a drawn zone";
                ++drawnFor[seen.drawn];
                // The bounds are inclusive. This check is needed beside the counts below: two
                // balls that swapped zones would leave both counts unchanged, but their last
                // positions would fall outside extents that do not overlap.
                EXPECT_GE(seen.last.x, seen.drawn->Extent.first);
                EXPECT_LE(seen.last.x, seen.drawn->Extent.second);
            }
            for (const auto& zone : board.LandingZones()) {
                const auto found = drawnFor.find(zone.get());
                // Zones no ball was drawn for are checked too, and must read 0. With three balls
                // drawn as two for one zone and one for another, those zones must show 2 and 1.
                EXPECT_EQ(found == drawnFor.end() ? 0 : found->second, zone->LandedBalls())
                    << "zone of bucket " << zone->BucketIndex();
            }
        }
    };

    // Runs frames, watching the balls, until the predicate holds.
    bool RunWatching(BallWatch& watch, const PachinkoGameplayScreen& screen,
                     const std::function<bool()>& predicate, int maxFrames) {
        return RunUntil(
            [&] {
                // Looks before asking the predicate, so the frame that ends the run is recorded as
                // well. The screen must already have its board, which TheMachine waits for.
                watch.Look(*screen.Board());
                return predicate();
            },
            maxFrames);
    }
};

} // namespace RunnerTests
