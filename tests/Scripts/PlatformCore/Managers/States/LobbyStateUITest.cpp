/*
 * Drives a lobby UI object by itself on the fixture's event bus and checks which popup requests it
 * lets through. The fixture listens for pushed popups and keeps each one as a short text. A single
 * table-driven test then calls each show method with permission off, on and off again, comparing
 * the recorded popups and the error log after each call.
 */
#include "Scripts/PlatformCore/Managers/States/Lobby/LobbyStateUI.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/TalvirUtils/Extensions.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::UI::Managers::UIElementDTO;
using VIDazedize::UI::Managers::Popups::PopupBaseDTO;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::States::Lobby::LobbyStateUI;

namespace {

// The lobby's UI alone, with the popups it pushes recorded.
class LobbyStateUITest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener(
            CoreEvents::UI::Trigger_PushPopup, EventListener(this, "popup", [this](const ArgsPtr& args) {
                // The arguments are read in the order they were sent: the popup's name, then its
                // data object.
                auto name = Extensions::GetNextArg<std::string>(args);
                const auto dto = Extensions::GetNextArgAndDispose<std::shared_ptr<UIElementDTO>>(args);
                // The suffix appears only when the data is a PopupBaseDTO, so a bare
                // "LobbySettingsPopup" means no such data came with it, while
                // "CustomerSupportPopup {over}" means it came with PushThisOverCurrentElement set.
                if (auto popup = std::dynamic_pointer_cast<PopupBaseDTO>(dto)) {
                    name += popup->PushThisOverCurrentElement ? " {over}" : " {}";
                }
                popups.push_back(name);
            }));
    }

    LobbyStateUI ui;
    std::vector<std::string> popups;
};

} // namespace

// Settings, support and no-internet are what a play would leave over its level: held back while the lobby is
// not ready or a play was accepted. The others show whenever asked.
TEST_F(LobbyStateUITest, OnlyTheGuardedPopupsWaitForTheLobbyToAllowThem) {
    const struct {
        std::string label;
        // A member pointer lets the one loop below call each show method on the same object.
        void (LobbyStateUI::*show)();
        std::string popup;
        const char* refusal; // none: never held back
    } cases[] = {
        {"settings", &LobbyStateUI::TryAndShowSettingsPopup, "LobbySettingsPopup",
         "Trying to show settings while level is being processed"},
        {"customer support", &LobbyStateUI::TryAndShowCustomerSupportPopup, "CustomerSupportPopup {over}",
         LobbyStateUI::TryAndShowCustomerSupportPopupError},
        {"no internet", &LobbyStateUI::TryAndShowInternetConnectionPopup, "NoInternetConnectionPopup {over}",
         LobbyStateUI::TryAndShowInternetConnectionPopupError},
        {"bonus wheel", &LobbyStateUI::TryAndShowBonusWheelPopup, "BonusWheelPopup", nullptr},
        {"daily login", &LobbyStateUI::TryAndShowDailyLoginPopup, "DailyLoginPopup", nullptr},
        {"league multiplier", &LobbyStateUI::TryAndShowLeagueMultiplierPopup, "LeagueMultiplierPopup",
         nullptr},
    };
    EXPECT_FALSE(ui.IsUIAllowedToBeShown()) << "held back until the lobby is ready";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The closing false checks that permission can be withdrawn after it was given.
        for (const bool allowed : {false, true, false}) {
            ui.AllowUIToBeShown(allowed);
            // Popups and log are emptied before each call, so the counts below belong to that call
            // alone.
            popups.clear();
            Log().Clear();
            (ui.*c.show)();
            if (allowed || !c.refusal) {
                EXPECT_EQ(std::vector<std::string>{c.popup}, popups);
                EXPECT_EQ(0u, Log().Count(LogType::Error)) << Log().Dump();
            } else {
                // A refused popup must leave exactly one error with its own text and push nothing.
                EXPECT_TRUE(popups.empty());
                EXPECT_EQ(1u, Log().Count(LogType::Error, c.refusal)) << Log().Dump();
            }
        }
    }
}
