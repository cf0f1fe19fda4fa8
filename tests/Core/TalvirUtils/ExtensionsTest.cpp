/*
 * Checks the helpers for reading event arguments, then those for lists, dictionaries, text and
 * type conversion. The argument tests centre on one piece of shared state, the cursor stored in
 * each argument array: typed reads advance it, releasing reads and Dispose reset it, and a reader
 * that leaves it advanced affects the next one. The other groups mostly run tables of inputs and
 * expected results, with the edge cases as rows. Collect turns the lazily produced sequences into
 * vectors so that they can be compared.
 */
#include "Core/TalvirUtils/Extensions.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/TalvirUtils/ClassExtensions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RangeExceptions.h"
#include "TGDataAccess/Models/FeaturePrizeType.h"
#include "TGDataAccess/Models/UserResourceType.h"

#include <cctype>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace Platform;
using VIDazedize::Utils::ClassExtensions;
using VIDazedize::Utils::Extensions;

namespace {

class BaseDTO : public Object {
public:
    int id = 1;
};
class DerivedDTO : public BaseDTO {};
// Shares only Object with BaseDTO, so reading it as a BaseDTO has to fail although both are class
// objects.
class OtherDTO : public Object {};
// Has no Object base, to show that an ordinary struct can be stored and read back by its exact
// type.
struct Plain {
    int x = 3;
};
enum class Colour { Red = 1, Blue = 2 };

} // namespace

TEST(ExtensionsTest, ReadsElementsInOrderThroughTheArraysOwnCursor) {
    auto args = MakeArgs(true, 7, 1.5f);
    EXPECT_TRUE(Extensions::GetNextArg<bool>(args));
    EXPECT_EQ(7, Extensions::GetNextArg<int>(args));
    EXPECT_EQ(1.5f, Extensions::GetNextArg<float>(args));
    Extensions::Dispose(args);
    EXPECT_TRUE(Extensions::GetNextArg<bool>(args)) << "after release the next read starts at 0";

    // Same contents in another array: the cursor belongs to the array object and not to equal
    // values, so this read is not affected by the reads on args.
    auto twin = MakeArgs(true, 7, 1.5f);
    EXPECT_TRUE(Extensions::GetNextArg<bool>(twin)) << "equal arrays keep separate cursors";
}

TEST(ExtensionsTest, ListenersThatEndWithAReleasingReadEachStartAtTheFirstElement) {
    // The fourth element is never read. The releasing read of the float is enough to reset the
    // cursor, so a listener need not consume the whole array.
    auto args = MakeArgs(true, 7, 1.5f, std::string("unread"));
    for (int listener = 0; listener < 3; ++listener) {
        EXPECT_TRUE(Extensions::GetNextArg<bool>(args));
        EXPECT_EQ(7, Extensions::GetNextArg<int>(args));
        EXPECT_EQ(1.5f, Extensions::GetNextArgAndDispose<float>(args));
        EXPECT_FALSE(args->HasCursor());
    }
    Extensions::GetNextArg<bool>(args); // a reader that forgets to release
    EXPECT_EQ(7, Extensions::GetNextArg<int>(args)) << "the next reader starts where the last one stopped";
}

TEST(ExtensionsTest, TypeMatchIsExactOrByClassInheritanceNeverByConversion) {
    auto derived = std::make_shared<DerivedDTO>();
    auto args = MakeArgs(derived, std::make_shared<OtherDTO>(), 5);
    // A read by base class is accepted, and the pointers compare equal because both refer to the
    // same object.
    EXPECT_EQ(derived, Extensions::GetNextArg<std::shared_ptr<BaseDTO>>(args));
    // For a pointer type a mismatch gives null and no exception, yet it uses up the element: the
    // cursor moves from 1 to 2, where the 5 is.
    EXPECT_EQ(nullptr, Extensions::GetNextArg<std::shared_ptr<BaseDTO>>(args)) << "unrelated class";
    EXPECT_EQ(5, Extensions::GetNextArg<int>(args)) << "the mismatch was consumed";

    struct Case {
        const char* name;
        ArgsPtr args;
    };
    // None of these holds an int, and an int has no empty state to return, so each read has to
    // throw. The enum and the long long would both convert in plain C++, which the typed read does
    // not do.
    std::vector<Case> valueMismatches = {
        {"enum as int", MakeArgs(Colour::Blue)},
        {"float as int", MakeArgs(2.0f)},
        {"long as int", MakeArgs(2LL)},
        {"nothing as int", MakeArgs(nullptr)},
        {"past the end", std::make_shared<Args>()},
    };
    for (auto& c : valueMismatches) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(Extensions::GetNextArg<int>(c.args), NullReferenceException);
        EXPECT_TRUE(c.args->HasCursor()) << "the cursor stays advanced and is not released";
        // The failed read left the cursor past element 0, so it must be reset before the same
        // element can be read again.
        Extensions::Dispose(c.args);
        // Skips the null element and the empty array, where an untyped read would have no value to
        // find either.
        if (c.args->Length() > 0 && c.args->Items()[0].HasValue()) {
            EXPECT_TRUE(Extensions::GetNextArg<Value>(c.args).HasValue())
                << "the untyped read takes anything";
        }
    }
    EXPECT_EQ(Colour::Blue, Extensions::GetNextArg<Colour>(MakeArgs(Colour::Blue)));
}

TEST(ExtensionsTest, ReferenceReadsOfEmptyArraysAndTheReleasingForms) {
    auto empty = std::make_shared<Args>();
    EXPECT_THROW(Extensions::GetNextArg<bool>(empty), NullReferenceException);
    // Even a read that fails on an array without elements leaves a cursor behind.
    EXPECT_TRUE(empty->HasCursor());
    // A missing string reads as empty text where a missing bool throws, and the releasing form
    // clears the cursor that the failed read left.
    EXPECT_EQ("", Extensions::GetNextArgAndDispose<std::string>(empty));
    EXPECT_FALSE(empty->HasCursor());

    auto args = MakeArgs(std::string("a"), 1);
    // Element 0 is a string and not a BaseDTO, so the result is null. That makes this form release
    // the cursor, whereas plain GetNextArg would have left it at 1.
    EXPECT_EQ(nullptr, Extensions::GetNextArgOrDispose<std::shared_ptr<BaseDTO>>(args));
    EXPECT_FALSE(args->HasCursor()) << "an empty reference result releases";
    EXPECT_EQ("a", Extensions::GetNextArg<std::string>(args)) << "so the next read is element 0 again";

    // An absent array is reported differently from an array that has no more elements.
    EXPECT_THROW(Extensions::GetNextArg<int>(ArgsPtr()), ArgumentNullException);
}

TEST(ExtensionsTest, RemainingArgsStopAtTheFirstEmptyElement) {
    auto args = MakeArgs(std::string("name"), 1, nullptr, 2);
    Extensions::GetNextArg<std::string>(args);
    // The name has been read, so the rest starts at element 1. It takes the 1 and stops at the
    // null, so the trailing 2 is lost and the length is 1, not 3.
    auto rest = Extensions::GetRemainingArgsAndDispose(args);
    ASSERT_EQ(1u, rest->Length());
    EXPECT_EQ(1, Extensions::GetNextArg<int>(rest));
    EXPECT_FALSE(args->HasCursor());

    auto fresh = MakeArgs(1, std::string("b"));
    // With no read before it, the rest is the whole array.
    EXPECT_EQ(2u, Extensions::GetRemainingArgsAndDispose(fresh)->Length());

    auto done = MakeArgs(1);
    Extensions::GetNextArg<int>(done);
    // When everything has been read the result is an array of length 0, not a null pointer.
    EXPECT_EQ(0u, Extensions::GetRemainingArgsAndDispose(done)->Length());
}

TEST(ExtensionsTest, ToArgsPacksOneValueAndContainersAndPlainValuesReadBack) {
    auto packed = Extensions::ToArgs(5);
    ASSERT_EQ(1u, packed->Length());
    EXPECT_EQ(5, Extensions::GetNextArgAndDispose<int>(packed));

    std::vector<int> list{1, 2};
    std::map<std::string, int> dict{{"k", 3}};
    auto args = MakeArgs(list, dict, Plain{});
    EXPECT_EQ(list, Extensions::GetNextArg<std::vector<int>>(args));
    EXPECT_EQ(dict, (Extensions::GetNextArg<std::map<std::string, int>>(args)));
    EXPECT_EQ(3, Extensions::GetNextArg<Plain>(args).x);
    EXPECT_TRUE(Extensions::GetNextArg<std::vector<int>>(args).empty()) << "a missing list reads as empty";
}

// ---- sequences, dictionaries, text and conversions

namespace {

template <class R>
auto Collect(R&& range) {
    // The element type comes from dereferencing the range, stripped of const and reference, so the
    // result owns copies even when the range yields references or temporaries.
    std::vector<std::remove_cvref_t<decltype(*std::begin(range))>> out;
    for (const auto& element : range) {
        out.push_back(element);
    }
    return out;
}

using Pair = std::pair<char, int>; // a letter key and a tag

} // namespace

TEST(ExtensionsCollectionsTest, ConcatGivesTheBaseArrayItselfWhenNothingIsAdded) {
    auto base = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3});
    // Comparing shared pointers compares addresses, so this demands the same array and not merely
    // an equal one. A caller that changes the result would then change the base too.
    EXPECT_EQ(base, Extensions::Concat(base, std::make_shared<std::vector<int>>()));
    EXPECT_EQ(base, Extensions::Concat(base, std::shared_ptr<std::vector<int>>()));

    auto joined = Extensions::Concat(base, std::make_shared<std::vector<int>>(std::vector<int>{4, 5}));
    EXPECT_NE(base, joined);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5}), *joined);
    EXPECT_EQ(3u, base->size()) << "the base array is not changed";

    // Caught by hand because the test also looks at which parameter the exception names.
    try {
        Extensions::Concat(std::shared_ptr<std::vector<int>>(), base);
        FAIL() << "an absent base array must be refused";
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ("originalArray", e.ParamName());
    }

    EXPECT_EQ((std::vector<int>{1, 2, 3}), Extensions::Concat(std::vector<int>{1, 2}, {3}));
    EXPECT_EQ((std::vector<int>{1, 2}), Extensions::Concat(std::vector<int>{1, 2}, {}));
}

TEST(ExtensionsCollectionsTest, AddUniqueAndAddUniqueByCountItemsAddedInTheSameCall) {
    std::vector<int> list{2};
    // The list starts with 2: the 1 is added, both 2s are refused, and the 3 is added. Items
    // already in the list keep their places.
    Extensions::AddUnique(list, std::vector<int>{1, 2, 2, 3});
    EXPECT_EQ((std::vector<int>{2, 1, 3}), list);

    // The predicate sees (existing, new): "new is not above existing" keeps only ascending items.
    std::vector<int> rising{5};
    std::vector<std::pair<int, int>> seen;
    // A true result refuses the new item. Traced: 3 is refused by 5, 7 passes, 6 passes 5 but is
    // refused by 7, and 9 passes both.
    Extensions::AddUniqueBy(rising, std::vector<int>{3, 7, 6, 9}, [&](int existing, int item) {
        seen.emplace_back(existing, item);
        return item <= existing;
    });
    EXPECT_EQ((std::vector<int>{5, 7, 9}), rising) << "6 is refused by the 7 added earlier";
    ASSERT_FALSE(seen.empty());
    // The first call fixes the argument order, existing item first. With a predicate that is not
    // symmetric, swapping the two would change the result.
    EXPECT_EQ((std::pair<int, int>{5, 3}), seen.front());

    std::vector<Pair> byLetter{{'a', 1}};
    Extensions::AddUniqueBy(
        byLetter, std::vector<Pair>{{'b', 2}, {'a', 3}, {'b', 4}},
        [](const Pair& existing, const Pair& item) { return existing.first == item.first; });
    // The second 'b' is refused by the one added earlier in this call, so the tag 2 stays and the
    // 4 is dropped.
    EXPECT_EQ((std::vector<Pair>{{'a', 1}, {'b', 2}}), byLetter);
}

TEST(ExtensionsCollectionsTest, InsertOrAddLeavesTheItemAtTheIndex) {
    struct Case {
        int index;
        std::vector<int> expected;
    };
    // Index 2 equals the size and simply appends. Index 5 lies beyond the end, so positions 2 to 4
    // are filled with zeros before the 9 lands at 5.
    for (const auto& c :
         std::vector<Case>{{0, {9, 1, 2}}, {1, {1, 9, 2}}, {2, {1, 2, 9}}, {5, {1, 2, 0, 0, 0, 9}}}) {
        std::vector<int> list{1, 2};
        Extensions::InsertOrAdd(list, c.index, 9);
        EXPECT_EQ(c.expected, list) << "index " << c.index;
        EXPECT_EQ(9, list[c.index]);
    }
    std::vector<std::string> names{"a"};
    Extensions::InsertOrAdd(names, 3, std::string("d"));
    // The gap is filled with default values of the element type, here empty strings at positions 1
    // and 2.
    EXPECT_EQ((std::vector<std::string>{"a", "", "", "d"}), names);

    std::vector<int> list{1};
    EXPECT_THROW(Extensions::InsertOrAdd(list, -1, 9), ArgumentOutOfRangeException);
    // The refused call must leave the list as it was.
    EXPECT_EQ((std::vector<int>{1}), list);
}

TEST(ExtensionsCollectionsTest, PartitionGroupsInOrderAndReadsOnlyWhatIsAskedFor) {
    auto groups = Collect(Extensions::Partition(std::vector<int>{1, 2, 3, 4, 5, 6, 7}, 3));
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2, 3}, {4, 5, 6}, {7}}), groups);
    EXPECT_TRUE(Collect(Extensions::Partition(std::vector<int>{}, 2)).empty());
    EXPECT_EQ((std::vector<std::vector<int>>{{1, 2}}),
              Collect(Extensions::Partition(std::vector<int>{1, 2}, 5)));

    // A list that counts its reads.
    struct Counted {
        // Offers just dereference, increment and inequality, so Partition must manage with these
        // three.
        struct Iterator {
            const std::vector<int>* values;
            std::size_t at;
            int* reads;
            int operator*() const {
                // Counting happens on dereference only; stepping the iterator or comparing it
                // costs no read.
                ++*reads;
                return (*values)[at];
            }
            Iterator& operator++() {
                ++at;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at != other.at; }
        };
        std::vector<int> values;
        // A pointer to a counter outside, so copies of the list or of its iterators all count into
        // the same number.
        int* reads;
        Iterator begin() const { return {&values, 0, reads}; }
        Iterator end() const { return {&values, values.size(), reads}; }
    };
    int reads = 0;
    std::vector<int> source{1, 2, 3, 4, 5, 6, 7};
    Counted counted{source, &reads};
    auto lazy = Extensions::Partition(counted, 2);
    EXPECT_EQ(0, reads) << "nothing is read before the first group is asked for";
    auto it = lazy.begin();
    EXPECT_EQ((std::vector<int>{1, 2}), *it);
    // Exactly two reads: the first group is filled without looking ahead at the third element.
    EXPECT_EQ(2, reads);

    // The size is checked in the call itself, although the groups are produced lazily. The result
    // is never iterated here.
    EXPECT_THROW(Extensions::Partition(source, 0), ArgumentOutOfRangeException);
}

TEST(ExtensionsCollectionsTest, UnionByKeepsTheFirstElementOfEachKey) {
    std::vector<Pair> first{{'a', 1}, {'b', 1}, {'a', 9}};
    std::vector<Pair> second{{'b', 2}, {'c', 2}, {'c', 3}};
    // The rule also applies within one list: {'a', 9} loses to {'a', 1} in the first and {'c', 3}
    // to {'c', 2} in the second.
    auto united = Collect(Extensions::UnionBy(first, second, [](const Pair& p) { return p.first; }));
    EXPECT_EQ((std::vector<Pair>{{'a', 1}, {'b', 1}, {'c', 2}}), united);

    struct NoCase {
        bool operator()(const std::string& a, const std::string& b) const {
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       // The cast to unsigned char is needed because tolower is undefined for
                       // negative values other than EOF, which a plain char can hold.
                       return std::tolower(static_cast<unsigned char>(x)) ==
                              std::tolower(static_cast<unsigned char>(y));
                   });
        }
    };
    // Has to agree with NoCase: keys that compare equal must have equal hashes. If "Ann" and "ANN"
    // hashed differently, a hash lookup could miss the match.
    struct NoCaseHash {
        std::size_t operator()(const std::string& s) const {
            std::string lowered;
            for (char c : s) {
                lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
            }
            return std::hash<std::string>{}(lowered);
        }
    };
    auto names = Collect(Extensions::UnionBy(
        std::vector<std::string>{"Ann", "bob"}, std::vector<std::string>{"BOB", "cy", "ANN"},
        [](const std::string& s) { return s; }, NoCase{}, NoCaseHash{}));
    // The spelling met first survives, so "bob" stays and "BOB" is dropped.
    EXPECT_EQ((std::vector<std::string>{"Ann", "bob", "cy"}), names);
}

TEST(ExtensionsCollectionsTest, ComposeAppendsAndGivesBackTheSameList) {
    std::vector<int> list;
    // Compose returns a reference to the list it was given, which lets calls be nested; the inner
    // one runs first, so 1 comes before 2.
    auto& same = ClassExtensions::Compose(ClassExtensions::Compose(list, 1), 2);
    EXPECT_EQ(&list, &same);
    EXPECT_EQ((std::vector<int>{1, 2}), list);
}

TEST(ExtensionsCollectionsTest, DictionaryHelpers) {
    std::map<std::string, int> scores{{"a", 1}};
    int provided = 0;
    auto provider = [&provided] {
        ++provided;
        return 42;
    };
    EXPECT_EQ(1, Extensions::GetValueOrDefault(scores, std::string("a"), provider));
    EXPECT_EQ(42, Extensions::GetValueOrDefault(scores, std::string("b"), provider));
    // The provider ran for the missing key "b" only, so a costly default is not built when the key
    // exists.
    EXPECT_EQ(1, provided);
    EXPECT_EQ(1u, scores.size()) << "the default is not stored";

    using List = std::shared_ptr<std::vector<int>>;
    auto own = std::make_shared<std::vector<int>>(std::vector<int>{3});
    std::map<std::string, List> target{{"k", std::make_shared<std::vector<int>>(std::vector<int>{1})}};
    std::map<std::string, List> source{{"k", std::make_shared<std::vector<int>>(std::vector<int>{2})},
                                       {"m", own}};
    Extensions::MergeDictionaries(target, source);
    EXPECT_EQ((std::vector<int>{1, 2}), *target["k"]);
    // The pointer itself is taken over, so a later change through either dictionary shows in both.
    // For the existing key "k" the elements were appended to the target's own list.
    EXPECT_EQ(own, target["m"]) << "a new key shares the source's list";
    EXPECT_EQ((std::vector<int>{2}), *source["k"]);

    // Source and target list are the same object here, so the merge must not keep reading elements
    // it has just appended, nor use iterators that the growth has invalidated.
    Extensions::MergeDictionaries(target, target);
    EXPECT_EQ((std::vector<int>{1, 2, 1, 2}), *target["k"]) << "merging a list into itself doubles it once";

    // The key exists in the target, so the merge has to reach into the source's list, which is
    // null.
    std::map<std::string, List> broken{{"k", nullptr}};
    EXPECT_THROW(Extensions::MergeDictionaries(target, broken), NullReferenceException);

    // The same merge for dictionaries that hold lists by value, where a new key such as 2 gets a
    // list of its own.
    std::unordered_map<int, std::vector<int>> byValue{{1, {1}}};
    Extensions::MergeDictionaries(byValue, std::unordered_map<int, std::vector<int>>{{1, {2}}, {2, {3}}});
    EXPECT_EQ((std::vector<int>{1, 2}), byValue[1]);
    EXPECT_EQ((std::vector<int>{3}), byValue[2]);

    std::unordered_map<int, int> numbers{{1, 10}, {2, 20}, {3, 30}, {4, 40}};
    // Several entries match, so the removal has to continue correctly after erasing an entry
    // during the walk.
    Extensions::RemoveWhere(numbers, [](const auto& entry) { return entry.first % 2 == 0; });
    EXPECT_EQ((std::unordered_map<int, int>{{1, 10}, {3, 30}}), numbers);
}

TEST(ExtensionsTextTest, RemoveExtensionCutsOnlyInTheLastComponent) {
    // In "dir.v2/file" the only dot lies before the last slash, so nothing is cut. In ".hidden"
    // the dot is the first character, so nothing remains, and "archive.tar.gz" loses only its last
    // extension.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Levels/Level12.json", "Levels/Level12"},
        {"archive.tar.gz", "archive.tar"},
        {"dir.v2/file", "dir.v2/file"},
        {"file", "file"},
        {"file.", "file"},
        {".hidden", ""},
        {"", ""},
    };
    for (const auto& [path, expected] : cases) {
        EXPECT_EQ(expected, Extensions::RemoveExtension(path)) << path;
    }
}

TEST(ExtensionsTextTest, GetBetweenFindsTheEndAfterTheStart) {
    struct Case {
        const char* source;
        const char* start;
        const char* end;
        const char* expected;
    };
    // The first row has two matching pairs and yields the first. A marker that does not occur
    // gives an empty text, the same result as "[]", so a caller cannot tell the two apart.
    for (const auto& c : std::vector<Case>{
             {"<a>x</a><a>y</a>", "<a>", "</a>", "x"},
             {"key=[value]", "[", "]", "value"},
             {"[]", "[", "]", ""},
             {"no markers", "[", "]", ""},
             {"only [start", "[", "]", ""},
             {"only end]", "[", "]", ""},
         }) {
        EXPECT_EQ(c.expected, Extensions::GetBetween(c.source, c.start, c.end)) << c.source;
    }
    // Both markers occur, but the only end marker comes before the start marker. This throws,
    // unlike a marker that is missing altogether.
    EXPECT_THROW(Extensions::GetBetween("end] then [start", "[", "]"), ArgumentOutOfRangeException);
}

TEST(ExtensionsTextTest, GetLastNumberReadsTheLastDigitRunWhenItFits) {
    // 2147483647 is the largest 32-bit int, so one more gives no result. A last run that is too
    // large does not fall back to an earlier one, as "1 then 99999999999" shows. Leading zeros do
    // not count towards the limit, and a minus sign is not part of the number.
    const std::vector<std::pair<std::string, std::optional<int>>> cases{
        {"Level12_3", 3},
        {"Screw 12 of 40 done", 40},
        {"007", 7},
        {"minus-5", 5},
        {"no digits", std::nullopt},
        {"", std::nullopt},
        {"x2147483647", 2147483647},
        {"x2147483648", std::nullopt},
        {"1 then 99999999999", std::nullopt},
        {"00000000000012", 12},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(expected, Extensions::GetLastNumber(text)) << text;
    }
}

TEST(ExtensionsTextTest, ChunksStepByCharactersAndNeverYieldAnEmptyPiece) {
    EXPECT_EQ((std::vector<std::string>{"abc", "def", "g"}), Collect(Extensions::Chunks("abcdefg", 3)));
    // The length is an exact multiple of the chunk size, the case in which an empty last piece
    // could slip in.
    EXPECT_EQ((std::vector<std::string>{"abc"}), Collect(Extensions::Chunks("abc", 3)));
    EXPECT_EQ((std::vector<std::string>{"abc"}), Collect(Extensions::Chunks("abc", 10)));
    EXPECT_TRUE(Collect(Extensions::Chunks("", 4)).empty());
    // Three characters of two bytes each in UTF-8: a size of 2 gives a first piece of four bytes.
    // Counting bytes would give three pieces instead.
    EXPECT_EQ((std::vector<std::string>{"\xC3\xA4\xC3\xB6", "\xC3\xBC"}),
              Collect(Extensions::Chunks("\xC3\xA4\xC3\xB6\xC3\xBC", 2)))
        << "a two-byte character is one character";
    EXPECT_THROW(Extensions::Chunks("abc", 0), ArgumentOutOfRangeException);
}

TEST(ExtensionsTextTest, Translate01RangeToMinus11Range) {
    EXPECT_FLOAT_EQ(-1.0f, Extensions::Translate01RangeToMinus11Range(0.0f));
    EXPECT_FLOAT_EQ(0.0f, Extensions::Translate01RangeToMinus11Range(0.5f));
    EXPECT_FLOAT_EQ(1.0f, Extensions::Translate01RangeToMinus11Range(1.0f));
    // The mapping is 2x - 1, so 0.25 becomes -0.5.
    EXPECT_FLOAT_EQ(-0.5f, Extensions::Translate01RangeToMinus11Range(0.25f));
}

TEST(ExtensionsTextTest, ValidateEmailAcceptsOnlyABareWellFormedAddress) {
    using E = Extensions::EmailValidationErrorType;
    // Empty input has a result of its own, apart from Invalid. Surrounding spaces, a display name
    // or angle brackets make an otherwise good address invalid, so callers must trim first. A
    // domain without a dot, such as localhost, is refused, while a quoted local part may contain a
    // space.
    const std::vector<std::pair<std::string, E>> cases{
        {"", E::Empty},
        {"player@example.com", E::Valid},
        {"first.last+tag@mail.example.org", E::Valid},
        {"\"john doe\"@example.com", E::Valid},
        {"player@example.com.", E::Invalid},
        {"player@example.com. ", E::Invalid},
        {"Player One <player@example.com>", E::Invalid},
        {"<player@example.com>", E::Invalid},
        {" player@example.com", E::Invalid},
        {"player@example.com ", E::Invalid},
        {"player.example.com", E::Invalid},
        {"player@localhost", E::Invalid},
        {"pla yer@example.com", E::Invalid},
        {"a..b@example.com", E::Invalid},
        {".a@example.com", E::Invalid},
        {"@example.com", E::Invalid},
        {"player@", E::Invalid},
        {"player@@example.com", E::Invalid},
        {"player@.example.com", E::Invalid},
        {"player@exa mple.com", E::Invalid},
    };
    for (const auto& [email, expected] : cases) {
        // The quotes in the message make leading and trailing spaces visible in a failure.
        EXPECT_EQ(expected, Extensions::ValidateEmail(email)) << "'" << email << "'";
    }
}

TEST(ExtensionsConversionTest, CurrencyAndResourceTablesAndTheirDefaults) {
    using TGDataAccess::Models::FeaturePrizeType;
    using TGDataAccess::Models::UserResourceType;
    using VIDazedize::Managers::Currencies::CurrencyType;

    // The last row casts a number that none of the other rows uses, to reach the default branch;
    // like the XP resources it gives None.
    const std::vector<std::pair<UserResourceType, CurrencyType>> fromResource{
        {UserResourceType::PlayMoneyDiamonds, CurrencyType::PlayMoneyDiamonds},
        {UserResourceType::PlayMoneyCoins, CurrencyType::PlayMoneyCoins},
        {UserResourceType::RealMoney, CurrencyType::RealMoney},
        {UserResourceType::TicketsMajor, CurrencyType::TicketsMajor},
        {UserResourceType::TicketsMinor, CurrencyType::TicketsMinor},
        {UserResourceType::PachinkoBallsSilver, CurrencyType::PachinkoBallsSilver},
        {UserResourceType::PachinkoBallsGold, CurrencyType::PachinkoBallsGold},
        {UserResourceType::XPPercentage, CurrencyType::None},
        {UserResourceType::XPPoints, CurrencyType::None},
        {UserResourceType::Invalid, CurrencyType::None},
        {static_cast<UserResourceType>(99), CurrencyType::None},
    };
    for (const auto& [resource, currency] : fromResource) {
        EXPECT_EQ(currency, Extensions::GetCurrencyType(resource)) << static_cast<int>(resource);
        // None is left out of the way back because several resources map to it, so it cannot lead
        // back to the one it came from.
        if (currency != CurrencyType::None) {
            EXPECT_EQ(resource, Extensions::GetResourceType(currency)) << "the two tables are inverse";
        }
    }
    EXPECT_EQ(UserResourceType::Invalid, Extensions::GetResourceType(CurrencyType::None));
    // Another cast value, for the default in the opposite direction: an unmapped currency gives
    // Invalid.
    EXPECT_EQ(UserResourceType::Invalid, Extensions::GetResourceType(static_cast<CurrencyType>(5)));

    struct PrizeCase {
        FeaturePrizeType prize;
        CurrencyType currency;
        UserResourceType resource;
    };
    // Cash and BonusCash both become RealMoney, so a prize type cannot be recovered from its
    // currency. Chests and power-ups are neither currency nor resource and take the defaults of
    // both tables.
    const std::vector<PrizeCase> fromPrize{
        {FeaturePrizeType::Cash, CurrencyType::RealMoney, UserResourceType::RealMoney},
        {FeaturePrizeType::BonusCash, CurrencyType::RealMoney, UserResourceType::RealMoney},
        {FeaturePrizeType::Diamonds, CurrencyType::PlayMoneyDiamonds, UserResourceType::PlayMoneyDiamonds},
        {FeaturePrizeType::Coins, CurrencyType::PlayMoneyCoins, UserResourceType::PlayMoneyCoins},
        {FeaturePrizeType::TicketsMajor, CurrencyType::TicketsMajor, UserResourceType::TicketsMajor},
        {FeaturePrizeType::TicketsMinor, CurrencyType::TicketsMinor, UserResourceType::TicketsMinor},
        {FeaturePrizeType::PachinkoBallsSilver, CurrencyType::PachinkoBallsSilver,
         UserResourceType::PachinkoBallsSilver},
        {FeaturePrizeType::PachinkoBallsGold, CurrencyType::PachinkoBallsGold,
         UserResourceType::PachinkoBallsGold},
        {FeaturePrizeType::ChestStandard, CurrencyType::None, UserResourceType::Invalid},
        {FeaturePrizeType::ChestGrand, CurrencyType::None, UserResourceType::Invalid},
        {FeaturePrizeType::ChestLuxury, CurrencyType::None, UserResourceType::Invalid},
        {FeaturePrizeType::PowerUpA, CurrencyType::None, UserResourceType::Invalid},
        {FeaturePrizeType::PowerUpD, CurrencyType::None, UserResourceType::Invalid},
    };
    for (const auto& c : fromPrize) {
        // The calls are overloaded on the argument type: here a prize is converted, above a
        // resource or a currency.
        EXPECT_EQ(c.currency, Extensions::GetCurrencyType(c.prize)) << static_cast<int>(c.prize);
        EXPECT_EQ(c.resource, Extensions::GetResourceType(c.prize)) << static_cast<int>(c.prize);
    }
}
