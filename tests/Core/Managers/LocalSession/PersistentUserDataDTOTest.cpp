/*
 * Checks the saved user record at its boundary with JSON: what a new record writes, what a filled
 * one reads back, and how the reader treats unknown keys, nulls and wrongly typed values. A
 * compile-time size check and a table of stored defaults tie the tests to the record's layout, so
 * a change to the fields has to be carried into both. The round-trip test first proves that its
 * sample differs from the defaults, since otherwise a lost field would look like a kept one. The
 * fixture fixes the clock, which the day-counting test needs for ages that are exact to the tick.
 */
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/LocalSession/FilledUserRecord.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/ClockSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using CoreTests::FilledRecord;
using TGDataAccess::Models::League::LeagueLevel;
using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::CrmChainOffersData;
using VIDazedize::Managers::LocalSession::JourneySaveData;
using VIDazedize::Managers::LocalSession::PachinkoSaveData;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;
using VIDazedize::Managers::Notification::NotificationsDTO;

namespace {

// The record's members in declaration order, as a layout twin: a field added to the record changes its
// size, and this fails until the field is in the record's JSON table and in this file's tables too.
struct RecordLayoutTwin : Object {
    DateTime CRDate;
    std::string LastSessionId;
    DateTime LastSessionDate;
    std::int64_t SessionCount;
    bool FirstSessionToday;
    NotificationsDTO Notifications;
    std::vector<std::shared_ptr<CrmChainOffersData>> CrmChainOffers;
    std::vector<CurrencyBase> Currencies;
    DateTime DLALCD, DLLCD;
    int DLCD, BWCAL, LCNRL, LSFPU;
    bool BNRAFU;
    DateTime RAAD;
    int TRADW, D0RADW;
    float AMV, ASXV;
    bool HE, GameHasBeenRated;
    std::vector<int> TPPWC;
    LeagueLevel CL;
    bool IFWL;
    DateTime MAET;
    int IPSC, RMTC;
    bool PFS;
    std::map<std::string, JourneySaveData> JSD;
    std::map<std::string, PachinkoSaveData> PMD;
    std::vector<int> CAT;
    std::string PSV;
    int PSO;
    std::set<std::string> PNCPI;
    std::set<std::string> CPTI;
    std::set<std::string> ALI;
    std::set<std::string> SPTI;
    std::vector<VIDazedize::Managers::LocalSession::OwedFeatureUnlock> OFU;
};
// Evaluated while compiling, so a mismatch stops the build before a test can run. Only the two
// sizes are compared; the names and their order are checked at run time against kStoredDefaults.
static_assert(sizeof(RecordLayoutTwin) == sizeof(PersistentUserDataDTO),
              "the saved record has a field this test does not know: add it to JSON_FIELDS and here");

// Every stored key of a new record, in declaration order, with its default as written to JSON.
struct StoredDefault {
    const char* key;
    // Compared as text with JsonValue::Dump(), so strings keep their quotes and numbers stand
    // bare.
    const char* json;
};
// The position in this list counts as well as the content, because entry i is compared with member
// i of the written JSON. Enumerations appear as numbers here: CL as 10, and the Status inside
// Notifications as 0.
const std::vector<StoredDefault> kStoredDefaults = {
    {"CRDate", R"("0001-01-01T00:00:00")"},
    {"LastSessionId", R"("")"},
    {"LastSessionDate", R"("0001-01-01T00:00:00")"},
    {"SessionCount", "0"},
    {"FirstSessionToday", "false"},
    {"Notifications", R"({"Status":0,"ND":false,"LCL":-2147483648,"LCS":0,"LCD":"0001-01-01T00:00:00"})"},
    {"CrmChainOffers", "[]"},
    {"Currencies", "[]"},
    {"DLALCD", R"("0001-01-01T00:00:00")"},
    {"DLLCD", R"("0001-01-01T00:00:00")"},
    {"DLCD", "1"},
    {"BWCAL", "0"},
    {"LCNRL", "-1"},
    {"LSFPU", "0"},
    {"BNRAFU", "false"},
    {"RAAD", R"("9999-12-31T23:59:59.9999999")"},
    {"TRADW", "0"},
    {"D0RADW", "0"},
    {"AMV", "0.5"},
    {"ASXV", "0.5"},
    {"HE", "true"},
    {"GameHasBeenRated", "false"},
    {"TPPWC", "[]"},
    {"CL", "10"},
    {"IFWL", "true"},
    {"MAET", R"("0001-01-01T00:00:00")"},
    {"IPSC", "0"},
    {"RMTC", "1"},
    {"PFS", "false"},
    {"JSD", "{}"},
    {"PMD", "{}"},
    {"CAT", "[]"},
    {"PSV", R"("")"},
    {"PSO", "-1"},
    {"PNCPI", "[]"},
    {"CPTI", "[]"},
    {"ALI", "[]"},
    {"SPTI", "[]"},
    {"OFU", "[]"},
};

// Fails for each member of `value` equal to the same member of `defaults`: a filled record must leave no
// field at its default, or a field that is written but not read back would go unnoticed.
void ExpectEveryMemberDiffers(const JsonValue& value, const JsonValue& defaults, const std::string& path) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller goes on
    // to its next check.
    ASSERT_TRUE(value.IsObject()) << path;
    // Equal counts, together with finding each default name below, mean that neither side has a
    // key the other lacks.
    ASSERT_EQ(defaults.Members().size(), value.Members().size()) << path;
    for (const auto& member : defaults.Members()) {
        const JsonValue* filled = value.FindExact(member.name);
        ASSERT_NE(nullptr, filled) << path << "." << member.name;
        // The comparison is on the whole dumped text, so an object member already differs when one
        // value inside it does. Nested objects therefore need a call of their own.
        EXPECT_NE(member.value.Dump(), filled->Dump()) << path << "." << member.name << " is at its default";
    }
}

class PersistentUserDataDTOTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With a running clock, time would pass between stamping CRDate and calling IsDayX, and
        // the case of exactly 24 hours would tip over to the wrong side.
        ClockSource::SetCurrent(std::make_shared<FixedClockSource>(Now, TimeSpan::FromHours(2)));
    }
    // The clock source is shared by the whole process, so a fixed one left behind would reach the
    // tests that run next.
    void TearDown() override { ClockSource::Reset(); }

    static inline const DateTime Now = DateTime(2025, 6, 3, 10, 0, 0, DateTimeKind::Utc);
};

} // namespace

TEST_F(PersistentUserDataDTOTest, ANewRecordStoresEveryKeyWithItsDefaultInDeclarationOrder) {
    const JsonValue json = JsonSerializer::ToJsonValue(PersistentUserDataDTO());
    // Has to be an ASSERT: the loop below indexes both lists with the same i, and a shorter member
    // list would be read past its end.
    ASSERT_EQ(kStoredDefaults.size(), json.Members().size());
    for (size_t i = 0; i < kStoredDefaults.size(); ++i) {
        SCOPED_TRACE(kStoredDefaults[i].key);
        EXPECT_EQ(kStoredDefaults[i].key, json.Members()[i].name);
        EXPECT_EQ(kStoredDefaults[i].json, json.Members()[i].value.Dump());
    }
    // The small records' own defaults, as a new entry of each starts.
    EXPECT_EQ(R"({"JID":"","JL":0,"C":false,"PP":false,"PK":[]})",
              JsonSerializer::Serialize(JourneySaveData()));
    EXPECT_EQ(R"({"PP":{}})", JsonSerializer::Serialize(PachinkoSaveData()));
    EXPECT_EQ(R"({"CrmOffer":"","idx":-1})", JsonSerializer::Serialize(CrmChainOffersData()));
}

TEST_F(PersistentUserDataDTOTest, ANewRecordHoldsTheDocumentedDefaults) {
    const PersistentUserDataDTO r;
    struct Case {
        const char* what;
        bool holds;
    };
    // Each condition is worked out while this list is built; the loop afterwards only reports, so
    // one run names all the defaults that are wrong.
    const std::vector<Case> cases = {
        {"CL is Starter (10)", r.CL == LeagueLevel::Starter && static_cast<int>(r.CL) == 10},
        {"RMTC 1", r.RMTC == 1},
        {"DLCD 1", r.DLCD == 1},
        {"LCNRL -1", r.LCNRL == -1},
        {"PSO -1", r.PSO == -1},
        {"AMV 0.5", r.AMV == 0.5f},
        {"ASXV 0.5", r.ASXV == 0.5f},
        {"HE true", r.HE},
        {"IFWL true", r.IFWL},
        {"RAAD the maximum", r.RAAD == DateTime::MaxValue},
        {"CRDate the minimum", r.CRDate == DateTime::MinValue},
        {"JSD, PMD empty", r.JSD.empty() && r.PMD.empty()},
        {"CAT, TPPWC, PNCPI empty", r.CAT.empty() && r.TPPWC.empty() && r.PNCPI.empty()},
        {"Currencies, CrmChainOffers empty", r.Currencies.empty() && r.CrmChainOffers.empty()},
        {"Notifications pending", r.Notifications.Status == NotificationsDTO::NotificationStatus::Pending},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(c.holds) << c.what;
    }
}

TEST_F(PersistentUserDataDTOTest, IsDayXCountsWholeDaysOfHoursSinceCreation) {
    const auto hours = [](double h) { return TimeSpan::FromHours(h); };
    struct Case {
        const char* what;
        std::optional<TimeSpan> sinceCreation; // none: CRDate never stamped
        int day;
        bool expected;
    };
    // The expected values fit one rule: CRDate is stamped and the age is at most (day + 1) * 24
    // hours. For day 1 the limit is 48 hours, so 47 and 48 pass and 49 does not; for day -1 it is
    // 0, so half an hour is already too old. The INT_MAX case expects true although day + 1 does
    // not fit an int, which rules out a limit that wraps to a negative number.
    const std::vector<Case> cases = {
        {"never stamped", std::nullopt, 0, false},
        {"23 hours", hours(23), 0, true},
        {"exactly 24 hours", hours(24), 0, true},
        {"one tick past 24 hours", hours(24) + TimeSpan(1), 0, false},
        {"25 hours", hours(25), 0, false},
        {"day 1 at 47 hours", hours(47), 1, true},
        {"day 1 at exactly 48 hours", hours(48), 1, true},
        {"day 1 at 49 hours", hours(49), 1, false},
        {"day -1 within the first hour", hours(0.5), -1, false},
        {"day -1 never stamped", std::nullopt, -1, false},
        {"created ahead of the clock", hours(-3), 0, true},
        {"the largest day", hours(1e6), INT_MAX, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PersistentUserDataDTO record;
        // Without an age, CRDate stays at the constructor's DateTime::MinValue, which is what
        // counts as never stamped.
        if (c.sinceCreation) {
            // A negative age puts the creation after the clock: hours(-3) gives 13:00 against a
            // Now of 10:00.
            record.CRDate = Now - *c.sinceCreation;
        }
        EXPECT_EQ(c.expected, record.IsDayX(c.day));
    }
}

TEST_F(PersistentUserDataDTOTest, AFilledRecordReadsBackFieldForField) {
    const PersistentUserDataDTO filled = FilledRecord();
    const std::string text = JsonSerializer::Serialize(filled);

    const JsonValue json = JsonValue::Parse(text);
    ExpectEveryMemberDiffers(json, JsonSerializer::ToJsonValue(PersistentUserDataDTO()), "record");
    // The check on the whole record accepts a container as soon as its text is not the default
    // one. These further calls look inside, so a single member left at its default within a nested
    // object is found too.
    ExpectEveryMemberDiffers(*json.FindExact("Notifications"),
                             JsonSerializer::ToJsonValue(NotificationsDTO()), "Notifications");
    // Only the first entry of each container is examined, so it is the first one in FilledRecord()
    // that must have no member at its default.
    ExpectEveryMemberDiffers((*json.FindExact("CrmChainOffers"))[0],
                             JsonSerializer::ToJsonValue(CrmChainOffersData()), "CrmChainOffers[0]");
    ExpectEveryMemberDiffers((*json.FindExact("Currencies"))[0], JsonSerializer::ToJsonValue(CurrencyBase()),
                             "Currencies[0]");
    ExpectEveryMemberDiffers(json.FindExact("JSD")->Members()[0].value,
                             JsonSerializer::ToJsonValue(JourneySaveData()), "JSD[0]");
    ExpectEveryMemberDiffers(json.FindExact("PMD")->Members()[0].value,
                             JsonSerializer::ToJsonValue(PachinkoSaveData()), "PMD[0]");

    const auto back = JsonSerializer::Deserialize<PersistentUserDataDTO>(text);
    // The expected result is the filled record with one change, since reading turns the local
    // LastSessionDate into UTC and its text would otherwise differ.
    PersistentUserDataDTO asRead = filled;
    asRead.LastSessionDate = filled.LastSessionDate.ToUniversalTime();
    // Compared as text because CrmChainOffers holds shared pointers: comparing those directly
    // would compare addresses, which differ after a read even when the contents agree.
    EXPECT_EQ(JsonSerializer::Serialize(asRead), JsonSerializer::Serialize(back));

    // The values whose JSON form could hide a loss.
    EXPECT_EQ(filled.CRDate.Ticks(), back.CRDate.Ticks());
    EXPECT_EQ(DateTimeKind::Utc, back.CRDate.Kind());
    // A local date is written with its offset and reads back as the same instant in UTC.
    EXPECT_EQ(filled.LastSessionDate.ToUniversalTime().Ticks(), back.LastSessionDate.Ticks());
    EXPECT_EQ(DateTimeKind::Utc, back.LastSessionDate.Kind());
    // Larger than a 32-bit integer can hold, so a count narrowed on the way out or in would show
    // here.
    EXPECT_EQ(5000000000LL, back.SessionCount);
    // 0.1 has no exact binary form, so this holds only if enough digits are written to give the
    // same float again.
    EXPECT_EQ(0.1f, back.AMV);
    ASSERT_EQ(2u, back.Currencies.size());
    EXPECT_EQ(CurrencyType::PlayMoneyCoins, back.Currencies[0].CurrencyType);
    // The trailing zeros are part of the check: passing the amount through a double would keep the
    // value but lose its four decimal places.
    EXPECT_EQ("1234.5600", JsonSerializer::ToJsonValue(back.Currencies[0].Balance()).Dump());
    EXPECT_EQ(LeagueLevel::LiveOpsTravelChallenge, back.CL);
    // JSON member names are strings, so the integer keys are converted in both directions, here
    // including a negative one.
    EXPECT_EQ((std::map<int, int>{{-1, 2}, {3, 9}}), back.PMD.at("m1").PP);
    // The key itself contains quotation marks, which must be escaped on writing and restored on
    // reading for this lookup to succeed.
    EXPECT_EQ((std::vector<std::string>{"m1", "m2"}), back.JSD.at("journey-\"1\"").PK);
    EXPECT_EQ(filled.PNCPI, back.PNCPI);
    EXPECT_EQ(filled.CPTI, back.CPTI);
    EXPECT_EQ(filled.ALI, back.ALI);
    EXPECT_EQ(filled.SPTI, back.SPTI);
    ASSERT_EQ(1u, back.OFU.size());
    EXPECT_EQ("NoForcedAdsXDays", back.OFU[0].F);
    EXPECT_EQ(filled.OFU[0].D.Ticks(), back.OFU[0].D.Ticks());
}

TEST_F(PersistentUserDataDTOTest, ReadingSkipsWhatMatchesNoFieldAndKeepsDefaultsForNulls) {
    struct Case {
        const char* what;
        const char* json;
        std::function<void(const PersistentUserDataDTO&)> check;
    };
    const std::vector<Case> cases = {
        {"a key no field matches any more", R"({"RetiredField":[1,2],"DLCD":3})",
         [](const PersistentUserDataDTO& r) {
             // The unknown key holds an array and comes first, so DLCD is 3 only if the reader
             // steps over the whole of [1,2] and carries on with the next key.
             EXPECT_EQ(3, r.DLCD);
             EXPECT_EQ(DateTime::MaxValue, r.RAAD);
         }},
        {"nulls keep the constructor's values", R"({"RAAD":null,"LCNRL":null,"JSD":null})",
         [](const PersistentUserDataDTO& r) {
             EXPECT_EQ(DateTime::MaxValue, r.RAAD);
             EXPECT_EQ(-1, r.LCNRL);
             EXPECT_TRUE(r.JSD.empty());
         }},
        {"enumerations by name", R"({"CL":"Platinum","Notifications":{"Status":"Declined"}})",
         [](const PersistentUserDataDTO& r) {
             // Names are accepted on reading although enumerations are written as numbers, as the
             // CL entry in kStoredDefaults shows.
             EXPECT_EQ(LeagueLevel::Platinum, r.CL);
             EXPECT_EQ(NotificationsDTO::NotificationStatus::Declined, r.Notifications.Status);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(JsonSerializer::Deserialize<PersistentUserDataDTO>(c.json));
    }
}

TEST_F(PersistentUserDataDTOTest, AWronglyTypedValueIsAnErrorNamingItsPath) {
    struct Case {
        const char* json;
        const char* path;
    };
    // The PMD path has no closing quote on purpose of the match: it is a prefix, so whatever the
    // message adds after PP is accepted, while the other two must end exactly there. The JL case
    // also shows that true is refused for an integer and not taken as 1.
    const std::vector<Case> cases = {
        {R"({"DLCD":"abc"})", "Path 'DLCD'"},
        {R"({"PMD":{"m1":{"PP":{"zone":1}}}})", "Path 'PMD.m1.PP"},
        {R"({"JSD":{"j":{"JL":true}}})", "Path 'JSD.j.JL'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            // The result is dropped because only the exception matters. Another type of exception
            // is not caught below and fails the test by itself.
            JsonSerializer::Deserialize<PersistentUserDataDTO>(c.json);
            ADD_FAILURE() << "no error";
        } catch (const JsonSerializationException& e) {
            EXPECT_NE(std::string::npos, std::string(e.what()).find(c.path)) << e.what();
        }
    }
}
