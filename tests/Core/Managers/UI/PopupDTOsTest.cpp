/*
 * Pins down the defaults of the popup DTOs, what CopyFrom carries over, and the condition that
 * decides whether a popup may show in a screen context. The DTO tests build objects directly and
 * need no bus; the condition tests switch the context answer on the fixture's bus. Ids come from
 * one sequence shared by the DTO types, so the order and number of objects built in a test matter.
 */
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/UI/PopupDTOs/ApiErrorWithLoaderPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/InternetConnectionPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/LoadingPopupDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"

#include <gtest/gtest.h>
#include <memory>

using namespace VIDazedize::UI::Managers::Popups;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::UI::Managers::Screens::GameSceneContext;

TEST(PopupDTOsTest, EveryDTOGetsTheNextIdAndModalOnesMayStackOverTheirOwnKind) {
    auto plain = std::make_shared<PopupBaseDTO>();
    auto loading = std::make_shared<LoadingPopupDTO>();
    auto apiError = std::make_shared<ApiErrorWithLoaderPopupDTO>();
    auto noInternet = std::make_shared<InternetConnectionPopupDTO>();
    EXPECT_EQ(plain->UniqueID() + 1, loading->UniqueID());
    // Four DTOs built in a row: if the plain one gets id n, the loading one gets n + 1, the API
    // error one n + 2 and this one n + 3. Building another in between would break the sums.
    EXPECT_EQ(plain->UniqueID() + 3, noInternet->UniqueID());

    EXPECT_FALSE(plain->CanBePushedOverElementsOfTheSameType);
    EXPECT_EQ(0, plain->Priority);
    EXPECT_FALSE(plain->PushThisOverCurrentElement);
    for (const ModalPopupDTO* modal :
         {static_cast<ModalPopupDTO*>(loading.get()), static_cast<ModalPopupDTO*>(apiError.get()),
          static_cast<ModalPopupDTO*>(noInternet.get())}) {
        EXPECT_TRUE(modal->CanBePushedOverElementsOfTheSameType);
        EXPECT_TRUE(modal->HasCloseButton);
    }
}

// The no-internet DTO has a Priority of its own that hides the one in PopupBaseDTO. Which one is
// meant depends on the static type, so the cast to the base reaches the field the queue reads, and
// writing 50 there leaves the other at 1000.
TEST(PopupDTOsTest, TheNoInternetPriorityIsItsOwnAndLeavesTheQueuePriorityAlone) {
    InternetConnectionPopupDTO dto;
    EXPECT_TRUE(dto.IsConnected);
    EXPECT_EQ(1000, dto.Priority);
    EXPECT_EQ(0, static_cast<PopupBaseDTO&>(dto).Priority) << "the queue reads the popup priority";
    static_cast<PopupBaseDTO&>(dto).Priority = 50;
    EXPECT_EQ(1000, dto.Priority);
}

TEST(PopupDTOsTest, ANewPopupDTOHasTheQueueBlockerAndContextDefaults) {
    PopupBaseDTO dto;
    EXPECT_EQ(Platform::Color(0.0f, 0.0f, 0.0f, 0.9925f), dto.BlockerColor);
    EXPECT_FALSE(dto.ShowOnTopOfExistingPopups);
    EXPECT_FALSE(dto.CloseCallback);
    EXPECT_EQ(GameSceneContext::All, dto.AllowedScreenContexts);
    ASSERT_NE(nullptr, dto.UIElementDisplayCondition());
    // The temporary lives until the comparison is done, so two conditions exist side by side and
    // cannot share an address by re-use.
    EXPECT_NE(PopupBaseDTO().UIElementDisplayCondition(), dto.UIElementDisplayCondition()) << "one per DTO";

    LoadingPopupDTO loading;
    EXPECT_TRUE(loading.CloseEventNames.empty());
    // One expectation covers four flags: it fails as soon as one of them is on by default.
    EXPECT_FALSE(loading.ShowText || loading.AnimateText || loading.ShowEllipses || loading.AnimateEllipses);
}

TEST(PopupDTOsTest, CopyFromTakesTheQueueAndBlockerSettingsButKeepsTheReceiversOwn) {
    PopupBaseDTO source;
    // The source gets values that differ from the defaults, so a copied field can be told from one
    // left alone.
    source.Priority = 50;
    source.ContextId = "Payments";
    source.PushThisOverCurrentElement = true;
    source.BlockerColor = Platform::Color(1.0f, 0.0f, 0.0f, 0.5f);
    source.CanBePushedOverElementsOfTheSameType = true;
    source.ShowOnTopOfExistingPopups = true;
    source.CloseCallback = [] {};
    source.AllowedScreenContexts = GameSceneContext::Lobby;

    ModalPopupDTO copy;
    // A modal DTO has this on by default; turning it off first means that true after the copy can
    // only have come from the source.
    copy.CanBePushedOverElementsOfTheSameType = false;
    copy.CopyFrom(source);
    EXPECT_EQ(source.UniqueID(), copy.UniqueID());
    EXPECT_EQ("Payments", copy.ContextId);
    EXPECT_EQ(50, copy.Priority);
    EXPECT_TRUE(copy.PushThisOverCurrentElement);
    EXPECT_EQ(source.BlockerColor, copy.BlockerColor);
    EXPECT_TRUE(copy.CanBePushedOverElementsOfTheSameType);
    // From here on are the fields that stay with the receiver. Each still has its default although
    // the source was given another value.
    EXPECT_FALSE(copy.ShowOnTopOfExistingPopups);
    EXPECT_FALSE(copy.CloseCallback);
    EXPECT_EQ(GameSceneContext::All, copy.AllowedScreenContexts);
    EXPECT_TRUE(copy.HasCloseButton);

    // A plain element DTO gives only its id and context.
    VIDazedize::UI::Managers::UIElementDTO plain;
    plain.ContextId = "X";
    copy.CopyFrom(plain);
    EXPECT_EQ(plain.UniqueID(), copy.UniqueID());
    // Still the 50 from the first copy: a source without queue settings does not reset them.
    EXPECT_EQ(50, copy.Priority);
}

class PopupDisplayConditionTest : public CoreTests::CoreTestFixture {
protected:
    void AnswerContext(GameSceneContext context) {
        // Setting the listener again replaces the former answer, which lets a test change the
        // context in a loop.
        Bus().SetRequestListener(
            CoreEvents::UI::ScreenContext::Request_CurrentScreenContextd,
            RequestHandler([context](const Platform::ArgsPtr&) { return Platform::Value(context); }));
    }
};

// A popup may show when the current flags minus the allowed ones leave nothing. Allowed Lobby with
// current Lobby and Game leaves Game, so it is refused; current None leaves nothing and passes
// even there. Allowed None refuses a set flag such as Tutorial.
TEST_F(PopupDisplayConditionTest, TheCurrentContextMustHaveNoFlagOutsideTheAllowedOnes) {
    struct Case {
        GameSceneContext allowed;
        GameSceneContext current;
        bool shown;
    };
    const Case cases[] = {
        {GameSceneContext::All, GameSceneContext::Game, true},
        {GameSceneContext::Lobby, GameSceneContext::Lobby, true},
        {GameSceneContext::Lobby, GameSceneContext::Game, false},
        {GameSceneContext::Lobby, GameSceneContext::None, true},
        {GameSceneContext::None, GameSceneContext::Tutorial, false},
        {GameSceneContext::Lobby | GameSceneContext::Game, GameSceneContext::Game, true},
        {GameSceneContext::Lobby, GameSceneContext::Lobby | GameSceneContext::Game, false},
    };
    for (const auto& c : cases) {
        AnswerContext(c.current);
        PopupBaseDTO dto;
        dto.AllowedScreenContexts = c.allowed;
        // The message gives both flag sets as numbers, which tells the failing row of the table.
        EXPECT_EQ(c.shown, dto.UIElementDisplayCondition()->CanBeShown(Bus(), dto))
            << static_cast<int>(c.allowed) << " / " << static_cast<int>(c.current);
    }
}

TEST_F(PopupDisplayConditionTest, NoAnswerCountsAsNoneAndOtherDTOsAlwaysPass) {
    PopupBaseDTO dto;
    dto.AllowedScreenContexts = GameSceneContext::Lobby;
    // No handler has been set yet, so the context counts as None and a lobby DTO passes.
    EXPECT_TRUE(dto.UIElementDisplayCondition()->CanBeShown(Bus(), dto));
    AnswerContext(GameSceneContext::Game);
    EXPECT_FALSE(dto.UIElementDisplayCondition()->CanBeShown(Bus(), dto));
    // This type is not a popup DTO and has no allowed contexts to compare, so it passes although
    // the context is Game.
    VIDazedize::UI::Managers::UIElementDTO other;
    EXPECT_TRUE(dto.UIElementDisplayCondition()->CanBeShown(Bus(), other));
}
