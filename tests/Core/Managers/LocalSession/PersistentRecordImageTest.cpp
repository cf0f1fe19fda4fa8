/*
 * Checks that a record captured with PersistentRecordImage::Of and restored with Rebuild writes
 * the same field texts as the record it came from. The records are compared through the FieldTexts
 * helper, which asks PersistentDataIOService for the texts, so the record types need no equality
 * operator. FilledMixed supplies a local record full of awkward values, while
 * CoreTests::FilledRecord supplies the real user record. Further cases compare the JSON of
 * nullable kinds with a literal, change the source after capture, and pass in a cyclic record.
 */
#include "Core/Managers/LocalSession/PersistentRecordImage.h"
#include "Core/Managers/LocalSession/FilledUserRecord.h"
#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Json/JsonValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

using namespace Platform;
using VIDazedize::Managers::LocalSession::CrmChainOffersData;
using VIDazedize::Managers::LocalSession::PersistentDataIOService;
using VIDazedize::Managers::LocalSession::PersistentRecordImage;
using VIDazedize::Managers::LocalSession::PersistentUserDataDTO;

namespace {
struct Label;
}
// Declared before Mixed uses Label, since a specialisation must precede the first use that would
// instantiate it. It has to sit outside the unnamed namespace, and its body waits until Label is
// complete.
template <>
struct Platform::JsonAdapter<Label> {
    static JsonValue Write(const Label& value);
};

namespace {

// A value of its own JSON form that is not plain bytes.
struct Label {
    std::string text;
};

// Links to its own type through a shared pointer, so it can form a finite chain or, when Next
// leads back, a loop.
struct Node {
    int Value = 0;
    std::shared_ptr<Node> Next;
    JSON_FIELDS(Node, Value, Next)
};

struct Leaf {
    std::string Id;
    std::optional<int> Step;
    JSON_FIELDS(Leaf, Id, Step)
};

// Every kind of member the serialiser knows, with the cases a byte image could get wrong.
struct Mixed {
    std::optional<int> NoNumber;
    std::optional<std::string> Text;
    std::shared_ptr<Node> Chain;
    std::vector<bool> Flags;
    std::set<int> Ordered;
    std::map<int, std::vector<std::string>> Lists;
    std::list<std::shared_ptr<Leaf>> Leaves;
    std::map<std::string, std::optional<Leaf>> Maybe;
    JsonValue Raw;
    Label Name;
    double Small = 0;
    JSON_FIELDS(Mixed, NoNumber, Text, Chain, Flags, Ordered, Lists, Leaves, Maybe, Raw, Name, Small)
};

// Takes the service's return type without calling it, so the helper below follows that type if it
// changes.
template <class T>
using Texts = decltype(PersistentDataIOService<T>::FieldTexts(std::declval<const T&>()));

template <class T>
Texts<T> FieldTexts(const T& record) {
    return PersistentDataIOService<T>::FieldTexts(record);
}

Mixed FilledMixed() {
    Mixed m;
    // The explicit length keeps the text from ending at the embedded zero byte, after 21
    // characters. The 28 counts 27 written characters plus the literal's own terminator, so the
    // string also ends in a zero byte.
    m.Text = std::string("with \"quotes\"\n and a \0 byte", 28);
    m.Chain = std::make_shared<Node>(Node{1, std::make_shared<Node>(Node{2, nullptr})});
    m.Flags = {true, false, true};
    m.Ordered = {9, -3, 4};
    m.Lists = {{2, {"b", ""}}, {-1, {}}};
    // A null pointer sits between two real leaves, so a skipped entry would shift the list. The
    // last leaf has an empty Id and no Step.
    m.Leaves = {std::make_shared<Leaf>(Leaf{"x", 3}), nullptr,
                std::make_shared<Leaf>(Leaf{"", std::nullopt})};
    // A key with no value must stay distinct from a missing key, and a Step of 0 from an absent
    // one.
    m.Maybe = {{"none", std::nullopt}, {"some", Leaf{"y", 0}}};
    m.Raw = JsonValue::Parse(R"({"a":[1,2,{"b":null}]})");
    m.Name.text = "label";
    // Negative zero equals 0.0 under ==, so a comparison by value could not notice a lost sign.
    m.Small = -0.0;
    return m;
}

} // namespace

JsonValue Platform::JsonAdapter<Label>::Write(const Label& value) {
    return JsonValue(value.text);
}

TEST(PersistentRecordImageTest, TheRebuiltRecordIsWrittenAsTheOriginalWas) {
    auto user = CoreTests::FilledRecord();
    user.CrmChainOffers.push_back(nullptr);
    user.AMV = -0.0f;
    // The next float above 0.5, about 0.50000006, which rounding to a few decimals would turn back
    // into 0.5.
    user.ASXV = std::nextafter(0.5f, 1.0f);
    const auto userImage = PersistentRecordImage<PersistentUserDataDTO>::Of(user);
    EXPECT_EQ(FieldTexts(user), FieldTexts(userImage.Rebuild()));
    EXPECT_EQ(FieldTexts(PersistentUserDataDTO()),
              FieldTexts(PersistentRecordImage<PersistentUserDataDTO>::Of(PersistentUserDataDTO()).Rebuild()))
        << "a new record";

    const auto mixed = FilledMixed();
    // Text alone holds 28 characters, so a starting size of 8 cannot fit this record.
    const auto mixedImage = PersistentRecordImage<Mixed>::Of(mixed, 8);
    EXPECT_EQ(FieldTexts(mixed), FieldTexts(mixedImage.Rebuild())) << "grown past its first size";
    EXPECT_EQ(FieldTexts(mixed), FieldTexts(mixedImage.Rebuild())) << "an image rebuilds more than once";
    EXPECT_EQ(FieldTexts(Mixed()), FieldTexts(PersistentRecordImage<Mixed>::Of(Mixed()).Rebuild()));
}

// The data library's kinds: text that may be null (null apart from ""), records held by value, pairs.
struct NullableInner {
    // Differs from the 5 held in Some, so a rebuilt record left at its defaults would show up.
    int A = 1;
    Platform::NullableString T;

    JSON_FIELDS(NullableInner, A, T)
};
struct NullableKinds {
    Platform::NullableString Null;
    Platform::NullableString Empty = "";
    Platform::NullableString Text = "x";
    Platform::NullableRecord<NullableInner> None;
    Platform::NullableRecord<NullableInner> Some = NullableInner{5, "y"};
    std::pair<int, std::string> Pair{3, "p"};

    JSON_FIELDS(NullableKinds, Null, Empty, Text, None, Some, Pair)
};

TEST(PersistentRecordImageTest, NullTextHeldRecordsAndPairsRebuildAsTheyWere) {
    const NullableKinds kinds;
    const auto rebuilt = PersistentRecordImage<NullableKinds>::Of(kinds).Rebuild();
    // Comparing with a literal also pins the written form: null apart from "", and a pair as Item1
    // and Item2.
    EXPECT_EQ(
        R"({"Null":null,"Empty":"","Text":"x","None":null,"Some":{"A":5,"T":"y"},"Pair":{"Item1":3,"Item2":"p"}})",
        JsonSerializer::Serialize(rebuilt));
}

TEST(PersistentRecordImageTest, TheImageSharesNothingWithTheRecord) {
    auto mixed = FilledMixed();
    auto user = CoreTests::FilledRecord();
    // The expected texts must be taken before the edits below, because afterwards the sources no
    // longer hold the captured values.
    const auto expectedMixed = FieldTexts(mixed);
    const auto expectedUser = FieldTexts(user);
    const auto mixedImage = PersistentRecordImage<Mixed>::Of(mixed);
    const auto userImage = PersistentRecordImage<PersistentUserDataDTO>::Of(user);

    // Changed in place, through what they point at, and replaced.
    mixed.Chain->Next->Value = 20;
    (*mixed.Leaves.begin())->Id = "changed";
    mixed.Lists[2].push_back("more");
    mixed.Raw = JsonValue(1.0);
    mixed.Name.text = "renamed";
    mixed.Text.reset();
    // Must run before the clear, which leaves no element 0 to edit. These edits also rely on
    // FilledRecord supplying at least one offer, JSD entry and currency.
    user.CrmChainOffers[0]->idx = 9;
    user.CrmChainOffers.clear();
    user.JSD.begin()->second.PK.push_back("m3");
    user.PMD["m1"].PP[3] = 10;
    user.PNCPI.insert("another");
    user.Currencies[0].SetBalance(Decimal(1));
    user.LastSessionId = "another";

    EXPECT_EQ(expectedMixed, FieldTexts(mixedImage.Rebuild()));
    EXPECT_EQ(expectedUser, FieldTexts(userImage.Rebuild()));
}

TEST(PersistentRecordImageTest, AReferenceLoopIsRefused) {
    Mixed looped;
    looped.Chain = std::make_shared<Node>();
    // The node now owns itself, so following Next never reaches null.
    looped.Chain->Next = looped.Chain;
    // The throw is expected from Of, before any Rebuild. EXPECT_THROW lets the test continue after
    // a failure, so the reset below still runs.
    EXPECT_THROW(PersistentRecordImage<Mixed>::Of(looped), JsonSerializationException);
    looped.Chain->Next.reset(); // the loop would leak
}
