// The CRM contents' copies and templates share what the content holds (its lists and its body), and a
// tournament's phase content is dated and pointed at its tournament.
#include "Platform/Runtime/ClockSource.h"
#include "TGDataAccess/Models/Crm.h"
#include "TGDataAccess/Models/Tournament.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Platform::DateTime;
namespace M = TGDataAccess::Models;

// A content with every member set, its lists and its body filled.
M::Crm FullContent() {
    // The four numbers are, in order, a display count of 3, a display frequency of 2, a cooldown
    // of 60 and a priority of 7. The template test reads the same values back by name, so a change
    // to the order or the values here has to be matched there.
    M::Crm crm(M::CrmType::Announcement, 3, 2, 60, 7, DateTime(2025, 1, 1), DateTime(2025, 2, 1));
    crm.Id = "crm-9";
    crm.Created = DateTime(2024, 12, 1);
    crm.LastUpdated = DateTime(2024, 12, 2);
    crm.Active = false;
    crm.GlobalDisplayCount = 11;
    crm.ClaimAllowance = 2;
    crm.ClaimCode = "code";
    // The user filters can be added to at once because the constructor has already made their
    // list. The action filters, the alternate states and the body are given a new object first.
    crm.UserFilters->emplace_back().Property = "level";
    crm.ActionFilters = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"LevelComplete"});
    // The list is made with one default state in it, which is what makes the call to front() on
    // the next line valid.
    crm.CRMAlternateStates = std::make_shared<std::vector<M::CRMStateData>>(1);
    crm.CRMAlternateStates->front().Name = "locked";
    crm.Content = std::make_shared<M::CrmContent>();
    crm.Content->ContentID = "body";
    crm.UserRelativeDateConfiguration = std::make_shared<M::UserRelativeDateConfiguration>();
    crm.MinVersion = Platform::Version::Parse("1.2.0");
    crm.MaxVersion = Platform::Version::Parse("3.0.0");
    crm.UserId = "u1";
    crm.BroadcastId = "b1";
    return crm;
}

// The first four checks compare shared pointers, so they hold only when both contents point at the
// same object; equal lists held separately would fail.
TEST(CrmCopiesTest, AShallowCopySharesTheListsAndTheBody) {
    const auto crm = FullContent();
    const auto copy = crm.ShallowCopy();
    EXPECT_EQ(crm.UserFilters, copy->UserFilters);
    EXPECT_EQ(crm.ActionFilters, copy->ActionFilters);
    EXPECT_EQ(crm.CRMAlternateStates, copy->CRMAlternateStates);
    EXPECT_EQ(crm.Content, copy->Content);
    // FullContent put one filter in the list, so adding one through the copy gives 2 when counted
    // through the source. The source is const, but that protects its pointer and not the list the
    // pointer leads to.
    copy->UserFilters->emplace_back().Property = "coins";
    EXPECT_EQ(2u, crm.UserFilters->size()) << "a filter added to the copy is the original's too";
    EXPECT_EQ("crm-9", copy->Id);
    EXPECT_EQ("code", copy->ClaimCode);
}

// Every member set by FullContent has to show up here as shared, copied or left at its default. A
// member added to the content or to the template needs a decision about which of the three groups
// it joins.
TEST(CrmCopiesTest, ATemplateTakesTheAudienceCountsAndBodyAndLeavesTheIdentityBehind) {
    const auto crm = FullContent();
    const M::CrmTemplate made(crm, M::CrmTemplateType::LiveBanner);
    EXPECT_EQ(M::CrmTemplateType::LiveBanner, made.TemplateType);
    // Shared, not duplicated.
    EXPECT_EQ(crm.UserFilters, made.UserFilters);
    EXPECT_EQ(crm.ActionFilters, made.ActionFilters);
    EXPECT_EQ(crm.CRMAlternateStates, made.CRMAlternateStates);
    EXPECT_EQ(crm.Content, made.Content);
    // Copied.
    EXPECT_EQ(crm.Created, made.Created);
    EXPECT_EQ(crm.LastUpdated, made.LastUpdated);
    EXPECT_FALSE(made.Active);
    EXPECT_EQ(M::CrmType::Announcement, made.Type);
    EXPECT_EQ(3, made.DisplayCount);
    EXPECT_EQ(11, made.GlobalDisplayCount);
    EXPECT_EQ(2, made.DisplayFrequency);
    EXPECT_EQ(60, made.DisplayCooldown);
    EXPECT_EQ(7, made.Priority);
    EXPECT_EQ(2, made.ClaimAllowance);
    EXPECT_EQ(crm.MinVersion, made.MinVersion);
    EXPECT_EQ(crm.StartDate, made.StartDate);
    EXPECT_EQ(crm.EndDate, made.EndDate);
    // Left behind: the defaults.
    EXPECT_EQ("", made.Id);
    EXPECT_EQ("", made.ClaimCode);
    // FullContent gave the content a configuration, so null here shows that the template dropped
    // it rather than that there was nothing to take.
    EXPECT_EQ(nullptr, made.UserRelativeDateConfiguration);
    // The version bounds are treated differently: the lower one (1.2.0) is copied above, while the
    // upper one (3.0.0) is not carried over.
    EXPECT_FALSE(made.MaxVersion.has_value());
    EXPECT_EQ("", made.UserId);
    EXPECT_EQ("", made.BroadcastId);
}

// The lifespan picks both the dates and the part of the body that is rewritten. Pre fills the
// announcement and Live fills the live-op content, while Post and None leave both parts alone.
TEST(CrmCopiesTest, ATournamentsPhaseContentIsDatedAndPointedAtItsTournament) {
    const DateTime now(2025, 9, 9, 9, 9, 9, Platform::DateTimeKind::Utc);
    const DateTime starts(2025, 9, 12, 0, 0, 0, Platform::DateTimeKind::Utc);
    const DateTime ends(2025, 9, 19, 0, 0, 0, Platform::DateTimeKind::Utc);
    struct Case {
        const char* name;
        M::CrmLifespan lifespan;
        const char* pointsType; // null: a tournament without one
        DateTime start;
        DateTime end;
        // The announcement's title and buttons, then the live-op content's name and buttons; empty:
        // untouched.
        std::string title, announcementArgs, entityName, liveOpsArgs;
    };
    // Pre runs from the current time to the tournament's start, here 9 to 12 September, and Live
    // runs from start to end, 12 to 19 September. Post and None keep default dates. The exact text
    // "HighScore" selects the high score names; "highscore", "Crown" and an absent type all give
    // the crown ones.
    const std::vector<Case> cases = {
        {"pre, high score", M::CrmLifespan::Pre, "HighScore", now, starts, "HighScoreTournament",
         "HighScoreTournamentPREPopup", "", ""},
        {"pre, crown", M::CrmLifespan::Pre, "Crown", now, starts, "CrownTournament", "TournamentPREPopup", "",
         ""},
        {"pre, a high score spelt otherwise is a crown", M::CrmLifespan::Pre, "highscore", now, starts,
         "CrownTournament", "TournamentPREPopup", "", ""},
        {"live, high score", M::CrmLifespan::Live, "HighScore", starts, ends, "", "", "HighScoreTournament",
         "HighScoreTournamentPopup"},
        {"live, no points type", M::CrmLifespan::Live, nullptr, starts, ends, "", "", "CrownTournament",
         "TournamentPopup"},
        {"post", M::CrmLifespan::Post, "HighScore", DateTime(), DateTime(), "", "", "", ""},
        {"none", M::CrmLifespan::None, "Crown", DateTime(), DateTime(), "", "", "", ""},
    };
    // The fixed clock has to be in place before a phase is built, because Created, LastUpdated and
    // the start of a Pre phase are compared with this exact time.
    Platform::ClockSource::SetCurrent(std::make_shared<Platform::FixedClockSource>(now));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The template is built again for each case because the phase shares its body and writes
        // into it. A source reused across cases would carry the titles and button arguments of an
        // earlier case into the next.
        M::CrmTemplate source;
        // False here and true in the phase shows that the flag is set by the constructor and not
        // copied from the template.
        source.Active = false;
        source.Type = M::CrmType::LiveOps;
        // The six numbers all differ, so a value copied into the wrong member makes a check fail.
        source.DisplayCount = 4;
        source.GlobalDisplayCount = 8;
        source.DisplayFrequency = 3;
        source.DisplayCooldown = 30;
        source.Priority = 5;
        source.ClaimAllowance = 1;
        source.MinVersion = Platform::Version::Parse("1.0.0");
        source.UserFilters->emplace_back().Property = "level";
        source.ActionFilters = std::make_shared<std::vector<std::string>>(std::vector<std::string>{"Lobby"});
        source.CRMAlternateStates = std::make_shared<std::vector<M::CRMStateData>>(1);
        source.ClaimCode = "code";
        source.Content = std::make_shared<M::CrmContent>();
        source.Content->AnnouncementCrmContent = std::make_shared<M::AnnouncementCrmContent>();
        // Two buttons in each part let the loop at the end prove that the arguments reach every
        // button and not just the first.
        source.Content->AnnouncementCrmContent->Buttons = std::vector<M::ActionButton>(2);
        source.Content->LiveOpsCrmContent = std::make_shared<M::LiveOpsCrmContent>();
        source.Content->LiveOpsCrmContent->Buttons = std::vector<M::ActionButton>(2);
        M::Tournament tournament;
        tournament.Id = "t-1";
        // A null name becomes a null string rather than an empty one, which is how the case
        // without a points type is given to the tournament.
        tournament.PointsType =
            c.pointsType ? Platform::NullableString(c.pointsType) : Platform::NullableString();
        tournament.StartDate = starts;
        tournament.EndDate = ends;

        const M::Crm phase(source, tournament, c.lifespan);

        EXPECT_EQ(now, phase.Created);
        EXPECT_EQ(now, phase.LastUpdated);
        EXPECT_TRUE(phase.Active);
        EXPECT_EQ(M::CrmType::LiveOps, phase.Type);
        EXPECT_EQ(4, phase.DisplayCount);
        EXPECT_EQ(8, phase.GlobalDisplayCount);
        EXPECT_EQ(3, phase.DisplayFrequency);
        EXPECT_EQ(30, phase.DisplayCooldown);
        EXPECT_EQ(5, phase.Priority);
        EXPECT_EQ(1, phase.ClaimAllowance);
        EXPECT_EQ(source.MinVersion, phase.MinVersion);
        EXPECT_EQ(source.UserFilters, phase.UserFilters);
        EXPECT_EQ(source.ActionFilters, phase.ActionFilters);
        EXPECT_EQ(nullptr, phase.CRMAlternateStates) << "the states stay with the template";
        EXPECT_EQ("", phase.ClaimCode);
        // This stops the test on a mismatch, since the checks below dereference the body. The
        // pointer being the source's own also means that the edits made for a phase can be seen
        // through the template.
        ASSERT_EQ(source.Content, phase.Content) << "the template's own body";
        EXPECT_EQ(c.start, phase.StartDate);
        EXPECT_EQ(c.end, phase.EndDate);

        const auto& announcement = *phase.Content->AnnouncementCrmContent;
        // The tournament's id is expected only in the part that the phase rewrites: a Pre case has
        // "t-1" in the announcement and an empty id in the live-op content, and a Live case has
        // the reverse.
        EXPECT_EQ(c.title.empty() ? "" : "t-1", announcement.EntityId);
        EXPECT_EQ(c.title, announcement.Title);
        const auto& liveOps = *phase.Content->LiveOpsCrmContent;
        EXPECT_EQ(c.entityName.empty() ? "" : "t-1", liveOps.EntityId);
        EXPECT_EQ(c.entityName, liveOps.EntityName);
        for (std::size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(c.announcementArgs, (*announcement.Buttons)[i].EventArgs)
                << "announcement button " << i;
            EXPECT_EQ(c.liveOpsArgs, (*liveOps.Buttons)[i].EventArgs) << "live-op button " << i;
        }
    }
    // The clock is shared by the whole process, so the fixed time is taken off again once the
    // cases are done.
    Platform::ClockSource::Reset();
}

} // namespace
