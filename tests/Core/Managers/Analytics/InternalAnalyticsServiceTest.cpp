/*
 * Checks how analytics events are batched into stacks, JSON arrays handed to a registered callback
 * with the URL they go to, and how stacks that failed to send are kept and merged again. Most
 * service tests go through one harness: an event enters by Receive, the service queues or posts
 * it, and the callback stores the parsed result for comparison. The test of times and decimals
 * reads the raw text instead, since parsing would hide how a number was written. The queue tests
 * at the end work on literal arrays and need no service.
 */
#include "Core/Managers/Analytics/AnalyticsService/InternalAnalyticsService.h"
#include "Core/Managers/Analytics/FailedLogStackQueue.h"
#include "Platform/Json/JsonRuntimeTypes.h"
#include "Support/LogCapture.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::Analytics::AnalyticsDTO;
using VIDazedize::Managers::Analytics::AnalyticsUserData;
using VIDazedize::Managers::Analytics::FailedLogStackQueue;
using VIDazedize::Managers::Analytics::InternalAnalyticsService;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Managers::Currencies::CurrencyType;

namespace {

// The stack is kept parsed, so comparisons look at content and not at spacing or member order.
struct Posted {
    std::string url;
    nlohmann::json stack;
};

// Gives each event the same time and the same two balances. The currency test counts on them:
// PlayMoneyCoins has 1000, TicketsMinor has 7, and no other currency has a balance.
AnalyticsDTO Dto(std::string name, std::shared_ptr<AnalyticsUserData> user) {
    AnalyticsDTO dto;
    dto.EventName = std::move(name);
    dto.UserData = std::move(user);
    dto.ClientDateTimeUTC = DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc);
    dto.Currencies = {{CurrencyType::PlayMoneyCoins, Decimal(1000)},
                      {CurrencyType::TicketsMinor, Decimal(7)}};
    return dto;
}

// The service with its stacks caught as the manager would receive them.
struct Harness {
    // The callback captures this, so a harness must stay where it was built: a copy or move would
    // leave the service writing to the old object.
    explicit Harness(int size) : service(size, "https://backend.test/dev/analyticsEvent") {
        service.RegisterStackSend([this](std::string json, std::string url) {
            // parse throws on malformed JSON, so a test that posts through the harness also proves
            // that the body was readable.
            posted.push_back({std::move(url), nlohmann::json::parse(json)});
        });
        user->_id = "user-1";
    }

    // The default is an empty property list passed as one argument; nullopt passes no argument at
    // all. The service tells them apart, as the null EventProperties of an event with only a name
    // shows.
    void Receive(const std::string& name, std::optional<PropertyLogList> properties = PropertyLogList{}) {
        std::vector<Value> args;
        if (properties) {
            args.emplace_back(std::move(*properties));
        }
        // Each event gets a new DTO, but all of them point to the one user record, so a change to
        // it can reach entries that are still pending.
        service.OnAnalyticsEventReceived(Dto(name, user), args);
    }

    // One inner list per post, in posting order, so a comparison checks both the grouping and the
    // order: {{"e1"}, {"e2"}} is two posts, {{"e1", "e2"}} is one.
    std::vector<std::vector<std::string>> Names() const {
        std::vector<std::vector<std::string>> names;
        for (const auto& post : posted) {
            names.emplace_back();
            for (const auto& entry : post.stack) {
                names.back().push_back(entry.at("Event").at("EventName"));
            }
        }
        return names;
    }

    std::shared_ptr<AnalyticsUserData> user = std::make_shared<AnalyticsUserData>();
    InternalAnalyticsService service;
    std::vector<Posted> posted;
};

using Stacks = std::vector<std::vector<std::string>>;

TEST(InternalAnalyticsServiceTest, PostsAStackOnceItReachesItsSize) {
    struct Case {
        const char* name;
        int size;
        int events;
        // Asks for a send after the last event, to flush a stack that has not reached its size.
        bool requestSend;
        Stacks expected;
        bool errorLogged;
    };
    const Case cases[] = {
        {"size 1: each event at once", 1, 2, false, {{"e1"}, {"e2"}}, false},
        {"size 3: the third posts the three", 3, 3, false, {{"e1", "e2", "e3"}}, false},
        {"size 3: a request posts the two pending", 3, 2, true, {{"e1", "e2"}}, false},
        {"size 3: a request with none pending posts nothing", 3, 0, true, {}, false},
        {"size 0 behaves as 1", 0, 2, false, {{"e1"}, {"e2"}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts before the service is built, so that an error logged by its constructor is
        // counted as well.
        TestSupport::LogCapture log;
        Harness harness(c.size);
        for (int i = 1; i <= c.events; ++i) {
            harness.Receive("e" + std::to_string(i));
        }
        if (c.requestSend) {
            harness.service.RequestSendLogStack();
        }
        EXPECT_EQ(c.expected, harness.Names());
        // Holds for all the cases, since their events either fill whole stacks or are followed by
        // a request: with size 3 and two events, the request takes the count from 2 to 0.
        EXPECT_EQ(0u, harness.service.PendingLogCount());
        for (const auto& post : harness.posted) {
            EXPECT_EQ("https://backend.test/dev/analyticsEvent", post.url);
        }
        // The sizes above 0 must log nothing, so the count is checked in both directions.
        EXPECT_EQ(
            c.errorLogged ? 1u : 0u,
            log.Count(LogType::Error, "Value of SendStackAtSize should be greater than 0, resized to 1"));
    }
}

// While sends are held, reaching the size posts nothing. On release the size decides whether to
// send, not how much: with size 3, four held entries leave as one stack of four, while two stay
// pending.
TEST(InternalAnalyticsServiceTest, HeldEntriesGoOutTogetherOnceReleased) {
    struct Case {
        const char* name;
        int size;
        int events;
        bool requestWhileHeld;
        // Both lists hold all posts so far, not just the new ones. In the last case they are equal
        // because the request had already sent everything and the release adds no empty stack.
        Stacks whileHeld;
        Stacks afterRelease;
        size_t pendingAfter;
    };
    const Case cases[] = {
        {"size 1: one stack of all", 1, 3, false, {}, {{"e1", "e2", "e3"}}, 0},
        {"size 3: past the size, one stack of all", 3, 4, false, {}, {{"e1", "e2", "e3", "e4"}}, 0},
        {"size 3: below it they keep waiting", 3, 2, false, {}, {}, 2},
        {"none held sends nothing", 1, 0, false, {}, {}, 0},
        {"a request still sends", 1, 2, true, {{"e1", "e2"}}, {{"e1", "e2"}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness(c.size);
        harness.service.HoldStackSends();
        for (int i = 1; i <= c.events; ++i) {
            harness.Receive("e" + std::to_string(i));
        }
        if (c.requestWhileHeld) {
            harness.service.RequestSendLogStack();
        }
        EXPECT_EQ(c.whileHeld, harness.Names());
        harness.service.ReleaseStackSends();
        EXPECT_EQ(c.afterRelease, harness.Names());
        EXPECT_EQ(c.pendingAfter, harness.service.PendingLogCount());
        harness.Receive("after");
        // With size 1 the new event must leave at once and alone. With size 3 it would wait or
        // join older entries, so its stack would say nothing about the hold.
        if (c.size == 1) {
            EXPECT_EQ(std::vector<std::string>{"after"}, harness.Names().back()) << "no longer held";
        }
    }
}

// The padding sets the sizes. Two entries of a third each fit with their other fields, but a third
// one makes the padding alone about the whole bound, so the cut falls before e3. Then e3 with e4
// would be one third plus two, again too much, and they part as well.
TEST(InternalAnalyticsServiceTest, AStackIsCutBeforeTheEntryThatWouldTakeItPastItsBound) {
    const size_t third = InternalAnalyticsService::MaxStackBytes / 3;
    // With size 4 the fourth event makes the stack due, and by then all four entries must be out,
    // in three posts.
    Harness harness(4);
    harness.Receive("e1", PropertyLogList{{"Padding", std::string(third, 'a')}});
    harness.Receive("e2", PropertyLogList{{"Padding", std::string(third, 'b')}});
    harness.Receive("e3", PropertyLogList{{"Padding", std::string(third, 'c')}});
    harness.Receive("e4", PropertyLogList{{"Padding", std::string(2 * third, 'd')}});
    EXPECT_EQ((Stacks{{"e1", "e2"}, {"e3"}, {"e4"}}), harness.Names());

    // The padding alone equals the bound, so the entry with its other fields is past it. It must
    // still be sent rather than dropped or left blocking the entry behind it.
    Harness alone(2);
    alone.Receive("huge",
                  PropertyLogList{{"Padding", std::string(InternalAnalyticsService::MaxStackBytes, 'x')}});
    alone.Receive("small");
    EXPECT_EQ((Stacks{{"huge"}, {"small"}}), alone.Names())
        << "an entry over the bound on its own goes alone";
}

TEST(InternalAnalyticsServiceTest, AnEntryCarriesTheEventItsPropertiesAndTheSharedUserRecord) {
    // Size 2 keeps the first entry pending while the user record changes; the second event then
    // posts both.
    Harness harness(2);
    harness.Receive("AnalyticsEvent.Test.One", PropertyLogList{{"Level", 4},
                                                               {"Won", true},
                                                               {"Name", std::string("x")},
                                                               {"Ratio", 0.5},
                                                               {"Coins", CurrencyType::PlayMoneyCoins}});
    // A pending entry is written with the record's later values.
    harness.user->ConnectionType = "Wifi";
    // No property argument at all, which must be written as null and not as an empty array.
    harness.Receive("AnalyticsEvent.Test.Two", std::nullopt);
    // An ASSERT, because the lines below index posted[0] and would read past the end if nothing
    // had been posted.
    ASSERT_EQ(1u, harness.posted.size());
    const auto& first = harness.posted[0].stack[0];
    EXPECT_EQ(nlohmann::json::parse(R"({"EventType":0,"EventName":"AnalyticsEvent.Test.One",
                                        "Created":"2026-03-04T05:06:07Z"})"),
              first.at("Event"));
    // The array order must match the order of the properties. An enumeration value is written as
    // its number, so PlayMoneyCoins becomes 3.
    EXPECT_EQ(nlohmann::json::parse(R"([{"PropertyName":"Level","PropertyValue":4},
                                        {"PropertyName":"Won","PropertyValue":true},
                                        {"PropertyName":"Name","PropertyValue":"x"},
                                        {"PropertyName":"Ratio","PropertyValue":0.5},
                                        {"PropertyName":"Coins","PropertyValue":3}])"),
              first.at("EventProperties"));
    // Unset fields differ: Device and AppVersion are written as empty strings, Country and City as
    // null.
    EXPECT_EQ(nlohmann::json::parse(R"({"_id":"user-1","Device":"","Country":null,"City":null,"AppVersion":"",
                                        "ConnectionType":"Wifi"})"),
              first.at("UserData"));
    const auto& second = harness.posted[0].stack[1];
    EXPECT_TRUE(second.at("EventProperties").is_null()) << "an event with only a name";
    // The DTO carries two balances, but without properties none is chosen: the amount is 0 and the
    // balance null.
    EXPECT_EQ(0, second.at("Amount"));
    EXPECT_TRUE(second.at("ClientBalanceAfter").is_null());
}

// Searches the raw text for the form JsonAdapter writes, because a parsed number would no longer
// show whether 2.50 kept its last zero.
TEST(InternalAnalyticsServiceTest, TimesAndDecimalsAreWrittenInTheSerialisersForm) {
    struct Case {
        const char* name;
        DateTime created;
        const char* amount;
        Decimal balance;
    };
    // A tick is 100 nanoseconds: 1234500 ticks are 0.12345 s once the zeros are trimmed, 9999999
    // fill all seven digits, and 10 are a single microsecond.
    const Case cases[] = {
        {"whole seconds, a whole amount", DateTime(2026, 3, 4, 5, 6, 7, DateTimeKind::Utc), "250",
         Decimal(1000)},
        {"a fraction trimmed of its zeros",
         DateTime(2026, 12, 31, 23, 59, 59, DateTimeKind::Utc).AddTicks(1234500), "2.50",
         Decimal::Parse("0.001")},
        {"every fraction digit", DateTime(1, 1, 1, 0, 0, 0, DateTimeKind::Utc).AddTicks(9999999), "-3",
         Decimal::Parse("-7.25")},
        {"an early year, unspecified kind",
         DateTime(987, 6, 5, 4, 3, 2, DateTimeKind::Unspecified).AddTicks(10), "0", Decimal(0)},
        {"local time", DateTime(2026, 7, 1, 12, 0, 0, DateTimeKind::Local).AddTicks(5000000), "1e3",
         Decimal(5)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built without the harness, which keeps just the parsed form. Size 1 makes the post
        // happen inside the call that receives the event, so the text is ready right after it.
        InternalAnalyticsService service(1, "u");
        std::string posted;
        service.RegisterStackSend([&](std::string json, std::string) { posted = std::move(json); });
        AnalyticsDTO dto;
        dto.EventName = "e";
        dto.ClientDateTimeUTC = c.created;
        dto.Currencies = {{CurrencyType::PlayMoneyCoins, c.balance}};
        // The currency is named and has a balance in the DTO, since otherwise the service would
        // write 0 and null and there would be no amount to compare.
        std::vector<Value> args{Value(PropertyLogList{{"CurrencyType", std::string("PlayMoneyCoins")},
                                                      {"Amount", std::string(c.amount)}})};
        service.OnAnalyticsEventReceived(dto, args);
        Decimal amount;
        // Mirrors the service's rule that an amount that does not parse counts as zero, so the
        // expectation holds whichever way TryParse takes a text such as "1e3".
        if (!Decimal::TryParse(c.amount, amount)) {
            amount = Decimal();
        }
        // The closing character is part of the search, so that a longer value cannot match by its
        // beginning: "Amount":250, is not found in "Amount":2500,. It also fixes Created and
        // Balance as the last members of their objects.
        EXPECT_NE(posted.find("\"Created\":" + JsonAdapter<DateTime>::Write(c.created).Dump() + "}"),
                  std::string::npos)
            << posted;
        EXPECT_NE(posted.find("\"Amount\":" + JsonAdapter<Decimal>::Write(amount).Dump() + ","),
                  std::string::npos)
            << posted;
        EXPECT_NE(posted.find("\"Balance\":" + JsonAdapter<Decimal>::Write(c.balance).Dump() + "}"),
                  std::string::npos)
            << posted;
    }
}

// A property value can be written in two ways, appended straight to a string or built as a JSON
// value and dumped. Both must give the same text, so a change to one has to be made in the other.
// The expected text is not spelled out here.
TEST(InternalAnalyticsServiceTest, PropertyValuesAreWrittenAsTheJsonWriterWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    // Picked for the places where number writers tend to differ: integer limits, negative zero,
    // exponents, the smallest double, infinities, NaN and a float, besides an empty Value.
    const Value values[] = {Value(0),
                            Value(-42),
                            Value(std::numeric_limits<int>::min()),
                            Value(std::numeric_limits<long long>::max()),
                            Value(true),
                            Value(false),
                            Value(0.0123),
                            Value(1.0),
                            Value(-0.0),
                            Value(1e21),
                            Value(1.5e-7),
                            Value(123456.789),
                            Value(5e-324),
                            Value(inf),
                            Value(-inf),
                            Value(std::nan("")),
                            Value(2.5f),
                            Value(Decimal::Parse("2.50")),
                            Value(CurrencyType::TicketsMinor),
                            Value(std::string("text \"quoted\"")),
                            Value()};
    for (const auto& value : values) {
        std::string direct;
        VIDazedize::Managers::Analytics::AppendPropertyValueJson(direct, value);
        EXPECT_EQ(VIDazedize::Managers::Analytics::PropertyValueJson(value).Dump(), direct)
            << value.TypeName();
    }
}

// Sends each text through four places at once, the event name, a property's name, its value and
// the device, and expects it back unchanged after parsing. The samples cover quotes, backslashes,
// control characters, the separator U+2028 and a two-byte letter.
TEST(InternalAnalyticsServiceTest, TextsAreEscapedWhereverTheyComeFrom) {
    const std::string texts[] = {"plain", "quote \" and \\ back", "line\nbreak\ttab\x01",
                                 "sep \xE2\x80\xA8 here", "caf\xC3\xA9"};
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        Harness harness(1);
        harness.user->Device = text;
        harness.Receive(text, PropertyLogList{{text, text}});
        ASSERT_EQ(1u, harness.posted.size());
        const auto& entry = harness.posted[0].stack[0];
        EXPECT_EQ(text, entry.at("Event").at("EventName"));
        EXPECT_EQ(text, entry.at("EventProperties")[0].at("PropertyName"));
        EXPECT_EQ(text, entry.at("EventProperties")[0].at("PropertyValue"));
        EXPECT_EQ(text, entry.at("UserData").at("Device"));
    }
}

// Malformed UTF-8 from anywhere (a cut body, a device name) would make the whole stack a body the
// backend refuses: it is written as U+FFFD, and the stack reads back.
TEST(InternalAnalyticsServiceTest, MalformedTextIsWrittenAsWellFormedUtf8) {
    struct Case {
        std::string text;
        std::string read;
    };
    // "\xC3" opens a two-byte sequence that never ends and becomes one U+FFFD (EF BF BD). FF and
    // FE cannot occur in UTF-8, so each becomes its own. The valid pair C3 A9 must pass untouched.
    for (const Case& c : {Case{"cut \xC3", "cut \xEF\xBF\xBD"}, Case{"\xFF\xFE", "\xEF\xBF\xBD\xEF\xBF\xBD"},
                          Case{"ok \xC3\xA9", "ok \xC3\xA9"}}) {
        SCOPED_TRACE(c.text);
        Harness harness(1);
        harness.user->Device = c.text;
        harness.Receive("AnalyticsEvent.Test", PropertyLogList{{"ResponseMessage", c.text}});
        // The JSON parser refuses malformed UTF-8, so a bad byte left in the body would already
        // have thrown in the harness.
        ASSERT_EQ(1u, harness.posted.size());
        const auto& entry = harness.posted[0].stack[0];
        EXPECT_EQ(c.read, entry.at("EventProperties")[0].at("PropertyValue"));
        EXPECT_EQ(c.read, entry.at("UserData").at("Device"));
    }
}

// Amount and ClientBalanceAfter are filled together or not at all: a known currency, an Amount
// property and a balance for that currency are all needed. With PachinkoBallsGold, which has no
// balance, even the given amount of 5 is written as 0.
TEST(InternalAnalyticsServiceTest, TheCurrencyOfAnEventIsReadOnlyWhenEverythingNamesIt) {
    struct Case {
        const char* name;
        PropertyLogList properties;
        double amount;
        std::optional<int> currency; // ClientBalanceAfter's type, none: null
        double balance;
    };
    // The balances 1000 and 7 come from Dto; 3 and 32 are the numbers of the two currency types.
    // An amount that does not parse costs just the amount, the balance stays. A first CurrencyType
    // that is unknown is final: the valid one after it is not tried.
    const Case cases[] = {
        {"a name in any case and a text amount",
         {{"CurrencyType", std::string("playmoneycoins")}, {"Amount", std::string("250")}},
         250,
         3,
         1000},
        {"an enumeration value and a decimal amount",
         {{"CurrencyType", CurrencyType::TicketsMinor}, {"Amount", Decimal::Parse("2.5")}},
         2.5,
         32,
         7},
        {"an amount that does not parse",
         {{"CurrencyType", std::string("PlayMoneyCoins")}, {"Amount", std::string("lots")}},
         0,
         3,
         1000},
        {"the first property of a name counts",
         {{"CurrencyType", std::string("Gold")},
          {"CurrencyType", std::string("PlayMoneyCoins")},
          {"Amount", 5}},
         0,
         std::nullopt,
         0},
        {"a number is no currency name",
         {{"CurrencyType", std::string("3")}, {"Amount", 5}},
         0,
         std::nullopt,
         0},
        {"no amount", {{"CurrencyType", std::string("PlayMoneyCoins")}}, 0, std::nullopt, 0},
        {"a currency without a balance",
         {{"CurrencyType", std::string("PachinkoBallsGold")}, {"Amount", 5}},
         0,
         std::nullopt,
         0},
        {"names compare case-sensitively",
         {{"currencytype", std::string("PlayMoneyCoins")}, {"Amount", 5}},
         0,
         std::nullopt,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness harness(1);
        harness.Receive("AnalyticsEvent.Test.Currency", c.properties);
        ASSERT_EQ(1u, harness.posted.size());
        const auto& entry = harness.posted[0].stack[0];
        EXPECT_DOUBLE_EQ(c.amount, entry.at("Amount").get<double>());
        if (c.currency) {
            EXPECT_EQ(*c.currency, entry.at("ClientBalanceAfter").at("CurrencyType"));
            EXPECT_DOUBLE_EQ(c.balance, entry.at("ClientBalanceAfter").at("Balance").get<double>());
        } else {
            EXPECT_TRUE(entry.at("ClientBalanceAfter").is_null());
        }
    }
}

// The third argument of Push is the order of sending. It decides both the order in the merged
// array and which stack is dropped first, so failures may be reported in any order.
TEST(FailedLogStackQueueTest, StacksWhoseFailuresComeBackOutOfOrderAreKeptInTheOrderTheyWereSent) {
    FailedLogStackQueue queue(64);
    queue.Push("a", R"([{"n":2}])", 2);
    queue.Push("a", R"([{"n":0}])", 0);
    queue.Push("a", R"([{"n":1}])", 1);
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"a", R"([{"n":0},{"n":1},{"n":2}])"}}),
              queue.TakeMerged());

    // Over the bound, the earliest sent goes first, whenever its failure came.
    const std::string stack = "[" + std::string(20, ' ') + "]";
    // Each stack is 22 bytes, 23 with its one-letter URL, so the third push makes 69 and passes
    // the bound of 64.
    queue.Push("u", stack, 5);
    // Pushed second but sent first of the three. The 1 in it marks it, so that the merged text
    // shows whether it was the one dropped.
    queue.Push("u", "[" + std::string(19, ' ') + "1]", 4);
    queue.Push("u", stack, 6);
    EXPECT_EQ(22u, queue.DroppedBytes()) << "the stack sent fourth was dropped";
    for (const auto& [url, merged] : queue.TakeMerged()) {
        EXPECT_EQ(std::string::npos, merged.find('1'));
    }
}

// Without an order argument, stacks keep the order in which they were pushed. Those of one URL are
// joined even when another URL's stack came between them.
TEST(FailedLogStackQueueTest, MergesEachUrlsStacksInOrderAndDropsTheOldestOverItsBound) {
    FailedLogStackQueue queue(64);
    queue.Push("a", R"([{"n":1}])");
    queue.Push("b", R"([{"n":2}])");
    // An empty array must add neither an entry nor a stray comma to the merged one.
    queue.Push("a", "[]");
    queue.Push("a", R"([{"n":3},{"n":4}])");
    auto merged = queue.TakeMerged();
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"a", R"([{"n":1},{"n":3},{"n":4}])"},
                                                                {"b", R"([{"n":2}])"}}),
              merged);
    // Taking the merged stacks also empties the queue, so the byte counts below start from zero.
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(0u, queue.Bytes());

    const std::string stack = "[" + std::string(20, ' ') + "]"; // 23 bytes with its URL
    queue.Push("u", stack);
    queue.Push("u", stack);
    queue.Push("u", stack); // passes 64: the first goes
    EXPECT_EQ(2u, queue.Count());
    EXPECT_EQ(46u, queue.Bytes());
    EXPECT_EQ(1u, queue.DroppedStacks());
    // Bytes counts the URL with the stack, 2 x 23 = 46, while DroppedBytes counts the stack alone,
    // 22.
    EXPECT_EQ(22u, queue.DroppedBytes());
    // At 82 bytes it could not fit even in an empty queue, so it is dropped itself and the two
    // stacks already kept are not pushed out for it.
    queue.Push("u", "[" + std::string(80, '1') + "]"); // larger than the bound on its own
    EXPECT_EQ(2u, queue.Count());
    EXPECT_EQ(2u, queue.DroppedStacks());
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"u", "[]"}}), queue.TakeMerged())
        << "empty arrays merge to one empty array";
    // Taking the stacks resets the drop count too, so it covers the time since the last take.
    EXPECT_EQ(0u, queue.DroppedStacks());
}

} // namespace
