/*
 * Checks when a currency record announces a change of its balance and when it stays silent. The
 * fixture collects the record carried by each announcement, so a test can compare it with the
 * original. Only a record constructed with true is expected to announce; default-made,
 * deserialised and copied ones are not.
 */
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Platform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Utils::Extensions;

namespace {

class CurrencyBaseTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        Bus().AddEventListener(
            CoreEvents::Currencies::Trigger_BalanceHasChanged, EventListener([this](const ArgsPtr& args) {
                announced.push_back(Extensions::GetNextArgAndDispose<std::shared_ptr<CurrencyBase>>(args));
            }));
    }

    std::vector<std::shared_ptr<CurrencyBase>> announced;
};

} // namespace

TEST_F(CurrencyBaseTest, ABalanceWithEventsAnnouncesEachChangeWithASilentCopy) {
    CurrencyBase coins(true);
    // Setting the type announces nothing; the count of one below belongs to SetBalance alone.
    coins.CurrencyType = CurrencyType::PlayMoneyCoins;
    coins.SetBalance(Decimal(250));

    ASSERT_EQ(1u, announced.size());
    ASSERT_NE(nullptr, announced[0]);
    // The listener gets another object with the same type and balance, so it cannot change the
    // original through it.
    EXPECT_NE(&coins, announced[0].get());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, announced[0]->CurrencyType);
    EXPECT_EQ(Decimal(250), announced[0]->Balance());

    // A listener changing its copy neither announces again nor reaches the original.
    announced[0]->SetBalance(Decimal(1));
    EXPECT_EQ(1u, announced.size());
    EXPECT_EQ(Decimal(250), coins.Balance());

    // Writing the same 250 again is announced as well: the record does not compare old and new.
    coins.SetBalance(Decimal(250));
    EXPECT_EQ(2u, announced.size());
}

TEST_F(CurrencyBaseTest, DefaultMadeAndStoredBalancesAreSilent) {
    CurrencyBase plain;
    plain.SetBalance(Decimal(5));

    const auto record = JsonSerializer::Deserialize<PersistentUserDataDTO>(
        R"({"Currencies":[{"CurrencyType":3,"Balance":12.50},{"CurrencyType":"TicketsMinor","Balance":"2"}]})");
    // Type and balance may each be given as a number or as text.
    ASSERT_EQ(2u, record.Currencies.size());
    // The round trip writes the type as a number and keeps the trailing zero of 12.50.
    EXPECT_EQ(R"({"CurrencyType":3,"Balance":12.50})", JsonSerializer::Serialize(record.Currencies[0]));
    EXPECT_EQ(CurrencyType::TicketsMinor, record.Currencies[1].CurrencyType);

    // A balance read back changes silently as well.
    auto copy = record.Currencies[0];
    copy.SetBalance(Decimal(13));
    // One check covers the whole test: the plain record, the two read from JSON and the changed
    // copy.
    EXPECT_TRUE(announced.empty());
}
