// Player support in the runner's game, by touches against the backend stand-in: the lobby's settings open
// the support form with the player's details; a bad e-mail is marked and sends nothing; a valid ticket
// reaches the stand-in under its category and the form says so; a refused one shows the error.
#include "Core/Events/CoreEvents.h"
#include "Platform/Backend/SupportRoutes.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/InputField.h"
#include "Platform/UI/Text.h"
#include "RunnerGameFixture.h"
#include "Scripts/UIScripts/Lobby/LobbyTopBar.h"
#include "Scripts/UIScripts/Popups/CustomerSupportPopup.h"
#include "Scripts/UIScripts/Popups/Settings/LobbySettingsPopup.h"
#include "Scripts/UIScripts/Popups/SupportDropdown.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using ZiBPlatform::UI::Popups::CustomerSupportPopup;

class RunnerSupportTest : public RunnerTests::RunnerGameFixture {
protected:
    void SetUp() override {
        RunnerGameFixture::SetUp();
        // The balance header's few seconds are counted in dates.
        DatesFollowTheLoop();
    }

    // The lobby's settings, then their support button: the form, once it has the player's details.
    std::shared_ptr<CustomerSupportPopup> OpenTheForm() {
        if (!EnterTheLobbyOnASecondStart() || !ClaimTheDaysLoginReward()) {
            ADD_FAILURE() << "no lobby" << Log().Dump();
            return nullptr;
        }
        // The claimed day's balance header keeps the bar out of reach for its few seconds.
        auto bar = Showing<ZiBPlatform::UI::Lobby::LobbyTopBar>();
        if (!bar || !RunUntil([&] { return bar->_settingsButton->IsInteractable(); }, 600) ||
            !TapOn(bar->_settingsButton->gameObject())) {
            ADD_FAILURE() << "no settings button" << Log().Dump();
            return nullptr;
        }
        std::shared_ptr<ZiBPlatform::UI::Popups::LobbySettingsPopup> settings;
        if (!RunUntil(
                [&] {
                    return (settings = Showing<ZiBPlatform::UI::Popups::LobbySettingsPopup>()) != nullptr;
                },
                600) ||
            !TapOn(settings->SupportButton()->gameObject())) {
            ADD_FAILURE() << "no support button" << Log().Dump();
            return nullptr;
        }
        std::shared_ptr<CustomerSupportPopup> form;
        if (!RunUntilAnswered([&] {
                form = Showing<CustomerSupportPopup>();
                return form && !form->UserIdText().empty();
            })) {
            ADD_FAILURE() << "no support form" << Log().Dump();
            return nullptr;
        }
        return form;
    }

    // Fills the form by touches: the category from its drop-down, the e-mail and the description typed.
    void Fill(CustomerSupportPopup& form, const std::string& category, const std::string& email) {
        auto& dropdown = *form.CategoryDropdown();
        ASSERT_TRUE(TapOn(dropdown.CaptionButton()->gameObject()));
        const auto& options = dropdown.Options();
        const auto at = std::find(options.begin(), options.end(), category);
        ASSERT_NE(options.end(), at) << category;
        ASSERT_TRUE(
            TapOn(dropdown.OptionButton(static_cast<std::size_t>(at - options.begin()))->gameObject()));
        // The header names the topic chosen, no longer the placeholder.
        EXPECT_EQ(category,
                  dropdown.CaptionButton()->GetComponentInChildren<Platform::UI::Text>(true)->text());
        ASSERT_TRUE(TapOn(form.EmailField()->gameObject()));
        form.EmailField()->SetText(email);
        ASSERT_TRUE(TapOn(form.DescriptionField()->gameObject()));
        form.DescriptionField()->SetText("The level froze after the hammer.");
    }
};

} // namespace

TEST_F(RunnerSupportTest, TheFormShowsThePlayersDetailsMarksABadEmailAndFilesAValidTicketUnderItsCategory) {
    auto form = OpenTheForm();
    ASSERT_TRUE(form);
    EXPECT_NE(std::string::npos, form->UserIdText().find("User ID")) << form->UserIdText();
    EXPECT_NE(std::string::npos, form->VersionText().find("Version")) << form->VersionText();
    EXPECT_NE(std::string::npos, form->UsernameText().find("Username")) << form->UsernameText();

    ASSERT_NO_FATAL_FAILURE(Fill(*form, "Technical", "not-an-address"));
    ASSERT_TRUE(TapOn(form->SubmitButton()->gameObject()));
    EXPECT_TRUE(form->EmailMarkerShown());
    RunFrames(30);
    EXPECT_TRUE(server.Support().Tickets().empty()) << "a bad e-mail sends nothing";

    form->EmailField()->SetText("player@example.com");
    ASSERT_TRUE(TapOn(form->SubmitButton()->gameObject()));
    EXPECT_FALSE(form->EmailMarkerShown());
    ASSERT_TRUE(RunUntilAnswered([&] { return form->Submitted(); })) << form->StatusText() << Log().Dump();
    EXPECT_EQ(CustomerSupportPopup::SubmittedText, form->StatusText());
    const auto tickets = server.Support().Tickets();
    ASSERT_EQ(1u, tickets.size());
    const auto ticket = nlohmann::json::parse(tickets[0].Body)["ticket"];
    EXPECT_EQ("Technical", ticket.value("subject", ""));
    EXPECT_EQ("player@example.com", ticket.value("email", ""));
    EXPECT_TRUE(ticket["metadata"]["MoneyBalance"].is_null());
    EXPECT_TRUE(ticket["metadata"]["DiamondsBalance"].is_null());
}

TEST_F(RunnerSupportTest, ARefusedTicketShowsTheError) {
    auto form = OpenTheForm();
    ASSERT_TRUE(form);
    server.ForceStatus(Platform::Backend::SupportRoutes::SupportTicket, 500);
    ASSERT_NO_FATAL_FAILURE(Fill(*form, "Technical", "player@example.com"));
    ASSERT_TRUE(TapOn(form->SubmitButton()->gameObject()));
    ASSERT_TRUE(RunUntilAnswered([&] { return form->StatusText() == CustomerSupportPopup::ErrorText; }))
        << form->StatusText() << Log().Dump();
    EXPECT_EQ(1, server.RequestCount(Platform::Backend::SupportRoutes::SupportTicket)) << "refused, not lost";
    EXPECT_FALSE(form->Submitted());
    EXPECT_TRUE(server.Support().Tickets().empty());
}
