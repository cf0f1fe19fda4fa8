// The passport screen from its template over a bus that answers what the theme manager, the saved
// records, the assets and the balances would.
#include "Scripts/UIScripts/Screens/Lobby/PassportScreen.h"
#include "Core/Core/GameGlobals/GameGlobalsBase.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/UI/CustomImage.h"
#include "Platform/Input/Touchscreen.h"
#include "Platform/Runtime/Args.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/LayoutRebuilder.h"
#include "Platform/UI/Text.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Managers/League/ZiBPersistentPassportDTO.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "Scripts/UIScripts/FX/BookAnimations.h"
#include "Scripts/UIScripts/Rewards/RewardContainer.h"
#include "Scripts/UIScripts/Screens/Lobby/PageDisplay.h"
#include "Support/LoopFixture.h"
#include "TGDataAccess/Models/Theme.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::Theme;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::UI::Utils::CurrencyParticlesDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::PassportPositionalData;
using ZiBPlatform::ZiBPersistentPassportDTO;
using ZiBPlatform::Events::ZiBPlatformEvents;
using ZiBPlatform::UI::PageDisplay;
using ZiBPlatform::UI::PassportScreen;

// Every theme gets ten levels, so the theme at index i covers levels 10 * i + 1 to 10 * i + 10;
// index 1 covers 11 to 20. The Id differs from the prefix, so an asset key built from the Id would
// match none of the expected ones. There is exactly one prize, in coins, and the claim answer in
// the fixture relies on that by reading the first entry.
std::shared_ptr<Theme> MakeTheme(int index, const std::string& prefix, std::vector<float> puzzles,
                                 std::optional<std::vector<int>> order, int coins) {
    auto theme = std::make_shared<Theme>();
    theme->Id = "theme-" + prefix;
    theme->Name = prefix;
    theme->AssetPrefix = prefix;
    theme->Index = index;
    theme->LevelCount = 10;
    theme->ThemedLevelPuzzles = std::move(puzzles);
    theme->PassportStampOrder = std::move(order);
    theme->PassportThemeEndPrizes =
        std::vector<FeaturePrize>{{Platform::Decimal(coins), FeaturePrizeType::Coins}};
    return theme;
}

// The fixture plays the managers behind the screen. Answers read the members at request time, so
// tests set level, current or available before Open. The claims in record and the placements in
// passport outlive a single screen, which is how a second Open in the same test stands for a later
// showing.
class PassportScreenTest : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        DatesFollowTheLoop();
        // The bus is a single shared instance. It is reset here as well as in TearDown, so
        // listeners left by another test cannot answer these requests.
        Bus().ResetForTests();
        // TearDown unregisters the same three templates, so a template added here needs its key
        // added there.
        ZiBPlatform::RewardContainer::RegisterTemplate();
        ZiBPlatform::UI::FX::BookAnimations::RegisterTemplate();
        PassportScreen::RegisterTemplate();
        record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
        passport = std::make_shared<ZiBPersistentPassportDTO>();
        // The page tests depend on two details: the paris puzzles are not in ascending order, and
        // rome has four puzzles but a single stamp order entry.
        themes = {MakeTheme(0, "london", {2.0f, 4.0f}, std::vector<int>{1, 2}, 250),
                  MakeTheme(1, "paris", {6.1f, 2.0f, 4.0f}, std::vector<int>{3, 1, 2}, 300),
                  MakeTheme(2, "rome", {2.0f, 4.0f, 5.0f, 7.0f}, std::vector<int>{10}, 350)};
        Answer(ZiBPlatformEvents::User::Request_CurrentLevel,
               [this](auto&) { return Platform::Value(level); });
        Answer(ZiBPlatformEvents::Theme::Request_CurrentThemeData,
               [this](auto&) { return Platform::Value(themes[static_cast<size_t>(current)]); });
        // An index outside the list, such as -1 or 3, is answered with an empty value instead of a
        // theme.
        Answer(ZiBPlatformEvents::Theme::Request_ThemeAtIndex, [this](const Platform::ArgsPtr& args) {
            const int at = Extensions::GetNextArg<int>(args);
            return at >= 0 && at < static_cast<int>(themes.size())
                       ? Platform::Value(themes[static_cast<size_t>(at)])
                       : Platform::Value();
        });
        // Start levels count from 1: index 0 gives 1, index 1 gives 11 and index 2 gives 21. The
        // factor of ten has to match the LevelCount set in MakeTheme. An unknown id gives -1.
        Answer(ZiBPlatformEvents::Theme::Request_StartingIndexForTheme,
               [this](const Platform::ArgsPtr& args) {
                   const auto id = Extensions::GetNextArg<std::string>(args);
                   for (const auto& theme : themes) {
                       if (theme->Id == id) {
                           return Platform::Value(theme->Index * 10 + 1);
                       }
                   }
                   return Platform::Value(-1);
               });
        Answer(CoreEvents::Assets::Request_IsAssetAvailable, [this](const Platform::ArgsPtr& args) {
            return Platform::Value(available.count(Extensions::GetNextArg<std::string>(args)) > 0);
        });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this](auto&) { return Platform::Value(record); });
        Answer(CoreEvents::PersistentUserData::Request_GetZibPersistentObject,
               [this](auto&) { return Platform::Value(passport); });
        // The theme manager's claim: pays into the balance and keeps the theme's position.
        Answer(ZiBPlatformEvents::Theme::Request_TryClaimThemePassportPrize,
               [this](const Platform::ArgsPtr& args) {
                   const int at = Extensions::GetNextArg<int>(args);
                   // Counted before the refusal, so claims holds the number of requests made and
                   // not the number paid.
                   ++claims;
                   if (refuseClaims) {
                       return Platform::Value(false);
                   }
                   // The position goes into the saved record, which lets a screen opened later see
                   // the theme as claimed.
                   record->TPPWC.push_back(at);
                   // The balance rises during the request itself. A caller that needs the old
                   // balance has to read it before asking.
                   coins = coins + (*themes[static_cast<size_t>(at)]->PassportThemeEndPrizes)[0].Value;
                   return Platform::Value(true);
               });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance,
               [this](auto&) { return Platform::Value(coins); });
        Answer(ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
                   flyups.push_back(Extensions::GetNextArg<std::shared_ptr<CurrencyParticlesDTO>>(args));
                   return Platform::Value(true);
               });
        // No sprite is delivered and no callback is run, so the tests compare the lookup keys of
        // the images and not their sprites.
        Answer(CoreEvents::Assets::Request_LoadSpriteAssetByKeyCallback,
               [](auto&) { return Platform::Value(); });
        // Count sees only the events in this list. For any other key it returns 0 whether or not
        // the event was raised.
        for (auto key : {CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject,
                         CoreEvents::Audio::Trigger_AudioPlay, CoreEvents::UI::Trigger_PushPopup,
                         CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate,
                         CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn}) {
            Record(key);
        }
    }
    void TearDown() override {
        // Running tweens are stopped before the objects they move are destroyed.
        Platform::Tweens::KillAll();
        for (auto& object : objects) {
            // A test may have destroyed one of its screens already, so only objects that are still
            // alive are destroyed here.
            if (object && !object->IsDestroyed()) {
                // Destroyed at once, because no further frame of the loop is run here to carry out
                // a delayed destruction.
                Platform::DestroyImmediate(object);
            }
        }
        objects.clear();
        for (const char* key :
             {ZiBPlatform::RewardContainer::TemplateKey, ZiBPlatform::UI::FX::BookAnimations::TemplateKey,
              PassportScreen::TemplateKey}) {
            // Templates are held by static key, so they would otherwise stay registered beyond
            // this test.
            Platform::Templates::Unregister(key);
        }
        Platform::Touchscreen::Reset();
        Platform::UI::LayoutRebuilder::Reset();
        Bus().ResetForTests();
        LoopFixture::TearDown();
    }

    static EventManager& Bus() { return EventManager::Instance(); }
    void Answer(EventKey key, std::function<Platform::Value(const Platform::ArgsPtr&)> answer) {
        // The answer is captured by value because the handler stays on the bus after this call has
        // returned.
        Bus().SetRequestListener(key, RequestHandler([answer](const Platform::ArgsPtr& args) {
                                     auto value = answer(args);
                                     if (args) {
                                         // Reading with GetNextArg moves a cursor in the
                                         // arguments. It is released only after the answer has
                                         // read them, so the next reader starts at the first
                                         // argument again.
                                         args->ReleaseCursor();
                                     }
                                     return value;
                                 }));
    }
    // Unlike the answers, this keeps the arguments together with the event name, so a test can
    // read later what was sent.
    void Record(EventKey key) {
        const std::string name(key.Text());
        Bus().AddEventListener(key, EventListener([this, name](const Platform::ArgsPtr& args) {
                                   fired.emplace_back(name, args);
                               }));
    }
    int Count(EventKey key) const {
        int n = 0;
        for (const auto& each : fired) {
            n += each.first == key.Text() ? 1 : 0;
        }
        return n;
    }

    std::shared_ptr<PassportScreen> Open() {
        auto root = Platform::Templates::Instantiate(PassportScreen::TemplateKey);
        // Remembered so that TearDown destroys it. Screens from several calls in one test
        // therefore exist side by side.
        objects.push_back(root);
        root->SetActive(true);
        auto screen = root->GetComponent<PassportScreen>();
        // The screen receives one argument, a null pointer of the DTO type, which is different
        // from receiving no arguments.
        screen->Initialize(
            Platform::Args::Of(std::shared_ptr<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>()));
        return screen;
    }
    // Gives one entry for each slot, in slot order. A hidden slot reads as "hidden" whatever key
    // it still carries, so leftovers from an earlier theme do not matter.
    static std::vector<std::string> Keys(const PageDisplay& page) {
        std::vector<std::string> keys;
        for (const auto& image : page.StampImages) {
            keys.push_back(image->gameObject().activeSelf() ? image->AssetLookupKey : "hidden");
        }
        return keys;
    }
    // Fills the expected list up to the full number of slots. The subtraction is unsigned, so
    // shown must not exceed StampSlotCount or the size wraps to a huge number.
    static std::vector<std::string> Hidden(std::size_t shown) {
        std::vector<std::string> rest(static_cast<std::size_t>(PageDisplay::StampSlotCount) - shown,
                                      "hidden");
        return rest;
    }
    static std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }
    // A frame runs after the press, the move and the release, so the screen can see each phase
    // separately. The height stays the same, which makes the movement purely horizontal. A rising
    // x asks for the previous theme, a falling x for the next.
    void Swipe(float fromX, float toX) {
        Platform::Touchscreen::Press({fromX, 900.0f});
        RunFrames(1);
        Platform::Touchscreen::Move({toX, 900.0f});
        RunFrames(1);
        Platform::Touchscreen::Release();
        RunFrames(1);
    }

    int level = 1;
    // Used as an index into themes without a check, so it must stay between 0 and 2.
    int current = 0;
    int claims = 0;
    // When set, claim requests are answered with false and leave the balance and the record as
    // they were.
    bool refuseClaims = false;
    Platform::Decimal coins = Platform::Decimal(1000);
    std::vector<std::shared_ptr<Theme>> themes;
    std::set<std::string> available;
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record;
    std::shared_ptr<ZiBPersistentPassportDTO> passport;
    std::vector<std::shared_ptr<CurrencyParticlesDTO>> flyups;
    // Event names with their arguments, oldest first. Tests clear it to count from a certain point
    // on.
    std::vector<std::pair<std::string, Platform::ArgsPtr>> fired;
    std::vector<std::shared_ptr<Platform::SceneObject>> objects;
};

// The slots follow the sorted puzzles, their stamp order and the earned rule; the rest are hidden.
TEST_F(PassportScreenTest, PagesShowTheSortedStampsInTheirOrderWithKeysAndHiddenSlots) {
    struct Case {
        const char* name;
        int current;
        int level;
        std::set<std::string> available;
        std::vector<std::string> keys;
    };
    // In the first case the puzzles sort to 2.0, 4.0 and 6.1 and take pictures 3, 1 and 2 in that
    // order. The first two are earned and show 03 and 01, while the third is blank. Each list is
    // padded with hidden entries to the slot count.
    const std::vector<Case> cases = {
        // Theme 1 starts at level 11: 2.0 and 4.0 (levels 12 and 14) are done at level 15, 6.1 (16) not.
        {"sorted and earned",
         1,
         15,
         {"paris_passportStamp_01", "paris_passportStamp_03"},
         Join({"paris_passportStamp_03", "paris_passportStamp_01", "stamp_blank"}, Hidden(3))},
        {"the generic set stands in",
         1,
         15,
         {"paris_passportStamp_01"},
         Join({"generic_passportStamp_03", "paris_passportStamp_01", "stamp_blank"}, Hidden(3))},
        {"nothing earned yet", 1, 11, {}, Join({"stamp_blank", "stamp_blank", "stamp_blank"}, Hidden(3))},
        // A stamp order of one entry: picture 10 first, then picture 1 for the missing entries.
        {"picture 10 and missing entries",
         2,
         30,
         {"rome_passportStamp_010", "rome_passportStamp_01"},
         Join({"rome_passportStamp_010", "rome_passportStamp_01", "rome_passportStamp_01",
               "rome_passportStamp_01"},
              Hidden(4))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All three have to be set before Open, since the pages are filled while the screen opens.
        current = c.current;
        level = c.level;
        available = c.available;
        available.insert("stamp_blank");
        auto screen = Open();
        EXPECT_EQ(Keys(*screen->_pageStatic), c.keys);
        // On opening, both pages show the same theme, so nothing differs until a page is turned.
        EXPECT_EQ(Keys(*screen->_pageTurning), c.keys);
        EXPECT_EQ(screen->_pageStatic->PageTitle->text(), themes[static_cast<size_t>(c.current)]->Name);
    }
    // Picture 1 stands in for a missing order entry, but the gap is still logged as an error.
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "no stamp order entry 1 for theme rome"));
}

// Placements are drawn once, saved at once and read back on the next showing and after a restart.
TEST_F(PassportScreenTest, StampsKeepTheirPlacementsAcrossShowingsAndANewThemeDrawsNewOnes) {
    current = 1;
    level = 15;
    auto first = Open();
    // Three placements for three puzzles, although 6.1 is not earned at level 15: blank slots get
    // a placement too.
    ASSERT_EQ(passport->PPST.size(), 3u);
    // One save covers the whole page, not one for each stamp.
    EXPECT_EQ(Count(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject), 1);
    for (int i = 0; i < 3; ++i) {
        const auto& entry = passport->PPST[static_cast<size_t>(i)];
        // The id joins the theme index and the slot index, so the three entries are 1_0, 1_1 and
        // 1_2.
        EXPECT_EQ(entry.id, "1_" + std::to_string(i));
        EXPECT_GE(entry.X, -20.0f);
        EXPECT_LE(entry.X, 19.0f);
        EXPECT_GE(entry.Y, -20.0f);
        EXPECT_LE(entry.Y, 19.0f);
        EXPECT_GE(entry.R, -70.0f);
        EXPECT_LE(entry.R, 34.0f);
        auto& slot = first->_pageStatic->StampImages[static_cast<size_t>(i)]->transform();
        EXPECT_FLOAT_EQ(slot.localPosition().x, entry.X);
        EXPECT_FLOAT_EQ(slot.localPosition().y, entry.Y);
    }
    // The saved file read back after a restart: the same record by value.
    const auto saved = passport->PPST;
    // A new object with copied entries makes sure that the second showing works from the saved
    // values and not from the earlier object.
    passport = std::make_shared<ZiBPersistentPassportDTO>();
    passport->PPST = saved;
    // Cleared so that the count below covers the second showing alone.
    fired.clear();
    auto second = Open();
    EXPECT_EQ(Count(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject), 0);
    EXPECT_EQ(passport->PPST.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The first screen is still open, so its slots can be compared directly with those of the
        // second.
        auto& a = first->_pageStatic->StampImages[static_cast<size_t>(i)]->transform();
        auto& b = second->_pageStatic->StampImages[static_cast<size_t>(i)]->transform();
        EXPECT_EQ(a.localPosition(), b.localPosition());
        EXPECT_EQ(a.localEulerAngles(), b.localEulerAngles());
    }
    // Turning back to the first theme draws and saves its two slots.
    second->GoToPreviousTheme();
    // The paris page had three entries and london adds two for its puzzles, which makes five. New
    // entries go to the end, so the last one is 0_1.
    EXPECT_EQ(passport->PPST.size(), 5u);
    EXPECT_EQ(passport->PPST.back().id, "0_1");
    EXPECT_GE(Count(CoreEvents::PersistentUserData::Trigger_SaveZibPersistentObject), 1);
}

// The buttons turn between the first and the current theme and hide at the ends; swipes turn the same way
// once the screen has been open for a second.
TEST_F(PassportScreenTest, ButtonsAndSwipesTurnPagesWithinTheFirstAndTheCurrentTheme) {
    current = 2;
    level = 25;
    auto screen = Open();
    EXPECT_EQ(screen->CurrentThemeIndex(), 2);
    EXPECT_EQ(screen->MaxThemeIndex(), 2);
    // The current theme is the last one that can be reached, so only the way back is offered.
    EXPECT_FALSE(screen->_nextThemeBtn->gameObject().activeSelf());
    EXPECT_TRUE(screen->_previousThemeBtn->gameObject().activeSelf());

    // Within the first second a swipe does nothing.
    RunFrames(1);
    // This swipe asks for the next theme, which the end of the range would block anyway. The one
    // after it asks for the previous theme and would turn to index 1 if the opening wait did not
    // hold.
    Swipe(800.0f, 500.0f);
    Swipe(500.0f, 800.0f);
    EXPECT_EQ(screen->CurrentThemeIndex(), 2);

    AdvanceSeconds(1.0);
    const auto sounds = [this] {
        int n = 0;
        for (const auto& [name, args] : fired) {
            // Only audio events carry an AudioTypeId, so the name is checked before the argument
            // is read.
            if (name == CoreEvents::Audio::Trigger_AudioPlay.Text()) {
                n += Extensions::GetNextArg<AudioTypeId>(args) == AudioTypeId::Transition_Notebook_SE ? 1 : 0;
                // The same arguments are read again when the lambda is called a second time, so
                // the cursor has to be released after each read.
                args->ReleaseCursor();
            }
        }
        return n;
    };
    const int before = sounds(); // the book's own opening
    Swipe(500.0f, 800.0f);       // to the right: the previous theme
    EXPECT_EQ(screen->CurrentThemeIndex(), 1);
    // Turning back, the static page keeps the theme being left and the turning page brings the one
    // arriving. Turning forward swaps the roles: the turning page carries the old theme away and
    // the static page shows the new one.
    EXPECT_EQ(screen->_pageStatic->PageTitle->text(), "rome");
    EXPECT_EQ(screen->_pageTurning->PageTitle->text(), "paris");
    screen->GoToPreviousTheme();
    EXPECT_EQ(screen->CurrentThemeIndex(), 0);
    EXPECT_EQ(screen->FocusedTheme()->Name, "london");
    EXPECT_FALSE(screen->_previousThemeBtn->gameObject().activeSelf());
    EXPECT_TRUE(screen->_nextThemeBtn->gameObject().activeSelf());
    screen->GoToPreviousTheme(); // nothing before the first theme
    EXPECT_EQ(screen->CurrentThemeIndex(), 0);

    Swipe(800.0f, 600.0f); // to the left: the next theme
    EXPECT_EQ(screen->CurrentThemeIndex(), 1);
    EXPECT_EQ(screen->_pageTurning->PageTitle->text(), "london");
    EXPECT_EQ(screen->_pageStatic->PageTitle->text(), "paris");
    // A distance of 50 turns nothing while the 200 above did, so the threshold lies between them.
    Swipe(800.0f, 750.0f); // below the threshold
    EXPECT_EQ(screen->CurrentThemeIndex(), 1);
    screen->GoToNextTheme();
    screen->GoToNextTheme(); // nothing past the current theme
    EXPECT_EQ(screen->CurrentThemeIndex(), 2);

    // Seven attempts were made since the first count, but only four changed the theme: 2 to 1, 1
    // to 0, 0 to 1 and 1 to 2. The short swipe and the two calls past the ends must stay silent.
    EXPECT_EQ(sounds() - before, 4);
}

// A finished theme pays once, with fly-ups from the balance before the prize; a theme with a level left,
// or one claimed already, pays nothing.
TEST_F(PassportScreenTest, ClaimingAFinishedThemePaysOnceWithFlyUpsFromTheBalanceBeforeThePrize) {
    current = 1;
    level = 21; // theme 0 (levels 1-10) and theme 1 (11-20) are done
    auto screen = Open();
    ASSERT_TRUE(screen->_pageStatic->ClaimState->activeSelf());
    EXPECT_TRUE(screen->_pageStatic->RewardContainerActive->gameObject().activeSelf());
    EXPECT_FALSE(screen->_pageStatic->RewardContainerInactive->gameObject().activeSelf());

    screen->ClaimPrize();
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(coins, Platform::Decimal(1300));
    ASSERT_EQ(flyups.size(), 1u);
    // The claim raises the balance from 1000 to 1300 while it is being answered. A starting value
    // of 1000 therefore means that the screen read the balance before it made the claim.
    EXPECT_EQ(flyups[0]->StartingCurrency, Platform::Decimal(1000));
    EXPECT_EQ(flyups[0]->CurrencyAmount, Platform::Decimal(300));
    EXPECT_EQ(flyups[0]->CurrencyType, CurrencyType::PlayMoneyCoins);
    EXPECT_EQ(Count(CoreEvents::Currencies::Trigger_DisableAllAutoBalanceUpdate), 1);
    EXPECT_TRUE(screen->_pageStatic->CompletedState->activeSelf());
    EXPECT_FALSE(screen->_pageStatic->ClaimState->activeSelf());
    EXPECT_TRUE(screen->_pageStatic->RewardContainerInactive->gameObject().activeSelf());
    EXPECT_FALSE(screen->_pageStatic->RewardContainerActive->gameObject().activeSelf());

    screen->ClaimPrize(); // claimed already
    // The count stays at 1, so the second call does not even send a request.
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(flyups.size(), 1u);

    // A new showing knows the claim from the saved record.
    auto again = Open();
    EXPECT_TRUE(again->_pageStatic->CompletedState->activeSelf());

    // The current theme with a level left shows its prizes in progress and its claim does nothing.
    level = 18;
    // Without this the earlier claim would still be on record and the page would open as
    // completed.
    record->TPPWC.clear();
    auto unfinished = Open();
    EXPECT_TRUE(unfinished->_pageStatic->InProgressState->activeSelf());
    unfinished->ClaimPrize();
    EXPECT_EQ(claims, 1);
}

// The request is sent and turned down, so balance and record stay as they were. The completed look
// on both pages therefore does not depend on the claim having been paid.
TEST_F(PassportScreenTest, ARefusedClaimLeavesTheCompletedLookAndFliesNothing) {
    current = 0;
    level = 11;
    refuseClaims = true;
    auto screen = Open();
    screen->ClaimPrize();
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(flyups.empty());
    EXPECT_TRUE(screen->_pageStatic->CompletedState->activeSelf());
    EXPECT_TRUE(screen->_pageTurning->CompletedState->activeSelf());
}

TEST_F(PassportScreenTest, TheInfoButtonPushesTheInfoPopupAndTheBookIntroPlaysOnce) {
    auto screen = Open();
    screen->_infoBtn->onClick().Invoke();
    // This must stop the test on failure: with no matching event the search below would return the
    // end iterator, which must not be dereferenced.
    ASSERT_EQ(Count(CoreEvents::UI::Trigger_PushPopup), 1);
    // The push, not the button's own sound and haptic after it.
    const auto& args = std::find_if(fired.rbegin(), fired.rend(), [](const auto& f) {
                           return f.first == CoreEvents::UI::Trigger_PushPopup.Text();
                       })->second;
    EXPECT_EQ(Extensions::GetNextArg<std::string>(args), "PassportInfoPopup");
    args->ReleaseCursor();
    ASSERT_TRUE(screen->_bookAnimations->introSequence());
    const auto intro = screen->_bookAnimations->introSequence();
    // A second Initialize on the same screen must keep the sequence it already has; a new one
    // would mean that the intro plays again.
    screen->Initialize(
        Platform::Args::Of(std::shared_ptr<VIDazedize::UI::Managers::Screens::ScreenBaseDTO>()));
    EXPECT_EQ(screen->_bookAnimations->introSequence(), intro);
    // Unlike the intro, this event is raised on both initializations.
    EXPECT_EQ(Count(CoreEvents::Advertisements::Trigger_UnhideBannerCloseBtn), 2);
}

} // namespace
