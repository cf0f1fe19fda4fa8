/*
 * Follows single popups through showing, covering, closing and re-use. Each test registers its
 * templates, makes the manager and then pushes by name over the bus; after a frame it reads the
 * popup instance itself or the counters that the fixture and the popup keep. A popup may be off
 * because it was closed or because a newer one covers it, and several tests turn on that
 * difference.
 */
#include "Core/Managers/UI/PopupTestFamily.h"

#include "Core/Managers/UI/PopupDTOs/ModalPopupDTO.h"

#include <gtest/gtest.h>

using namespace PopupTests;
using VIDazedize::UI::Managers::Popups::ModalPopupDTO;

namespace {

class PopupBaseTest : public PopupFixture {
protected:
    // Gives null when the popup is not on after one frame, which the tests also use to see that a
    // push was refused.
    std::shared_ptr<TestPopup> Show(const std::string& name,
                                    const std::shared_ptr<PopupBaseDTO>& dto = nullptr) {
        Push(name, dto);
        RunFrames(1);
        return Showing(name);
    }
    void ChangeContext(GameSceneContext next) {
        // The new value is in place before the change is announced, so a listener that asks for
        // the context in reply gets the new one.
        context = next;
        Bus().Trigger(CoreEvents::UI::ScreenContext::Trigger_ScreenContextHasChanged, next);
    }
};

TEST_F(PopupBaseTest, TheCloseButtonClosesOncePerShowAndIsLiveAgainOnTheNextShow) {
    // Without auto-destroy the instance is kept after closing, which is what lets the second show
    // bring back the same pointer and test its button again.
    RegisterPopupTemplate("KeptPopup", {.autoDestroy = false, .closeButton = true});
    MakeManager();
    auto popup = Show("KeptPopup");
    ASSERT_NE(nullptr, popup);
    auto button = popup->CloseBtn();
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(button->interactable());

    button->Press();
    button->Press();
    // Goes straight to the popup's handler, past the button, and still must not add a second close
    // action in the same show.
    popup->OnCloseButtonClick();
    RunFrames(1);
    EXPECT_FALSE(popup->IsOn());
    EXPECT_EQ(1, popup->CloseButtonActions);
    EXPECT_EQ(1, popup->DisposeCount);
    EXPECT_FALSE(button->interactable());

    ASSERT_EQ(popup, Show("KeptPopup")) << "the kept instance";
    EXPECT_TRUE(button->interactable());
    button->Press();
    RunFrames(1);
    EXPECT_EQ(2, popup->CloseButtonActions);
    EXPECT_EQ(2, popup->DisposeCount);
}

TEST_F(PopupBaseTest, EveryShowPlaysTheOpeningSound) {
    RegisterPopupTemplate("KeptPopup", {.autoDestroy = false});
    RegisterPopupTemplate("BPopup");
    MakeManager();
    auto popup = Show("KeptPopup");
    EXPECT_EQ(1, sounds);
    popup->CloseUIElement();
    RunFrames(1);
    ASSERT_EQ(popup, Show("KeptPopup"));
    EXPECT_EQ(2, sounds) << "a re-used instance";

    // Pushing over the current element covers the kept popup at once. Closing this one brings the
    // kept popup back, and that counts as a show: sounds go 1, 2, 3 and then 4.
    auto b = Show("BPopup", MakeDTO(0, true));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(3, sounds);
    b->CloseUIElement();
    RunFrames(1);
    EXPECT_TRUE(popup->IsOn());
    EXPECT_EQ(4, sounds) << "brought back from under the newer popup";
}

TEST_F(PopupBaseTest, APopupShowsAndStaysOnlyInTheScreenContextsItsDTOAllows) {
    RegisterPopupTemplate("LobbyPopup");
    RegisterPopupTemplate("AnywherePopup");
    MakeManager();
    auto lobbyOnly = [] {
        auto dto = MakeDTO(0, true);
        dto->AllowedScreenContexts = GameSceneContext::Lobby;
        return dto;
    };

    context = GameSceneContext::Lobby;
    auto first = lobbyOnly();
    int closes = 0;
    first->CloseCallback = [&closes] { ++closes; };
    auto popup = Show("LobbyPopup", first);
    ASSERT_NE(nullptr, popup);
    auto anywhere = Show("AnywherePopup", MakeDTO(0, true));
    ASSERT_NE(nullptr, anywhere);
    // Covers and uncovers the lobby popup first, so the context change below meets a popup that
    // was brought back and must still react.
    anywhere->CloseUIElement();
    RunFrames(1);
    ASSERT_TRUE(popup->IsOn());

    ChangeContext(GameSceneContext::Game);
    RunFrames(1);
    EXPECT_FALSE(popup->IsOn()) << "closes itself";
    EXPECT_EQ(1, closes);

    EXPECT_EQ(nullptr, Show("LobbyPopup", lobbyOnly())) << "refused while the context is Game";
    // The refused push must not stay counted as one in progress.
    EXPECT_EQ(0, manager->PushingPopUp());

    // Set without announcing it, as the next push asks for the context anew.
    context = GameSceneContext::None;
    auto shown = Show("LobbyPopup", lobbyOnly());
    ASSERT_NE(nullptr, shown) << "None passes every DTO";
    auto open = Show("AnywherePopup", MakeDTO(0, true));
    ChangeContext(GameSceneContext::Matchmaking);
    RunFrames(1);
    EXPECT_TRUE(open->IsOn()) << "All allows every context";
}

TEST_F(PopupBaseTest, TheCloseCallbackRunsWhenThePopupClosesNotWhenItIsCovered) {
    RegisterPopupTemplate("APopup");
    RegisterPopupTemplate("BPopup");
    MakeManager();
    auto dto = MakeDTO();
    int closes = 0;
    dto->CloseCallback = [&closes] { ++closes; };
    auto a = Show("APopup", dto);
    auto b = Show("BPopup", MakeDTO(0, true));
    ASSERT_FALSE(a->IsOn());
    EXPECT_EQ(0, closes) << "only covered";

    b->CloseUIElement();
    RunFrames(1);
    a->CloseUIElement();
    // Two closes before the next frame must still run the callback once.
    a->CloseUIElement();
    RunFrames(1);
    EXPECT_EQ(1, closes);
    EXPECT_EQ(nullptr, dto->CloseCallback) << "spent: the same DTO pushed again runs none";
}

TEST_F(PopupBaseTest, CastDTOTakesOverThePushedIdentityAndQueueSettingsAndKeepsTheCallback) {
    RegisterPopupTemplate("APopup");
    MakeManager();
    auto pushed = MakeDTO(50);
    pushed->ContextId = "Payments";
    pushed->AllowedScreenContexts = GameSceneContext::Lobby;
    int closes = 0;
    pushed->CloseCallback = [&closes] { ++closes; };
    auto popup = Show("APopup", pushed);
    ASSERT_NE(nullptr, popup);

    // The pushed DTO is a plain popup DTO, so the cast has to make a modal one, fill it from the
    // pushed one and put it in its place. Later casts find a DTO that already fits, including for
    // the base type, and give the same pointer.
    auto modal = popup->CastDTO<ModalPopupDTO>();
    ASSERT_NE(nullptr, modal);
    EXPECT_EQ(pushed->UniqueID(), modal->UniqueID());
    EXPECT_EQ("Payments", modal->ContextId);
    EXPECT_EQ(50, modal->Priority);
    // A modal DTO starts with this flag on, so false here shows that the pushed value was copied
    // over it.
    EXPECT_FALSE(modal->CanBePushedOverElementsOfTheSameType) << "the pushed flag, not the modal default";
    EXPECT_TRUE(modal->HasCloseButton);
    EXPECT_EQ(GameSceneContext::All, modal->AllowedScreenContexts) << "not carried over";
    EXPECT_EQ(modal, popup->dto());
    EXPECT_EQ(modal, popup->CastDTO<ModalPopupDTO>()) << "already one";
    EXPECT_EQ(modal, popup->CastDTO<PopupBaseDTO>());

    popup->CloseUIElement();
    RunFrames(1);
    EXPECT_EQ(1, closes) << "the caller's callback still runs, once";
}

} // namespace
