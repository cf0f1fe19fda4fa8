/*
 * Runs the static helpers of GeneralUtils and checks both what they return and what they log. The
 * base fixture supplies the captured log, the running application and RunUntil, which steps the
 * main loop until a condition holds. Most failures here are expected to end in a log line and a
 * harmless result instead of an exception, so many tests compare log counts as closely as values.
 * Template loads finish on a later frame, so those tests start the task, change something while it
 * is pending, and only then let frames run. Template registrations and sorting layers are shared
 * between tests and have to be cleared after each one.
 */
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Core/CoreTestFixture.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/Scene.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tasks/CancellationTokenSource.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

using namespace Platform;
using VIDazedize::Utils::CallerLocation;
using VIDazedize::Utils::GeneralUtils;

namespace GeneralUtilsDemo {

// The values differ from the positions in the list, so reading "5" as Banana, which stands second,
// shows that numbers are matched by value and not by position.
enum class Fruit { Apple, Banana = 5, Cherry = -1 };
// The one-byte underlying type gives number parsing an upper limit: 300 does not fit, and a plain
// cast would turn it into 44.
enum class Size : std::uint8_t { Small = 1, Large = 200 };
enum Legacy { LegacyNone, LegacyAll };

// An aggregate, so the tests fill it in braces in the order r, g, b, a.
struct Colour32 {
    std::uint8_t r, g, b, a;
};

// The location is taken inside each body, so the text names the method that called current() and
// not the test that called the method.
struct Caller {
    static std::string Where() { return GeneralUtils::LocationText(CallerLocation::current()); }
    template <class T>
    static std::string WhereTemplated() {
        return GeneralUtils::LocationText(CallerLocation::current());
    }
};

} // namespace GeneralUtilsDemo

// Sits outside any class or namespace, so the type part of its location reads N/A whether or not
// the full signature is available.
static std::string FreeWhere() {
    return GeneralUtils::LocationText(CallerLocation::current());
}

namespace {

class GeneralUtilsTest : public CoreTests::CoreTestFixture {
protected:
    // Both registries are reached through static calls and would outlast the fixture object, so a
    // template or layer set by one test could be found by the next. They are emptied before the
    // base fixture takes down its own part.
    void TearDown() override {
        Templates::Clear();
        SortingLayer::Reset();
        CoreTestFixture::TearDown();
    }

    // Counts error records only. A warning or a total has to be counted through Log() directly, as
    // the tests on lost parents and absent actions do.
    size_t Errors(const std::string& contains = "") { return Log().Count(LogType::Error, contains); }
};

// The failing subscriber stands between two working ones, so the test can tell apart a dispatch
// that stops at the error and one that carries on.
void DispatchThreeSubscribersOfWhichTheSecondFails(TestSupport::LogCapture& log) {
    {
        // The subscribers hold references to locals of this block, so the event must not be raised
        // after the block ends.
        Event<int> action;
        std::vector<std::string> calls;
        action += [&](int v) { calls.push_back("first " + std::to_string(v)); };
        action += [&](int) { throw std::runtime_error("boom"); };
        action += [&](int v) { calls.push_back("third " + std::to_string(v)); };

        GeneralUtils::InvokeSafely(action, 7);

        // The value 7 reaches the first and third subscribers in the order they were added.
        EXPECT_EQ((std::vector<std::string>{"first 7", "third 7"}), calls);
        // With exactly one error in the log, the two text matches below must both hit that same
        // record: the location prefix and the exception's own message share one line.
        EXPECT_EQ(1u, log.Count(LogType::Error));
        EXPECT_EQ(1u,
                  log.Count(LogType::Error,
                            "An exception occured in [Unknown location] while dispatching event raised in "));
        EXPECT_EQ(1u, log.Count(LogType::Error, "boom"));
    }
}

// An event object that exists but has no subscribers takes the same path as an empty
// std::function: one error and no exception.
void DispatchAnEventWithoutSubscribers(TestSupport::LogCapture& log) {
    {
        Event<> action;
        GeneralUtils::InvokeSafely(action);
        EXPECT_EQ(1u, log.Count(LogType::Error, "Error trying to dispatch a null action."));
    }
}

} // namespace

// ---- safe dispatch

TEST_F(GeneralUtilsTest, AFailingSubscriberIsLoggedAndTheOthersStillRun) {
    DispatchThreeSubscribersOfWhichTheSecondFails(Log());
}

TEST_F(GeneralUtilsTest, AnEventWithoutSubscribersIsTheAbsentAction) {
    DispatchAnEventWithoutSubscribers(Log());
}

TEST_F(GeneralUtilsTest, AnAbsentActionLogsAndDoesNothingElse) {
    GeneralUtils::InvokeSafely(std::function<void()>{});
    GeneralUtils::InvokeSafely(Delegate<void(int, std::string)>{}, 1, "x");
    // Counting the errors by text and then all records by number shows that each of the two calls
    // left one line and no further warning or info.
    EXPECT_EQ(2u, Errors("Error trying to dispatch a null action."));
    EXPECT_EQ(2u, Log().Count());
}

TEST_F(GeneralUtilsTest, EachArityPassesItsValuesInOrder) {
    // Each call appends to the same string, so its final content proves the order of the calls as
    // well as of the arguments: "()", then "1", then "2b", then "345".
    std::string seen;
    GeneralUtils::InvokeSafely(std::function<void()>([&] { seen += "()"; }));
    GeneralUtils::InvokeSafely(std::function<void(int)>([&](int a) { seen += std::to_string(a); }), 1);
    GeneralUtils::InvokeSafely(
        Delegate<void(int, std::string)>([&](int a, std::string b) { seen += std::to_string(a) + b; }), 2,
        "b");
    GeneralUtils::InvokeSafely(std::function<void(int, int, int)>([&](int a, int b, int c) {
                                   // Each argument gets its own decimal place, so 3, 4, 5 gives
                                   // 345 and swapped arguments would give another number.
                                   seen += std::to_string(a * 100 + b * 10 + c);
                               }),
                               3, 4, 5);
    EXPECT_EQ("()12b345", seen);
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(GeneralUtilsTest, TheLogLineNamesTheDispatchingCodeAndTheWrappedError) {
    std::function<void()> failing = [] {
        try {
            throw InvalidOperationException("inner cause");
        } catch (...) {
            // Nests the original exception inside a new one. The expected log line below carries
            // only the inner type and message, so the dispatcher has to unwrap to the cause.
            std::throw_with_nested(std::runtime_error("wrapper"));
        }
    };
    // Holds the number of the line directly below, so the call must stay there. A blank line or a
    // second line in between would make the expected text wrong.
    int line = __LINE__ + 1;
    GeneralUtils::InvokeSafely(failing);

    ASSERT_EQ(1u, Errors()) << Log().Dump();
    auto message = Log().Records(LogType::Error).front().message;
    // GoogleTest turns each TEST_F into a class named suite_test_Test whose body is the method
    // TestBody, so those are the names the location reports. Renaming the test means changing this
    // text too.
    const std::string type = CallerLocation::HasSignature
                                 ? "GeneralUtilsTest_TheLogLineNamesTheDispatchingCodeAndTheWrappedError_Test"
                                 : "N/A";
    EXPECT_EQ("An exception occured in [Unknown location] while dispatching event raised in " + type +
                  ":TestBody:" + std::to_string(line) +
                  ". Exception: Platform.InvalidOperationException: inner cause",
              message);
}

TEST_F(GeneralUtilsTest, ASubscriberWhoseOwnerIsFreedIsNotCalled) {
    // Deriving from Object is what lets the bound delegate notice that its owner is gone.
    struct Owner : Object {
        int calls = 0;
        void Hit() { ++calls; }
    };
    auto owner = std::make_unique<Owner>();
    auto callback = Delegate<void()>::Bind(owner.get(), &Owner::Hit);
    // The first call proves that the binding works, so the silence after the reset comes from the
    // freed owner and not from a callback that did nothing from the start.
    GeneralUtils::InvokeSafely(callback);
    EXPECT_EQ(1, owner->calls);
    owner.reset();
    GeneralUtils::InvokeSafely(callback); // would touch freed memory
    // A freed owner is passed over silently, unlike an absent action, which logs an error.
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(GeneralUtilsTest, LocationTextsNameTypeMethodAndLine) {
    // Without the full signature the type cannot be told.
    const std::string type = CallerLocation::HasSignature ? "GeneralUtilsDemo.Caller" : "N/A";
    auto member = GeneralUtilsDemo::Caller::Where();
    // A find result of 0 means that the text starts with this prefix. The line number behind it is
    // left open, so moving the helper does not break the test.
    EXPECT_EQ(0u, member.find(type + ":Where:")) << member;
    auto templated = GeneralUtilsDemo::Caller::WhereTemplated<int>();
    EXPECT_EQ(0u, templated.find(type + ":WhereTemplated:")) << templated;
    auto free = FreeWhere();
    EXPECT_EQ(0u, free.find("N/A:FreeWhere:")) << free;
    // Cuts out what follows the last colon, which is the line number, and checks that it was
    // really filled in.
    EXPECT_NE("0", member.substr(member.rfind(':') + 1));
}

// ---- colours

TEST_F(GeneralUtilsTest, IsEqualComparesAllFourBytes) {
    GeneralUtilsDemo::Colour32 base{10, 20, 30, 40};
    EXPECT_TRUE(GeneralUtils::IsEqual(base, GeneralUtilsDemo::Colour32{10, 20, 30, 40}));
    // Only the last byte differs here, and only the first in the next check, so a comparison that
    // skipped alpha or red would be caught.
    EXPECT_FALSE(GeneralUtils::IsEqual(base, GeneralUtilsDemo::Colour32{10, 20, 30, 41}));
    EXPECT_FALSE(GeneralUtils::IsEqual(base, GeneralUtilsDemo::Colour32{11, 20, 30, 40}));
}

TEST_F(GeneralUtilsTest, ToColorReadsEveryHtmlHexForm) {
    // The hash is optional and the case of the digits does not matter. In the short forms each
    // digit is doubled, so the 8 in "#F008" becomes 0x88, or 136 of 255, while the 80 in
    // "00FF0080" is 128 of 255. Without an alpha part the colour is opaque.
    const struct {
        const char* text;
        Color expected;
    } cases[] = {
        {"FF0000", Color(1, 0, 0, 1)},
        {"#FF0000", Color(1, 0, 0, 1)},
        {"#f00", Color(1, 0, 0, 1)},
        {"#F008", Color(1, 0, 0, 0x88 / 255.0f)},
        {"00FF0080", Color(0, 1, 0, 128 / 255.0f)},
        {"#3366cc", Color(0x33 / 255.0f, 0x66 / 255.0f, 0xcc / 255.0f, 1)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, GeneralUtils::ToColor(c.text)) << c.text;
    }
}

TEST_F(GeneralUtilsTest, ToColorRefusesTextThatIsNoHexColour) {
    // Covers wrong lengths (five and seven digits), a right length with letters that are not hex,
    // a colour name, and no text at all.
    for (std::string text : {"red", "#12345", "#GG0000", "", "#FF00000"}) {
        // The message quotes the text with its hash, added if it was missing, so "red" is reported
        // as "#red".
        std::string tried = text.starts_with('#') ? text : "#" + text;
        try {
            (void)GeneralUtils::ToColor(text);
            // Recorded as a non-fatal failure, so the remaining texts are still tried.
            ADD_FAILURE() << text << " was accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ("Invalid hex color code: " + tried, e.what());
        }
    }
}

// ---- sorting layers

TEST_F(GeneralUtilsTest, SortingLayerLookupsFallBackToTheFirstLayer) {
    // The ids differ from the indexes after the first layer, so a mix-up of the two shows: id 12
    // sits at index 2.
    SortingLayer::SetLayers({{0, "Default"}, {11, "Board"}, {12, "Effects"}});
    EXPECT_EQ(2, GeneralUtils::GetSortingLayerIndexById(12));
    EXPECT_EQ(0, GeneralUtils::GetSortingLayerIndexById(99)) << "unknown reads as the first layer";
    EXPECT_EQ(11, GeneralUtils::GetSortingLayerIdByIndex(1));
    EXPECT_EQ("Effects", GeneralUtils::GetSortingLayerNameById(12));
    EXPECT_EQ("Default", GeneralUtils::GetSortingLayerNameById(99));
    // Only lookups by id fall back to the first layer. An index outside 0 to 2 throws for this
    // list of three.
    EXPECT_THROW((void)GeneralUtils::GetSortingLayerIdByIndex(3), std::out_of_range);
    EXPECT_THROW((void)GeneralUtils::GetSortingLayerIdByIndex(-1), std::out_of_range);
}

// ---- text

TEST_F(GeneralUtilsTest, TrimmingCutsOnlyAnExactPrefixOrSuffix) {
    // The space before the bracket is kept: only the given suffix is cut and no white space is
    // tidied.
    EXPECT_EQ("Level 12 ", GeneralUtils::RemoveFromEnd("Level 12 (Backup)", "(Backup)"));
    EXPECT_EQ("Level 12", GeneralUtils::RemoveFromEnd("Level 12", "(Backup)"));
    // A match at the wrong end does not count, and neither does one in the middle, as
    // "Ice/Pieces/x" shows below.
    EXPECT_EQ("(Backup) Level", GeneralUtils::RemoveFromEnd("(Backup) Level", "(Backup)"));
    EXPECT_EQ("Plank_3", GeneralUtils::RemoveFromStart("Pieces/Plank_3", "Pieces/"));
    EXPECT_EQ("Ice/Pieces/x", GeneralUtils::RemoveFromStart("Ice/Pieces/x", "Pieces/"));
    EXPECT_TRUE(Log().Empty());
}

TEST_F(GeneralUtilsTest, RemoveFromStartWithAnEmptyArgumentLogsAndGivesEmptyText) {
    EXPECT_EQ("", GeneralUtils::RemoveFromStart("", "Pieces/"));
    // An empty prefix does not mean "remove nothing": the result is empty and the text is lost, so
    // callers must check the prefix first.
    EXPECT_EQ("", GeneralUtils::RemoveFromStart("Pieces/Plank", ""));
    EXPECT_EQ(2u, Errors("missing or null string in RemoveFromStart"));
}

// ---- templates

TEST_F(GeneralUtilsTest, ALoadedTemplateIsInstantiatedUnderTheParentOnALaterFrame) {
    // The builder receives the new root and fills it. The single child counted at the end proves
    // that it ran on the instance.
    Templates::Register("Screw", [](const std::shared_ptr<SceneObject>& root) {
        SceneObject::Create("Head", &root->transform());
    });
    auto board = SceneObject::Create("Board");

    // No frame runs between this call and RunUntil, so the two checks that follow see the task
    // while it is still pending.
    auto task = GeneralUtils::LoadAndInstantiateTemplateAsync("Screw", &board->transform(), {});
    EXPECT_FALSE(task.IsCompleted()) << "a load completes on a later frame";
    EXPECT_EQ(0u, board->transform().childCount());

    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 5));
    auto screw = task.Result();
    // A fatal check, because the lines after it dereference the object.
    ASSERT_TRUE(screw);
    EXPECT_EQ("Screw", screw->name());
    EXPECT_EQ(&board->transform(), screw->transform().parent());
    EXPECT_EQ(1u, screw->transform().childCount());
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

TEST_F(GeneralUtilsTest, TheGlobalFormWithoutParentMakesARoot) {
    Templates::Register("GameBackground", [](const std::shared_ptr<SceneObject>&) {});
    // This form takes no cancellation token, and a null parent places the object at the top of the
    // scene.
    auto task = GeneralUtils::LoadAndInstantiateTemplateAsyncGlobal("GameBackground", nullptr);
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 5));
    auto background = task.Result();
    ASSERT_TRUE(background);
    EXPECT_EQ(nullptr, background->transform().parent());
}

TEST_F(GeneralUtilsTest, FailuresCompleteWithNoObjectAndOneErrorNamingTheAddress) {
    Templates::Register("Broken",
                        [](const std::shared_ptr<SceneObject>&) { throw std::runtime_error("bad builder"); });
    // Registered under a valid name, so nothing but the loss of its parent can make this load come
    // back empty.
    Templates::Register("Hole", [](const std::shared_ptr<SceneObject>&) {});
    auto doomedParent = SceneObject::Create("Doomed");

    auto missing = GeneralUtils::LoadAndInstantiateTemplateAsync("NoSuchTemplate", nullptr, {});
    auto orphan = GeneralUtils::LoadAndInstantiateTemplateAsync("Hole", &doomedParent->transform(), {});
    // The parent goes while the load is pending. Resetting the pointer as well drops the test's
    // own hold on the object.
    Destroy(doomedParent);
    doomedParent.reset();
    ASSERT_TRUE(RunUntil([&] { return missing.IsCompleted() && orphan.IsCompleted(); }, 5));

    // A failed load still completes its task normally, so callers have to test the result for null
    // and not the task's state.
    EXPECT_TRUE(missing.IsCompletedSuccessfully());
    EXPECT_EQ(nullptr, missing.Result());
    EXPECT_EQ(1u, Errors("NoSuchTemplate"));
    EXPECT_EQ(nullptr, orphan.Result());
    // A parent that went while its child loaded cancelled the load: a warning, no error.
    EXPECT_EQ(0u, Errors("\"Hole\""));
    EXPECT_EQ(1u, Log().Count(LogType::Warning, "\"Hole\""));

    // Starts the log afresh, so the counts below belong to the throwing builder alone.
    Log().Clear();
    auto broken = GeneralUtils::LoadAndInstantiateTemplateAsync("Broken", nullptr, {});
    ASSERT_TRUE(RunUntil([&] { return broken.IsCompleted(); }, 5));
    EXPECT_EQ(nullptr, broken.Result());
    EXPECT_EQ(1u, Errors("\"Broken\""));
    // The doomed parent has been destroyed too, so the scene should hold no objects at all. A root
    // left over from the throwing builder would show up here.
    EXPECT_EQ(0u, App().ActiveScene().FindObjectsOfType<Transform>(true).size())
        << "nothing half-built is left";
}

TEST_F(GeneralUtilsTest, CancellingBeforeTheLoadCompletesInstantiatesNothingAndLogsNothing) {
    int built = 0;
    // The counter tells a builder that never ran from one whose object was built and then thrown
    // away.
    Templates::Register("LightningExplosion", [&](const std::shared_ptr<SceneObject>&) { ++built; });
    auto parent = SceneObject::Create("Effects");
    CancellationTokenSource source;

    auto task = GeneralUtils::LoadAndInstantiateTemplateAsync("LightningExplosion", &parent->transform(),
                                                              source.Token());
    // Cancelled before any frame has run, so the load cannot have completed yet. Cancelling
    // through the token is silent, while losing the parent logs a warning.
    source.Cancel();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 5));

    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "the task itself never fails";
    EXPECT_EQ(nullptr, task.Result());
    EXPECT_EQ(0, built);
    EXPECT_EQ(0u, parent->transform().childCount());
    EXPECT_TRUE(Log().Empty()) << Log().Dump();
}

// ---- weighted choice

TEST_F(GeneralUtilsTest, EveryDrawOfTheHundredFallsWhereTheWeightsSay) {
    // Weights 3, 2, 1 end at 50, 83.3 and 100 of the hundred. Draws 0 to 83 lie below 83.3, which
    // makes 84, so the second index gets 34 and the third the remaining 16. With no weight to
    // share out the answer is -1, and an index of weight zero is not chosen even by draw 0.
    const struct {
        std::vector<int> weights;
        std::map<int, int> counts;
    } cases[] = {
        {{3, 2, 1}, {{0, 50}, {1, 34}, {2, 16}}},
        {{5}, {{0, 100}}},
        {{0, 0}, {{-1, 100}}},
        {{}, {{-1, 100}}},
        {{0, 1}, {{1, 100}}},
    };
    for (const auto& c : cases) {
        std::map<int, int> counts;
        for (int draw = 0; draw < 100; ++draw) {
            // An index gets an entry only once it is drawn, so comparing whole maps also rules out
            // any index that is not expected.
            ++counts[GeneralUtils::GetWeightedRandomIndex(c.weights, draw)];
        }
        EXPECT_EQ(c.counts, counts) << ::testing::PrintToString(c.weights);
    }
}

TEST_F(GeneralUtilsTest, TheRandomFormStaysWithinTheWeightedIndexes) {
    for (int i = 0; i < 200; ++i) {
        // Without a draw argument the helper picks its own number, so only membership can be
        // checked: indexes 0 and 2 have no weight and must not appear.
        int index = GeneralUtils::GetWeightedRandomIndex({0, 4, 0, 1});
        EXPECT_TRUE(index == 1 || index == 3) << index;
    }
    EXPECT_EQ(-1, GeneralUtils::GetWeightedRandomIndex({0, 0}));
}

// ---- enumerations

TEST_F(GeneralUtilsTest, ToEnumReadsNamesInAnyCaseAndNumbersAndFallsBackOtherwise) {
    using GeneralUtilsDemo::Fruit;
    // A number is accepted even if no member has that value, as 42 shows. One leading sign is
    // allowed but not two, and a name qualified with its type is not recognised.
    const struct {
        const char* text;
        Fruit expected;
    } cases[] = {
        {"Banana", Fruit::Banana},
        {"bAnAnA", Fruit::Banana},
        {"APPLE", Fruit::Apple},
        {" Cherry ", Fruit::Cherry},
        {"5", Fruit::Banana},
        {"-1", Fruit::Cherry},
        {"42", static_cast<Fruit>(42)},
        {"", Fruit::Cherry},
        {"Durian", Fruit::Cherry},
        {"5x", Fruit::Cherry},
        {"Fruit::Apple", Fruit::Cherry},
        {"++5", Fruit::Cherry},
        {"+-5", Fruit::Cherry},
        {"+5", Fruit::Banana},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.expected, GeneralUtils::ToEnum(c.text, Fruit::Cherry)) << '"' << c.text << '"';
    }
    EXPECT_EQ(GeneralUtilsDemo::Size::Large, GeneralUtils::ToEnum("large", GeneralUtilsDemo::Size::Small));
    // Cutting 300 down to one byte would give 44, so getting Small back shows that the range is
    // checked before the cast.
    EXPECT_EQ(GeneralUtilsDemo::Size::Small, GeneralUtils::ToEnum("300", GeneralUtilsDemo::Size::Small))
        << "out of the type's range";
    EXPECT_EQ(GeneralUtilsDemo::LegacyAll, GeneralUtils::ToEnum("legacyall", GeneralUtilsDemo::LegacyNone));
}

// ---- dictionaries

TEST_F(GeneralUtilsTest, RemoveWhereDropsExactlyTheMatchingEntries) {
    std::unordered_map<std::string, int> scores{{"a", 1}, {"b", 20}, {"c", 3}, {"d", 40}};
    // 20 and 40 exceed the limit and go; 1 and 3 stay.
    GeneralUtils::RemoveWhere(scores, [](const auto& entry) { return entry.second > 10; });
    EXPECT_EQ((std::unordered_map<std::string, int>{{"a", 1}, {"c", 3}}), scores);

    std::map<int, std::string> names{{1, "x"}, {2, "y"}};
    // Matching every entry makes the helper erase the last one as well, after which it must still
    // find the end of the map correctly.
    GeneralUtils::RemoveWhere(names, [](const auto&) { return true; });
    EXPECT_TRUE(names.empty());
}
