#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Utils::Extensions;

namespace {

class BaseDTO : public Object {
public:
    int id = 1;
};
class DerivedDTO : public BaseDTO {};
class OtherDTO : public Object {};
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

    auto twin = MakeArgs(true, 7, 1.5f);
    EXPECT_TRUE(Extensions::GetNextArg<bool>(twin)) << "equal arrays keep separate cursors";
}

TEST(ExtensionsTest, ListenersThatEndWithAReleasingReadEachStartAtTheFirstElement) {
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
    EXPECT_EQ(derived, Extensions::GetNextArg<std::shared_ptr<BaseDTO>>(args));
    EXPECT_EQ(nullptr, Extensions::GetNextArg<std::shared_ptr<BaseDTO>>(args)) << "unrelated class";
    EXPECT_EQ(5, Extensions::GetNextArg<int>(args)) << "the mismatch was consumed";

    struct Case {
        const char* name;
        ArgsPtr args;
    };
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
        Extensions::Dispose(c.args);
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
    EXPECT_TRUE(empty->HasCursor());
    EXPECT_EQ("", Extensions::GetNextArgAndDispose<std::string>(empty));
    EXPECT_FALSE(empty->HasCursor());

    auto args = MakeArgs(std::string("a"), 1);
    EXPECT_EQ(nullptr, Extensions::GetNextArgOrDispose<std::shared_ptr<BaseDTO>>(args));
    EXPECT_FALSE(args->HasCursor()) << "an empty reference result releases";
    EXPECT_EQ("a", Extensions::GetNextArg<std::string>(args)) << "so the next read is element 0 again";

    EXPECT_THROW(Extensions::GetNextArg<int>(ArgsPtr()), ArgumentNullException);
}

TEST(ExtensionsTest, RemainingArgsStopAtTheFirstEmptyElement) {
    auto args = MakeArgs(std::string("name"), 1, nullptr, 2);
    Extensions::GetNextArg<std::string>(args);
    auto rest = Extensions::GetRemainingArgsAndDispose(args);
    ASSERT_EQ(1u, rest->Length());
    EXPECT_EQ(1, Extensions::GetNextArg<int>(rest));
    EXPECT_FALSE(args->HasCursor());

    auto fresh = MakeArgs(1, std::string("b"));
    EXPECT_EQ(2u, Extensions::GetRemainingArgsAndDispose(fresh)->Length());

    auto done = MakeArgs(1);
    Extensions::GetNextArg<int>(done);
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
