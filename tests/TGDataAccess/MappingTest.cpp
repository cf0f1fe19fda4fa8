/*
 * Maps filled records through the shared mapper and checks what arrives, what keeps a default and
 * what is lost on the way. The clock is process-wide state, so the test that pins it puts it back.
 * A template goes to a Crm and back, and serialized forms stand in for a member-by-member
 * comparison.
 */
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/AutoMapperConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

using Platform::DateTime;
using Platform::JsonSerializer;
using TGDataAccess::AutoMapperConfig;
namespace M = TGDataAccess::Models;
using M::League::LeagueInstanceUser;

TEST(MappingTest, FirstUsesOnSeveralThreadsGetOneMapper) {
    std::vector<const TGDataAccess::ObjectMapper*> seen(8);
    std::vector<std::thread> threads;
    // The vector has its full size before the threads start, and each thread writes its own
    // element, so no lock is needed; the joins come before the results are read.
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &AutoMapperConfig::Mapper(); });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto* mapper : seen) {
        EXPECT_EQ(&AutoMapperConfig::Mapper(), mapper);
    }
}

TEST(MappingTest, AUserBecomesALeaderboardRowStampedWithTheTimeOfTheMap) {
    const DateTime now(2025, 9, 9, 9, 9, 9, Platform::DateTimeKind::Utc);
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    M::User user;
    user.Id = "u7";
    user.UserName = "Zoe";
    user.Avatar = 5;
    user.AvatarFrame = 3;
    user.Type = M::GamePlayerType::Fake;
    // These dates differ from the pinned clock, so a row that copied them instead of the time of
    // the map would show.
    user.Created = DateTime(2001, 1, 1);
    user.LastActive = DateTime(2002, 2, 2);
    const auto row = AutoMapperConfig::Mapper().Map<LeagueInstanceUser>(user);
    Platform::ClockSource::Reset();
    EXPECT_EQ("u7", row.Id);
    EXPECT_EQ("Zoe", row.Un);
    EXPECT_EQ(5, row.A);
    EXPECT_EQ(3, row.Af);
    EXPECT_EQ(M::GamePlayerType::Fake, row.Gpt);
    EXPECT_EQ(now, row.Jdt);
    EXPECT_EQ(now, row.LSUdt);
    // The members without a source keep the row's own defaults.
    const LeagueInstanceUser fresh;
    EXPECT_EQ(fresh.S, row.S);
    EXPECT_EQ(fresh.SS, row.SS);
    EXPECT_EQ(fresh.Pg, row.Pg);
    EXPECT_EQ(fresh.Ll, row.Ll);
}

TEST(MappingTest, ARowMapsBackToTheUserMembersItCarries) {
    LeagueInstanceUser row;
    row.Id = "r1";
    row.Un = "Max";
    row.A = 2;
    row.Af = 6;
    row.Gpt = M::GamePlayerType::Test;
    row.S = 500;
    const auto user = AutoMapperConfig::Mapper().Map<M::User>(row);
    EXPECT_EQ("r1", user.Id);
    EXPECT_EQ("Max", user.UserName);
    EXPECT_EQ(2, user.Avatar);
    EXPECT_EQ(6, user.AvatarFrame);
    EXPECT_EQ(M::GamePlayerType::Test, user.Type);
    // The row's score of 500 does not reach the user, whose SkillPoints and MapLevel are not taken
    // from the row.
    EXPECT_EQ(1000, user.SkillPoints);
    EXPECT_EQ(1, user.MapLevel);
}

TEST(MappingTest, ATemplateThroughACrmAndBackKeepsEverythingButItsType) {
    M::CrmTemplate original;
    original.TemplateType = M::CrmTemplateType::LivePopup;
    original.Id = "crm-1";
    original.Priority = 4;
    original.DisplayFrequency = 9;
    original.ClaimCode = "code";
    original.MaxVersion = Platform::Version::Parse("2.0.1");
    original.Content = std::make_shared<M::CrmContent>();
    original.Content->Title = "Sale";
    original.UserFilters->emplace_back().Property = "level";
    original.SchemeVer = 3;
    original.Created = DateTime(2010, 1, 1);

    const auto crm = original.CreateCrm();
    // Both sides are pointers, so this checks that the Crm shares the template's content object
    // and holds no copy.
    EXPECT_EQ(original.Content, crm->Content);
    const auto back = AutoMapperConfig::Mapper().Map<M::CrmTemplate>(*crm);
    EXPECT_EQ(M::CrmTemplateType::None, back.TemplateType);
    // The template type is lost on the way through the Crm and comes back as None; with that one
    // member evened out, the JSON forms must agree.
    auto expected = original;
    expected.TemplateType = M::CrmTemplateType::None;
    EXPECT_EQ(JsonSerializer::Serialize(expected), JsonSerializer::Serialize(back));
    EXPECT_EQ(JsonSerializer::Serialize(static_cast<const M::Crm&>(original)),
              JsonSerializer::Serialize(*M::Crm::CrmFromTemplate(original)));

    // The caller supplies the type here, since the Crm does not bring one.
    const auto typed = M::CrmTemplate::GetFromCRM(*crm, M::CrmTemplateType::PrePopup);
    EXPECT_EQ(M::CrmTemplateType::PrePopup, typed->TemplateType);
    EXPECT_EQ("crm-1", typed->Id);
}

TEST(CrmRecordsTest, ANewCrmShowsOnceEveryTimeAndIsActive) {
    const M::Crm crm;
    EXPECT_EQ(1, crm.DisplayFrequency);
    EXPECT_TRUE(crm.Active);
    // Fatal, because the next line dereferences the list.
    ASSERT_TRUE(crm.UserFilters);
    EXPECT_TRUE(crm.UserFilters->empty());
    EXPECT_EQ(M::CrmType::None, crm.Type);
    EXPECT_EQ(50, M::CrmContent{}.Priority);
}

} // namespace
