/*
 * Checks how a support request becomes a help-desk ticket: first a look-up of the support user,
 * then the post of the ticket, both against a local server. The fixture points the two endpoints
 * at that server and answers the manager's requests for settings and user info. Send triggers the
 * request on the bus, waits for the callback and returns its result, after which the tests inspect
 * the query and the tickets the server received.
 */
#include "Core/Managers/CustomerSupport/CustomerSupportManager.h"

#include "Core/Managers/UserData/AccountFixture.h"
#include "Platform/Backend/SupportRoutes.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::CustomerSupport::CustomerSupportManager;
using VIDazedize::Managers::CustomerSupport::SupportScreenDTO;

namespace {

class CustomerSupportManagerTest : public CoreTests::AccountFixture {
protected:
    void SetUp() override {
        AccountFixture::SetUp();
        settings = std::make_shared<VIDazedize::Settings::CustomerSupportSettingsBase>();
        // {0} is filled with the user id and {1} with the email, as the query string checked in
        // the first test shows.
        settings->GETSupportUserpointWithEmail = server.BaseUrl() + "/dev/support?userId={0}&email={1}";
        settings->POSTSupportTicketpoint = server.BaseUrl() + "/api/v2/tickets.json";
        general = std::make_shared<VIDazedize::Settings::GeneralAppSettingsBase>();
        general->ProductId = "zib";
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetCustomerSupportSettings,
               [this] { return Platform::Value(settings); });
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetGeneralAppSettings,
               [this] { return Platform::Value(general); });
        Answer(CoreEvents::Authentication::Request_GetUserInfo, [this] { return Platform::Value(profile); });
        // The manager starts after the answers are installed, so they are in place whenever it
        // asks.
        manager = std::make_shared<CustomerSupportManager>();
        manager->StartInitializing();
        RunFrames(2);
    }
    void TearDown() override {
        manager->Dispose();
        AccountFixture::TearDown();
    }

    // Returns true or false as reported through OnFiled. If the callback does not come, the wait
    // fails the test and the result is empty, which equals neither of the two.
    std::optional<bool> Send(std::string email, std::string category = "") {
        auto screen = std::make_shared<SupportScreenDTO>();
        screen->Email = std::move(email);
        screen->Description = "My coins vanished";
        screen->Category = std::move(category);
        // Shared with the callback, so a call that comes after the wait has ended still writes to
        // a living object.
        auto outcome = std::make_shared<std::optional<bool>>();
        screen->OnFiled = [outcome](bool filed) { *outcome = filed; };
        Bus().Trigger(CoreEvents::CustomerSupport::Trigger_SendSupportTicket, screen);
        EXPECT_TRUE(Pump([outcome] { return outcome->has_value(); }));
        return *outcome;
    }

    std::shared_ptr<VIDazedize::Settings::CustomerSupportSettingsBase> settings;
    std::shared_ptr<VIDazedize::Settings::GeneralAppSettingsBase> general;
    std::shared_ptr<CustomerSupportManager> manager;
};

TEST_F(CustomerSupportManagerTest, ATicketIsFiledForTheTokensUserWithTheLookUpsFields) {
    ASSERT_TRUE(manager->IsInitialized());
    EXPECT_EQ(std::optional<bool>(true), Send("ann+1@example.com"));
    // The address has to be escaped: + becomes %2B and @ becomes %40. A bare + in a query is
    // commonly read as a space.
    EXPECT_EQ("userId=player-1&email=ann%2B1%40example.com",
              server.LastQueryString(Platform::Backend::SupportRoutes::SupportUser));
    const auto tickets = server.Support().Tickets();
    ASSERT_EQ(1u, tickets.size());
    EXPECT_EQ(kUserId, tickets[0].UserId);
    const auto ticket = nlohmann::json::parse(tickets[0].Body).at("ticket");
    EXPECT_EQ("Technical", ticket.at("subject")) << "no category chosen: the first";
    // This id comes from the look-up; when the look-up fails, the next test finds null in its
    // place.
    EXPECT_EQ("hd-player-1", ticket.at("requester_id"));
    EXPECT_EQ(kUserId, ticket.at("external_id"));
    // at() throws for a missing key, so these lines require both balance fields to be sent, with
    // null as their value.
    EXPECT_TRUE(ticket.at("metadata").at("MoneyBalance").is_null());
    EXPECT_TRUE(ticket.at("metadata").at("DiamondsBalance").is_null());
    EXPECT_EQ("zib", ticket.at("metadata").at("ProductId"));
    EXPECT_EQ("normal", ticket.at("priority"));
    EXPECT_EQ("player_id", ticket.at("custom_fields").at(0).at("id"));
    const std::string sent = server.LastRequestBody(Platform::Backend::SupportRoutes::SupportTicket);
    EXPECT_EQ(std::string::npos, sent.find("/token")) << "no help-desk credentials leave the device";
}

TEST_F(CustomerSupportManagerTest, TheOutcomeFollowsTheLookUpAndTheTicketRoute) {
    // A failed look-up still files, without the help-desk user.
    server.ForceStatus(Platform::Backend::SupportRoutes::SupportUser, 500);
    // This files the first ticket of the test; the tickets stay on the server, so later steps
    // count from one.
    EXPECT_EQ(std::optional<bool>(true), Send("a@b.co", "Billing"));
    auto ticket = nlohmann::json::parse(server.Support().Tickets().back().Body).at("ticket");
    EXPECT_TRUE(ticket.at("requester_id").is_null());
    EXPECT_EQ("Billing", ticket.at("subject"));
    // A status of 0 lifts the forced 500, so the next step fails on the body alone.
    server.ForceStatus(Platform::Backend::SupportRoutes::SupportUser, 0);
    // An answer that does not read sends no ticket.
    server.ForceGarbage(Platform::Backend::SupportRoutes::SupportUser, true);
    EXPECT_EQ(std::optional<bool>(false), Send("a@b.co"));
    // Still the one ticket from the first step: an unreadable look-up stops the filing, while a
    // failed one does not.
    EXPECT_EQ(1u, server.Support().Tickets().size());
    server.ForceGarbage(Platform::Backend::SupportRoutes::SupportUser, false);
    // A refused ticket is reported as such.
    server.ForceStatus(Platform::Backend::SupportRoutes::SupportTicket, 400);
    EXPECT_EQ(std::optional<bool>(false), Send("a@b.co"));
}

TEST_F(CustomerSupportManagerTest, TheLookUpAnswerReadsOrIsRefused) {
    EXPECT_TRUE(CustomerSupportManager::ParseSupportUser(R"({"ZendeskUserId":"1","TicketCustomFields":[]})"));
    // Empty text, an array, cut-off JSON and null are refused, and so is well-formed JSON whose
    // TicketCustomFields is an object where the accepted answer has an array.
    for (const char* bad : {"", "[]", "{", "null", "{\"TicketCustomFields\":{}}"}) {
        EXPECT_FALSE(CustomerSupportManager::ParseSupportUser(bad)) << bad;
    }
}

} // namespace
