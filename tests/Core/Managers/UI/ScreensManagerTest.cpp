/*
 * Drives a live screens manager through bus triggers and a hand-stepped frame loop, then checks
 * which screen shows, what it was handed and in which order the focus, context and breadcrumb
 * events came. The screen tests register their templates, make the manager, push by name and run a
 * few frames so that loading and popping can finish. Results are read back through bus requests
 * and through the lists the fixture records, which are cleared where only the later events matter.
 * The last test leaves the manager out and feeds DTOs straight to the context service, one table
 * row at a time.
 */
#include "Core/Managers/UI/ScreensTestFamily.h"

#include "Core/Managers/UI/UIServices/ScreenContextService.h"
#include "Core/Managers/UI/UIServices/UIElementsManagerService/UIElementsManagerUIStatusService.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace ScreensTests;
using VIDazedize::UI::Managers::UIState;
using VIDazedize::UI::Managers::Screens::ScreenContextService;

namespace {

// Builds the text the fixture records for a focus gain, so that whole event lists can be compared.
// A DTO with id 7 pushed for the shop gives "gain ShopScreen 7 ScreensTests.ShopScreen". The class
// is passed without its namespace, and the DTO must not be null.
std::string Gain(const std::string& name, const std::shared_ptr<UIElementDTO>& dto, const std::string& cls) {
    return "gain " + name + " " + std::to_string(dto->UniqueID()) + " ScreensTests." + cls;
}

class ScreensManagerTest : public ScreensFixture {};

TEST_F(ScreensManagerTest, ANewScreenReplacesTheShowingOneAndRemembersItsName) {
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    RegisterScreenTemplate<ShopScreen>("ShopScreen");
    MakeManager();
    auto lobbyDTO = std::make_shared<TestScreenDTO>();
    PushScreen("LobbyScreen", lobbyDTO);
    // The first push has nothing to pop and is showing after one frame. The replacement below is
    // given two.
    RunFrames(1);
    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);
    EXPECT_EQ("", lobby->PreviousScreen) << "nothing was shown before it";

    auto shopDTO = std::make_shared<TestScreenDTO>();
    // Pushed under a dotted name: the screen is then found under the last segment alone, while the
    // breadcrumb keeps the whole string.
    PushScreen("ZiBPlatform.UI.ShopScreen", shopDTO);
    RunFrames(2);

    auto shop = Showing("ShopScreen");
    ASSERT_NE(nullptr, shop);
    EXPECT_TRUE(lobby->IsDestroyed()) << "popped with destruction allowed";
    EXPECT_EQ("LobbyScreen", shop->PreviousScreen);
    EXPECT_EQ(shopDTO, shop->dto());
    // Comparing the full list also pins the order: the old screen loses focus before the new one
    // gains it, and an extra or repeated event fails the test.
    EXPECT_EQ((std::vector<std::string>{Gain("LobbyScreen", lobbyDTO, "LobbyScreen"), "lost LobbyScreen",
                                        Gain("ShopScreen", shopDTO, "ShopScreen")}),
              events);
    EXPECT_EQ((std::vector<std::string>{"Push Screen LobbyScreen", "Push Screen ZiBPlatform.UI.ShopScreen"}),
              breadcrumbs)
        << "the name exactly as the caller passed it";
    EXPECT_EQ("ShopScreen", LastPushedID());
    EXPECT_EQ("ShopScreen", FocusedID());
    EXPECT_EQ(shop, LastPushedScreen());
    auto state = Bus().Request<std::shared_ptr<UIState>>(CoreEvents::UI::Request_GetUIState);
    ASSERT_NE(nullptr, state);
    EXPECT_EQ("ShopScreen", state->GetElementType(1)) << "screens sit on layer 1";
}

TEST_F(ScreensManagerTest, AReplacedScreenPlaysItsOutAnimationBeforeTheNewOneShowsButAClearSkipsIt) {
    DatesFollowTheLoop();
    RegisterAnimatedScreenTemplate<LobbyScreen>("LobbyScreen", 0.3f, 0.5f);
    RegisterAnimatedScreenTemplate<ShopScreen>("ShopScreen", 0.3f, 0.5f);
    // This screen has no animations of its own, so the only Out that could hold it back at the end
    // of the test is the shop's.
    RegisterScreenTemplate<GameplayScreen>("GameplayScreen");
    MakeManager();
    PushScreen("LobbyScreen");
    RunFrames(1);
    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);
    // 0.4 s outlasts the 0.3 s In animation, so the lobby has settled before it is replaced.
    AdvanceSeconds(0.4);
    events.clear();

    PushScreen("ShopScreen");
    RunFrames(1);
    // 0.3 s of the 0.5 s Out have passed, so the lobby must still be on and no focus event may
    // have been fired.
    AdvanceSeconds(0.3);
    EXPECT_TRUE(lobby->IsOn()) << "still playing Out";
    EXPECT_EQ(nullptr, Showing("ShopScreen"));
    EXPECT_TRUE(events.empty());
    // 0.6 s in all, past the 0.5 s Out: the lobby is gone and the shop has taken its place.
    AdvanceSeconds(0.3);
    auto shop = Showing("ShopScreen");
    ASSERT_NE(nullptr, shop);
    EXPECT_TRUE(lobby->IsDestroyed());
    EXPECT_EQ("LobbyScreen", shop->PreviousScreen);
    ASSERT_EQ(2u, events.size());
    EXPECT_EQ("lost LobbyScreen", events[0]);
    // Only the start of the text is compared, because the push carried no DTO and the test has no
    // id to expect.
    EXPECT_EQ(0u, events[1].rfind("gain ShopScreen", 0));
    AdvanceSeconds(0.4);

    // No pop on a clear: the animated shop goes at once and the next screen does not wait for its Out.
    DuringNextFrame([&] { ClearAndPush("GameplayScreen"); });
    RunFrames(1);
    // A single frame is far shorter than the shop's 0.5 s Out, so its destruction here shows that
    // the animation was not waited for.
    EXPECT_TRUE(shop->IsDestroyed());
    RunFrames(2);
    EXPECT_NE(nullptr, Showing("GameplayScreen"));
}

TEST_F(ScreensManagerTest, PushingTheShowingScreenAgainOnlyHandsItTheNewDTO) {
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    MakeManager();
    auto first = std::make_shared<TestScreenDTO>();
    PushScreen("LobbyScreen", first);
    RunFrames(1);
    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);

    auto second = std::make_shared<TestScreenDTO>();
    // The name matches the screen already showing, so the manager passes the DTO on instead of
    // making another screen.
    PushScreen("LobbyScreen", second);
    RunFrames(2);

    EXPECT_EQ(lobby, Showing("LobbyScreen"));
    // The first DTO came in through Initialize, so the list of updates holds the second one alone.
    ASSERT_EQ(1u, lobby->Updated.size());
    EXPECT_EQ(second, lobby->Updated[0]);
    // One initialisation, one load and one instantiated element together rule out a second lobby
    // hidden behind the first.
    EXPECT_EQ(1, lobby->InitializeCount);
    EXPECT_EQ(1, assets->Loads);
    EXPECT_EQ(1u, manager->InstantiatedElements().size());
    EXPECT_EQ(1u, events.size()) << "focus unchanged";
    // A breadcrumb is left for a push even when the showing screen absorbs it.
    EXPECT_EQ(2u, breadcrumbs.size());
}

TEST_F(ScreensManagerTest, ClearAndPushDestroysTheScreenAtOnceAndShowsTheNewOneAFrameLaterWithNoWayBack) {
    // Kept when popped, so the clear-and-push re-uses it without a load and its frame can be counted.
    RegisterScreenTemplate<GameplayScreen>("GameplayScreen", /*autoDestroy=*/false);
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    MakeManager();
    PushScreen("GameplayScreen");
    RunFrames(1);
    auto gameplay = Showing("GameplayScreen");
    ASSERT_NE(nullptr, gameplay);
    PushScreen("LobbyScreen");
    RunFrames(2);
    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);
    // Popped but kept: the pointer stays valid for comparison, and the same object is expected
    // back below.
    ASSERT_FALSE(gameplay->IsOn());
    events.clear();

    auto dto = std::make_shared<TestScreenDTO>();
    // These are filled in inside the frame, since the state right after the trigger is gone once
    // the frame has ended. Their starting values differ from the expected ones, so the test also
    // fails if the work never runs.
    bool destroyedAtOnce = false;
    std::string lastPushedAtOnce = "unset";
    DuringNextFrame([&] {
        ClearAndPush("GameplayScreen", dto);
        destroyedAtOnce = lobby->IsDestroyed();
        lastPushedAtOnce = LastPushedID();
    });
    RunFrames(1);
    EXPECT_TRUE(destroyedAtOnce);
    // The clear empties the last pushed name within the trigger itself, before the new screen is
    // there to replace it.
    EXPECT_EQ("", lastPushedAtOnce);
    EXPECT_EQ(nullptr, LastPushedScreen());
    // The lobby already counted as destroyed inside the frame, yet its focus loss is reported just
    // once, by the end of that frame.
    EXPECT_EQ(std::vector<std::string>{"lost LobbyScreen"}, events) << "gone at the end of that frame";
    EXPECT_EQ(nullptr, Showing("GameplayScreen"));

    RunFrames(1);
    ASSERT_EQ(gameplay, Showing("GameplayScreen")) << "one frame later";
    // The lobby was showing right before, but a clear hands on no name. With the ordinary push
    // this would read "LobbyScreen".
    EXPECT_EQ("", gameplay->PreviousScreen);
    EXPECT_EQ(dto, gameplay->dto());
    EXPECT_EQ(0, lobby->DisposeCount) << "destroyed, not closed";
    EXPECT_EQ((std::vector<std::string>{"lost LobbyScreen", Gain("GameplayScreen", dto, "GameplayScreen")}),
              events);
    EXPECT_EQ("Push Screen GameplayScreen", breadcrumbs.back());

    // Going back would be a push and leave a breadcrumb, so an unchanged count proves that none
    // was made.
    const auto pushes = breadcrumbs.size();
    auto back = manager->GoToPreviousScreen();
    RunFrames(2);
    // Having no previous screen is not an error: the task completes normally and the showing
    // screen stays.
    EXPECT_TRUE(back.IsCompletedSuccessfully());
    EXPECT_EQ(pushes, breadcrumbs.size()) << "nothing to go back to";
    EXPECT_EQ(gameplay, Showing("GameplayScreen"));
}

TEST_F(ScreensManagerTest, GoingBackPushesThePreviousScreenWithADefaultDTOAndKeepsTheContext) {
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    RegisterScreenTemplate<ShopScreen>("ShopScreen");
    MakeManager();
    auto lobbyDTO = std::make_shared<TestScreenDTO>(GameSceneContext::Lobby);
    PushScreen("LobbyScreen", lobbyDTO);
    RunFrames(1);
    // The shop moves the context from Lobby to Game, which makes it visible below whether going
    // back touches the context.
    PushScreen("ShopScreen", std::make_shared<TestScreenDTO>(GameSceneContext::Game));
    RunFrames(2);
    auto shop = Showing("ShopScreen");
    ASSERT_NE(nullptr, shop);

    auto back = manager->GoToPreviousScreen();
    RunFrames(2);

    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);
    EXPECT_TRUE(back.IsCompletedSuccessfully());
    EXPECT_TRUE(shop->IsDestroyed());
    EXPECT_EQ("ShopScreen", lobby->PreviousScreen);
    ASSERT_NE(nullptr, lobby->dto());
    // The lobby's first DTO is not kept for the way back. Comparing pointers shows a different
    // object, and the larger id shows that it was made later.
    EXPECT_NE(lobbyDTO, lobby->dto());
    EXPECT_GT(lobby->UniqueID(), lobbyDTO->UniqueID()) << "a fresh default DTO";
    // The default DTO made for going back changes nothing: the context is neither put back to
    // Lobby nor reset to None. A default ScreenBaseDTO pushed by a caller does reset it, as the
    // next test shows.
    EXPECT_EQ(GameSceneContext::Game, CurrentContext());
    EXPECT_EQ("Push Screen LobbyScreen", breadcrumbs.back());
}

TEST_F(ScreensManagerTest, TheContextFollowsTheDTOBeforeTheScreenShowsAndOnlyWhenItDiffers) {
    // Kept when popped, so that its second showing happens within the push.
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen", /*autoDestroy=*/false);
    RegisterScreenTemplate<ShopScreen>("ShopScreen");
    RegisterScreenTemplate<GameplayScreen>("GameplayScreen");
    MakeManager();
    EXPECT_EQ(GameSceneContext::None, CurrentContext());

    PushScreen("LobbyScreen");
    RunFrames(1);
    EXPECT_EQ(GameSceneContext::None, CurrentContext()) << "no DTO, no change";

    auto shopDTO = std::make_shared<TestScreenDTO>(GameSceneContext::Game);
    events.clear();
    PushScreen("ShopScreen", shopDTO);
    // Read before any frame has run: the context changes inside the push trigger, not when the
    // screen has loaded.
    EXPECT_EQ(GameSceneContext::Game, CurrentContext());
    RunFrames(2);
    // The recorder writes the enum as a number: in this test 8 is Game, 2 is Lobby and 0 is None.
    // The context comes first, ahead of the old screen's focus loss.
    EXPECT_EQ((std::vector<std::string>{"context 8", "lost LobbyScreen",
                                        Gain("ShopScreen", shopDTO, "ShopScreen")}),
              events);

    events.clear();
    // The first push is absorbed by the showing shop and the second replaces it. Both ask for the
    // context already set, so neither may announce it.
    PushScreen("ShopScreen", std::make_shared<TestScreenDTO>(GameSceneContext::Game));
    PushScreen("GameplayScreen", std::make_shared<TestScreenDTO>(GameSceneContext::Game));
    RunFrames(2);
    ASSERT_NE(nullptr, Showing("GameplayScreen"));
    EXPECT_EQ(0, std::count(events.begin(), events.end(), "context 8")) << "already Game";

    // The kept lobby shows within the push: the context has changed before it.
    auto lobbyDTO = std::make_shared<TestScreenDTO>(GameSceneContext::Lobby);
    events.clear();
    PushScreen("LobbyScreen", lobbyDTO);
    // No frames are run before this check. The kept lobby needs no load, so context, focus loss
    // and focus gain have all been fired by the time the trigger returns.
    EXPECT_EQ((std::vector<std::string>{"context 2", "lost GameplayScreen",
                                        Gain("LobbyScreen", lobbyDTO, "LobbyScreen")}),
              events);

    // Changed even though the push is absorbed by the showing screen.
    PushScreen("LobbyScreen", std::make_shared<TestScreenDTO>(GameSceneContext::Tutorial));
    EXPECT_EQ(GameSceneContext::Tutorial, CurrentContext());
    // A DTO that asks for None differs from no DTO at all: without one the context is left alone,
    // with this one it goes from Tutorial to None.
    PushScreen("LobbyScreen", std::make_shared<ScreenBaseDTO>());
    EXPECT_EQ(GameSceneContext::None, CurrentContext()) << "a DTO left at None sets None again";
    EXPECT_EQ("context 0", events.back());
}

TEST_F(ScreensManagerTest, ACloseRequestByIdDoesNothing) {
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    MakeManager();
    auto dto = std::make_shared<TestScreenDTO>();
    PushScreen("LobbyScreen", dto);
    RunFrames(1);
    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);

    // Tries both routes to a close with the id of the showing screen's own DTO, a direct call and
    // the bus trigger, so that a mismatched id cannot explain the lack of effect.
    manager->RequestPopUIElement(Platform::Args::Of(dto->UniqueID()));
    Bus().Trigger(CoreEvents::UI::Trigger_ClosePopup, dto->UniqueID());
    RunFrames(2);

    EXPECT_EQ(lobby, Showing("LobbyScreen"));
    EXPECT_TRUE(lobby->InFocus());
    EXPECT_EQ(0, lobby->DisposeCount);
}

TEST_F(ScreensManagerTest, AScreenWhoseInitialisationThrowsIsShownAllTheSame) {
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    MakeManager();
    auto dto = std::make_shared<TestScreenDTO>();
    // Makes TestScreen::Initialize throw after its base part has run.
    dto->ThrowOnInitialize = true;
    PushScreen("LobbyScreen", dto);
    RunFrames(1);

    // The exception is caught and logged around the initialisation. The absence of the second
    // message shows that it did not travel on and cut short the rest of the showing.
    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "InitializeElement failed: "));
    EXPECT_FALSE(Log().Contains(Platform::LogType::Error, "UiElementsManager Finish exception"));
    auto lobby = Showing("LobbyScreen");
    ASSERT_NE(nullptr, lobby);
    EXPECT_TRUE(lobby->InFocus());
    // The DTO is in place because the base Initialize runs before the throw.
    EXPECT_EQ(dto, lobby->dto());
    EXPECT_EQ(lobby, LastPushedScreen());
}

TEST_F(ScreensManagerTest, DisposeRemovesTheContextAnswerAndCancelsAClearAndPushInFlight) {
    RegisterScreenTemplate<LobbyScreen>("LobbyScreen");
    RegisterScreenTemplate<ShopScreen>("ShopScreen");
    MakeManager();
    PushScreen("LobbyScreen", std::make_shared<TestScreenDTO>(GameSceneContext::Lobby));
    RunFrames(1);
    ASSERT_EQ(GameSceneContext::Lobby, CurrentContext());

    // No frame runs between the trigger and Dispose, so the clear-and-push is still waiting for
    // its next step when the manager goes.
    ClearAndPush("ShopScreen");
    EXPECT_TRUE(manager->Dispose());
    RunFrames(3);

    EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "ClearExistingScreenAndPush exception: "));
    // The one load is the lobby's. The cancelled operation ends with a logged exception and does
    // not reach the shop's assets.
    EXPECT_EQ(1, assets->Loads) << "the shop was never asked for";
    EXPECT_EQ(0u, Bus().HandlerCount(CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd));
    // With no handler left the request yields the type's default value, which reads as None
    // although the context was Lobby.
    EXPECT_EQ(GameSceneContext::None, CurrentContext()) << "no answer any more";
    // Both triggers are fired again after Dispose: loads and logged exceptions must stay at one
    // each, which shows that nothing reacts any more.
    ClearAndPush("ShopScreen");
    PushScreen("ShopScreen");
    RunFrames(2);
    EXPECT_EQ(1, assets->Loads);
    EXPECT_EQ(1u, Log().Count(Platform::LogType::Error, "ClearExistingScreenAndPush exception: "))
        << "no listener left";
}

// The service on its own: what each DTO does to the current context.
class ScreenContextServiceTest : public CoreTests::CoreTestFixture {};

TEST_F(ScreenContextServiceTest, TakesADifferentContextAndAnnouncesIt) {
    // One row: the context to start from, whether a DTO is passed, the context it asks for, the
    // context expected afterwards and whether a change is announced. Without a DTO the asked value
    // is ignored.
    struct Case {
        GameSceneContext current;
        bool withDTO;
        GameSceneContext asked;
        GameSceneContext after;
        bool announced;
    };
    // For example, the row from Lobby asking for Game first sets Lobby, then passes a Game DTO,
    // and expects Game with a single announcement. Asking for Lobby again expects silence.
    const Case cases[] = {
        {GameSceneContext::None, false, GameSceneContext::None, GameSceneContext::None, false},
        {GameSceneContext::Lobby, false, GameSceneContext::None, GameSceneContext::Lobby, false},
        {GameSceneContext::Lobby, true, GameSceneContext::Lobby, GameSceneContext::Lobby, false},
        {GameSceneContext::Lobby, true, GameSceneContext::Game, GameSceneContext::Game, true},
        {GameSceneContext::Game, true, GameSceneContext::None, GameSceneContext::None, true},
        {GameSceneContext::None, true, GameSceneContext::Tutorial, GameSceneContext::Tutorial, true},
    };
    auto& bus = Bus();
    for (const auto& c : cases) {
        // Drops the previous row's listener, which holds a reference to that row's own list and
        // must not be called once the list is gone.
        bus.ResetForTests();
        std::vector<GameSceneContext> announced;
        bus.AddEventListener(
            CoreEvents::UI::ScreenContext::Trigger_ScreenContextHasChanged,
            VIDazedize::Managers::EventListener([&](const Platform::ArgsPtr& a) {
                announced.push_back(VIDazedize::Utils::Extensions::GetNextArgAndDispose<GameSceneContext>(a));
            }));
        auto service = std::make_shared<ScreenContextService>();
        // A new service already stands at None, so that start needs no step. Other starts are
        // reached by a first SetContext, whose announcement is thrown away so that the tested call
        // alone counts.
        if (c.current != GameSceneContext::None) {
            service->SetContext(std::make_shared<TestScreenDTO>(c.current));
            announced.clear();
        }
        service->SetContext(c.withDTO ? std::make_shared<TestScreenDTO>(c.asked) : nullptr);
        // Names the failing row by its numbers, such as "2 -> 8" or "2 -> no DTO".
        const auto label = std::to_string(static_cast<int>(c.current)) + " -> " +
                           (c.withDTO ? std::to_string(static_cast<int>(c.asked)) : "no DTO");
        EXPECT_EQ(c.after,
                  bus.Request<GameSceneContext>(CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd))
            << label;
        // Compares the whole list, so a change announced twice fails just like one not announced.
        EXPECT_EQ(c.announced ? std::vector<GameSceneContext>{c.after} : std::vector<GameSceneContext>{},
                  announced)
            << label;
        // Dispose must take the service's request handler off the bus.
        service->Dispose();
        EXPECT_EQ(0u, bus.HandlerCount(CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd))
            << label;
    }
}

} // namespace
