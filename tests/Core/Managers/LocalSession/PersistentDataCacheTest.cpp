/*
 * Checks how a cache keeps one typed value under a Prefs key: what its constructor reads or
 * writes, when Set writes, and what is logged when a text cannot be converted or stored. The tests
 * share one tag and compare the raw text from Stored with the value the cache gives. A second
 * cache built on the same tag stands for the next start, since it has just the stored text to go
 * by. The fixture gives each test its own data folder and clears the process-wide Prefs state
 * afterwards, so no test sees another's entries.
 */
#include "Core/Managers/LocalSession/PersistentDataCache.h"

#include "Core/CoreTestFixture.h"
#include "Platform/Json/JsonFieldMacros.h"
#include "Platform/Runtime/DateTime.h"
#include "Platform/Storage/Prefs.h"
#include "Support/TempDataFolder.h"

#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::LocalSession::PersistentDataCache;

namespace CacheTests {

// The gap between 1 and 5 matters: Ocean is stored as "5", its value and not its position, and a
// number such as 7 belongs to no member.
enum class Theme { Forest = 0, Desert = 1, Ocean = 5 };
JSON_ENUM(Theme, Forest, Desert, Ocean)

struct Offer {
    std::string Id;
    int Amount = 0;
    // The texts expected below have Id before Amount, the order of this list; swapping the two
    // here changes them.
    JSON_FIELDS(Offer, Id, Amount)
    bool operator==(const Offer&) const = default;
};

// A chain that can loop back on itself, which JSON cannot write.
struct Link {
    std::string Name;
    // Shared ownership is what lets a link point back to itself; a test that closes such a loop
    // has to open it again.
    std::shared_ptr<Link> Next;
    JSON_FIELDS(Link, Name, Next)
};

} // namespace CacheTests

namespace {

using namespace CacheTests;

// The expected log lines spell this tag out, so they must change with it.
constexpr const char* Tag = "CacheTag";

// The stored text under the tag, or nothing when the key is absent.
std::optional<std::string> Stored(const char* tag = Tag) {
    // Asking for the key first keeps an absent entry (nullopt) apart from an entry that holds an
    // empty text.
    if (!Prefs::HasKey(tag)) {
        return std::nullopt;
    }
    return Prefs::GetString(tag);
}

// Tests can leave a write fault or unsaved entries in Prefs, which is static and outlives the test
// object, so the clean-up sits in TearDown, where it also runs after a failed ASSERT.
class PersistentDataCacheTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        folder = std::make_unique<TestSupport::TempDataFolder>();
    }
    void TearDown() override {
        // The fault goes first and the folder after Prefs has dropped its state, the reverse of
        // how a test built them up.
        Prefs::SetWriteFaultForTests(0);
        Prefs::ResetForTests();
        folder.reset();
        CoreTestFixture::TearDown();
    }

    std::unique_ptr<TestSupport::TempDataFolder> folder;
};

// With nothing stored, the default is written at once: as its text, or as no entry when it is none.
TEST_F(PersistentDataCacheTest, ConstructionWithoutAStoredEntryWritesTheDefault) {
    // Each case builds a cache of another type, so the construction is wrapped in a function and
    // the table can hold them side by side.
    struct Case {
        const char* name;
        std::function<void()> construct;
        std::optional<std::string> stored;
    };
    // The texts are the store's own forms: "True" with a capital, 0.1f as "0.1" without the
    // float's binary tail, an enum as its number. An optional that holds an empty text ends up
    // with no entry, the same as one that holds nothing.
    const std::vector<Case> cases = {
        {"int 0", [] { PersistentDataCache<int> c(Tag, 0); }, "0"},
        {"negative long", [] { PersistentDataCache<long long> c(Tag, -9000000000LL); }, "-9000000000"},
        {"bool", [] { PersistentDataCache<bool> c(Tag, true); }, "True"},
        {"float", [] { PersistentDataCache<float> c(Tag, 0.1f); }, "0.1"},
        {"double", [] { PersistentDataCache<double> c(Tag, 1234567.25); }, "1234567.25"},
        {"string none", [] { PersistentDataCache<std::string> c(Tag); }, std::nullopt},
        {"string", [] { PersistentDataCache<std::string> c(Tag, "theme-3"); }, "theme-3"},
        {"enum", [] { PersistentDataCache<Theme> c(Tag, Theme::Ocean); }, "5"},
        {"date minimum", [] { PersistentDataCache<DateTime> c(Tag, DateTime::MinValue); },
         "0001-01-01T00:00:00.0000000"},
        {"record none", [] { PersistentDataCache<std::shared_ptr<Offer>> c(Tag); }, std::nullopt},
        {"record",
         [] {
             PersistentDataCache<std::shared_ptr<Offer>> c(Tag, std::make_shared<Offer>(Offer{"gems", 3}));
         },
         R"({"Id":"gems","Amount":3})"},
        {"optional none", [] { PersistentDataCache<std::optional<int>> c(Tag); }, std::nullopt},
        {"optional empty text", [] { PersistentDataCache<std::optional<std::string>> c(Tag, std::string()); },
         std::nullopt},
        {"default function", [] { PersistentDataCache<int> c(Tag, [] { return 12; }); }, "12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::SetString(Tag, ""); // an empty entry counts as nothing stored
        // The cache is gone when the function returns, so the check below sees what construction
        // alone put in the store.
        c.construct();
        EXPECT_EQ(Stored(), c.stored);
    }
    // The log is not cleared between cases, so this one check covers the whole table.
    EXPECT_EQ(Log().Count(LogType::Warning) + Log().Count(LogType::Error), 0u) << Log().Dump();
}

// Stored text that converts becomes the value and nothing is written; text that does not is logged and
// replaced by the default.
TEST_F(PersistentDataCacheTest, ConstructionReadsTheStoredTextOrFallsBackWithTheLineOfTheText) {
    // One row follows a stored text through construction: the value the cache then gives, the text
    // left in the store, and the log line that goes with it.
    struct Case {
        const char* name;
        std::string stored;
        std::function<std::string()> construct; // the value's description, checked below
        std::string value;
        std::optional<std::string> storedAfter;
        LogType logType;
        std::string line; // empty: no warning or error
    };
    // The default of -1 appears in none of the stored texts, so getting it means the fallback was
    // taken. The theme cache uses Desert, 1, in the same way.
    auto intCache = [] { return std::to_string(PersistentDataCache<int>(Tag, -1).Get()); };
    auto themeCache = [] {
        return std::to_string(static_cast<int>(PersistentDataCache<Theme>(Tag, Theme::Desert).Get()));
    };
    // This cache has no default record. Both a stored "null" and a text that does not parse
    // therefore give "none", but the first stays in the store while the second is removed.
    auto offerCache = [] {
        PersistentDataCache<std::shared_ptr<Offer>> cache(Tag);
        return cache.Get() ? cache.Get()->Id + "/" + std::to_string(cache.Get()->Amount)
                           : std::string("none");
    };
    // "4294967301" is 2^32 + 5: cut to 32 bits it would be 5 and pass for Ocean, so the row shows
    // that the range is checked before the member. " +42 " reads as 42 and keeps its spaces in the
    // store, because a successful read writes nothing.
    const std::vector<Case> cases = {
        {"int", "42", intCache, "42", "42", LogType::Info, ""},
        {"int with spaces and sign", " +42 ", intCache, "42", " +42 ", LogType::Info, ""},
        {"int not a number", "4x2", intCache, "-1", "-1", LogType::Error,
         "[PersistentDataCache] An exception occurred on tag CacheTag while deserializing value 4x2. "
         "Exception: Platform.FormatException: "},
        {"int too large", "3000000000", intCache, "-1", "-1", LogType::Error,
         "[PersistentDataCache] An exception occurred on tag CacheTag while deserializing value 3000000000. "
         "Exception: Platform.OverflowException: "},
        {"enum member", "5", themeCache, "5", "5", LogType::Info, ""},
        {"enum no longer defined", "7", themeCache, "1", "1", LogType::Warning,
         "[PersistentDataCache] Parsing of enum on tag CacheTag failed. Enum no longer defined. Value 7."},
        {"enum not a number", "Ocean", themeCache, "1", "1", LogType::Warning,
         "[PersistentDataCache] Parsing of enum on tag CacheTag failed. Value Ocean."},
        {"enum beyond 32 bits", "4294967301", themeCache, "1", "1", LogType::Warning,
         "[PersistentDataCache] Parsing of enum on tag CacheTag failed. Value 4294967301."},
        {"record", R"({"Id":"coins","Amount":7})", offerCache, "coins/7", R"({"Id":"coins","Amount":7})",
         LogType::Info, ""},
        {"record null", "null", offerCache, "none", "null", LogType::Info, ""},
        {"record not JSON", "{\"Id\":", offerCache, "none", std::nullopt, LogType::Error,
         "[PersistentDataCache] An exception occurred on tag CacheTag while deserializing value {\"Id\":. "
         "Exception: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log().Clear();
        Prefs::SetString(Tag, c.stored);
        // Construction has to come first: it is what may replace or remove the entry checked next.
        EXPECT_EQ(c.construct(), c.value);
        EXPECT_EQ(Stored(), c.storedAfter);
        if (c.line.empty()) {
            EXPECT_EQ(Log().Count(LogType::Warning) + Log().Count(LogType::Error), 0u) << Log().Dump();
        } else {
            // The lines for exceptions stop at or before the exception's type, so this counts log
            // lines holding that part. Exactly one is expected; a second would mean the failure
            // was reported twice.
            EXPECT_EQ(Log().Count(c.logType, c.line), 1u) << Log().Dump();
        }
    }
}

TEST_F(PersistentDataCacheTest, SetWritesOnAChangeOrWhenForced) {
    // Construction finds no entry and writes the default, so 5 is in both the cache and the store
    // before the first step.
    PersistentDataCache<int> cache(Tag, 5);
    ASSERT_EQ(Stored(), "5");
    // Changed behind the cache's back, so a write shows.
    auto tamper = [] { Prefs::SetString(Tag, "tampered"); };

    tamper();
    // Set compares with the value in memory and does not look at the store: 5 equals 5, so the
    // altered text stays.
    cache.Set(5, false);
    EXPECT_EQ(Stored(), "tampered") << "same value, not forced: no write";
    cache.Set(5);
    EXPECT_EQ(Stored(), "5") << "forced by default";

    tamper();
    cache.Set(6, false);
    EXPECT_EQ(Stored(), "6") << "a changed value is written";
    EXPECT_EQ(cache.Get(), 6);

    tamper();
    // The cache already holds 6, so the write below can't come from a change.
    cache.SetValue(6);
    EXPECT_EQ(Stored(), "6") << "the property always writes";
    EXPECT_EQ(cache.Value(), 6);

    tamper();
    // Flush writes the held value again, with no new value given.
    cache.Flush();
    EXPECT_EQ(Stored(), "6");
}

TEST_F(PersistentDataCacheTest, RecordsCompareByValueAndNoneRemovesTheEntry) {
    PersistentDataCache<std::shared_ptr<Offer>> cache(Tag);
    cache.Set(std::make_shared<Offer>(Offer{"pack", 2}));
    EXPECT_EQ(Stored(), R"({"Id":"pack","Amount":2})");

    Prefs::SetString(Tag, "tampered");
    // The pointers differ but the records are equal, so the comparison must go through the
    // pointer; comparing addresses would write here.
    cache.Set(std::make_shared<Offer>(Offer{"pack", 2}), false);
    EXPECT_EQ(Stored(), "tampered") << "an equal record in another object is no change";
    cache.Set(std::make_shared<Offer>(Offer{"pack", 3}), false);
    EXPECT_EQ(Stored(), R"({"Id":"pack","Amount":3})");

    // Built on the same tag while the first cache still lives; it takes its record from the text,
    // not from the other cache.
    PersistentDataCache<std::shared_ptr<Offer>> again(Tag);
    ASSERT_TRUE(again.Get());
    EXPECT_EQ(*again.Get(), (Offer{"pack", 3}));

    cache.Set(nullptr);
    EXPECT_EQ(Stored(), std::nullopt);
}

TEST_F(PersistentDataCacheTest, AnEmptyTextRemovesTheEntryAndTheNextInstanceTakesTheDefault) {
    PersistentDataCache<std::string> cache(Tag, "start");
    EXPECT_EQ(Stored(), "start");
    // The entry goes, yet this instance keeps the empty text as its value. The difference shows in
    // the next instance, which finds no entry and falls back to its own default.
    cache.Set("");
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_EQ(cache.Get(), "");

    PersistentDataCache<std::string> again(Tag, "fallback");
    EXPECT_EQ(again.Get(), "fallback");
    EXPECT_EQ(Stored(), "fallback");

    PersistentDataCache<std::optional<int>> optional(Tag);
    EXPECT_EQ(Stored(), std::nullopt);
    // The optional holds a value that happens to be 0, so an entry is written; a test for zero
    // instead of for "no value" would remove it.
    optional.Set(0);
    EXPECT_EQ(Stored(), "0") << "zero is a value, not none";
    EXPECT_EQ(PersistentDataCache<std::optional<int>>(Tag).Get(), std::optional<int>(0));
}

TEST_F(PersistentDataCacheTest, ResetStoresAFreshDefaultFromTheFunction) {
    // Counts the calls of the default function: construction makes the first and gives 101, Reset
    // the second and gives 102. Set(7) in between makes none.
    int calls = 0;
    PersistentDataCache<int> cache(Tag, [&calls] { return 100 + ++calls; });
    EXPECT_EQ(cache.Get(), 101);
    cache.Set(7);
    cache.Reset();
    EXPECT_EQ(cache.Get(), 102);
    EXPECT_EQ(Stored(), "102");
    EXPECT_EQ(calls, 2);

    // A readable stored value does not ask for the default.
    PersistentDataCache<int> again(Tag, [&calls] { return ++calls; });
    // Had the function been asked, it would have returned 3 and raised the count.
    EXPECT_EQ(again.Get(), 102);
    EXPECT_EQ(calls, 2);
}

TEST_F(PersistentDataCacheTest, AValueThatCannotBeWrittenIsLoggedAndRemovesTheStaleEntry) {
    // Starts from a record that can be written, so there is an entry that could be left behind
    // when the next write fails.
    PersistentDataCache<std::shared_ptr<Link>> cache(Tag, std::make_shared<Link>(Link{"first", nullptr}));
    ASSERT_TRUE(Stored().has_value());
    Log().Clear();

    auto loop = std::make_shared<Link>(Link{"loop", nullptr});
    // The link now owns itself, so writing it out would never reach an end.
    loop->Next = loop;
    cache.Set(loop);
    EXPECT_EQ(Stored(), std::nullopt);
    EXPECT_TRUE(Log().Contains(
        LogType::Error, "[PersistentDataCache] An exception occurred on tag CacheTag while serializing the "
                        "value. Exception: "))
        << Log().Dump();
    // Opens the loop; otherwise the link would keep itself alive after the cache and the test let
    // go of it.
    loop->Next.reset();
}

// Dates are kept as ISO 8601 round-trip text, never in a device culture: every kind and every tick
// comes back, whatever the process locale.
TEST_F(PersistentDataCacheTest, DatesAreStoredAsRoundTripTextAndReadBackExactly) {
    struct Case {
        const char* name;
        DateTime value;
        std::string stored;
    };
    // The ending carries the kind: "Z" for UTC, nothing for an unspecified time. The two extremes
    // check that the first and last tick keep their digits.
    const std::vector<Case> cases = {
        {"utc", DateTime(2024, 3, 5, 14, 7, 9, DateTimeKind::Utc).AddTicks(1234567),
         "2024-03-05T14:07:09.1234567Z"},
        {"unspecified", DateTime(2024, 12, 31, 23, 59, 59), "2024-12-31T23:59:59.0000000"},
        {"minimum", DateTime::MinValue, "0001-01-01T00:00:00.0000000"},
        {"maximum", DateTime::MaxValue, "9999-12-31T23:59:59.9999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PersistentDataCache<DateTime> cache(Tag);
        cache.Set(c.value);
        EXPECT_EQ(Stored(), c.stored);
        PersistentDataCache<DateTime> again(Tag);
        // Ticks and kind are compared one by one, because a text that lost its "Z" could still
        // give the same ticks under another kind.
        EXPECT_EQ(again.Get().Ticks(), c.value.Ticks());
        EXPECT_EQ(again.Get().Kind(), c.value.Kind());
    }

    // A local time keeps its offset in the text and comes back as the same local time.
    const DateTime local = DateTime(2024, 7, 1, 8, 30, 0, DateTimeKind::Local);
    // The temporary cache is destroyed at the end of the statement, so the reads below start from
    // the stored text.
    PersistentDataCache<DateTime>(Tag).Set(local);
    ASSERT_TRUE(Stored().has_value());
    // rfind from position 0 asks whether the text starts this way. The offset behind it depends on
    // the machine's time zone and is left out of the comparison.
    EXPECT_EQ(Stored()->rfind("2024-07-01T08:30:00.0000000", 0), 0u) << *Stored();
    EXPECT_EQ(PersistentDataCache<DateTime>(Tag).Get(), local);
    EXPECT_EQ(PersistentDataCache<DateTime>(Tag).Get().Kind(), DateTimeKind::Local);
}

TEST_F(PersistentDataCacheTest, ADateInACultureLayoutIsLoggedAndReplacedByTheDefault) {
    Prefs::SetString(Tag, "05.03.2024 14:07:09");
    PersistentDataCache<DateTime> cache(Tag);
    // The text is refused and not guessed at: 05.03. could be read as March or as May. Without a
    // default of its own the cache takes the minimum date.
    EXPECT_EQ(cache.Get(), DateTime::MinValue);
    EXPECT_EQ(Stored(), "0001-01-01T00:00:00.0000000");
    EXPECT_TRUE(Log().Contains(
        LogType::Error, "[PersistentDataCache] An exception occurred on tag CacheTag while deserializing "
                        "value 05.03.2024 14:07:09. Exception: Platform.FormatException: "))
        << Log().Dump();
}

// A process locale with a decimal comma and digit grouping changes nothing that is stored.
TEST_F(PersistentDataCacheTest, NumbersAreInvariantUnderAnyProcessLocale) {
    // Under this locale a stream would print 1234567.25 as 1.234.567,25; "\3" asks for groups of
    // three digits.
    struct CommaPoint : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and deletes it with the last locale that uses it, so there is
    // no delete here.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    {
        PersistentDataCache<double> number(Tag, 1234567.25);
        EXPECT_EQ(Stored(), "1234567.25");
        EXPECT_EQ(PersistentDataCache<double>(Tag).Get(), 1234567.25);
        PersistentDataCache<int> integer("Integer", 1234567);
        EXPECT_EQ(Stored("Integer"), "1234567");
    }
    // The global locale belongs to the whole process and must be put back. The checks above are
    // EXPECT and not ASSERT, because a return before this line would leave the comma to later
    // tests.
    std::locale::global(previous);
}

} // namespace

// A store that cannot be written (a full disk, a read-only folder) costs one error line per write: the
// value stays in memory, reads give it, and it reaches the file once the store can be written again.
TEST_F(PersistentDataCacheTest, AStoreThatCannotBeWrittenKeepsTheValueInMemoryAndTheCallerGoesOn) {
    for (int fault : {ENOSPC, EROFS}) {
        SCOPED_TRACE(fault);
        Log().Clear();
        // The round before left "5" in the file. Deleting and saving before the fault is set makes
        // each round start with no entry there.
        Prefs::DeleteKey(Tag);
        Prefs::Save();
        Prefs::SetWriteFaultForTests(fault);
        // An optional lets the constructor run inside ASSERT_NO_THROW while the cache lives on
        // after that statement.
        std::optional<PersistentDataCache<int>> cache;
        ASSERT_NO_THROW(cache.emplace(Tag, 4));
        EXPECT_EQ(4, cache->Value());
        ASSERT_NO_THROW(cache->SetValue(5));
        EXPECT_EQ(std::optional<std::string>("5"), Stored());
        // Two writes were tried, the default 4 on construction and then 5, and each gives its own
        // line.
        EXPECT_EQ(2u, Log().Count(LogType::Error, "The value of CacheTag could not be written"))
            << Log().Dump();
        EXPECT_TRUE(Log().Contains(LogType::Error, Prefs::DatabasePath())) << "names the file";

        // The order counts: the fault is lifted, Save brings the value from memory to the file,
        // and then the memory is dropped. Resetting before the save would lose the 5.
        Prefs::SetWriteFaultForTests(0);
        Prefs::Save();
        Prefs::ResetForTests(); // the next read comes from the file
        EXPECT_EQ(std::optional<std::string>("5"), Stored());
    }
}
