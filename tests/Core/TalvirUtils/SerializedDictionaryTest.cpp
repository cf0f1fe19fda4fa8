#include "Core/TalvirUtils/SerializedDictionary.h"
#include "Core/TalvirUtils/SerializedDictionaryDebugView.h"
#include "Platform/Runtime/Exceptions.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

using VIDazedize::Utils::SerializedDictionary;
using VIDazedize::Utils::SerializedDictionaryDebugView;

namespace DictionaryDemo {

enum class Sound { Click = 1, Pop = 2, Win = 3 };

// Keys stored as their numbers, values as text with a mark.
class SoundNames : public SerializedDictionary<Sound, std::string, int, std::string> {
public:
    int SerializeKey(const Sound& key) override { return static_cast<int>(key); }
    std::string SerializeValue(const std::string& value) override { return "~" + value; }
    Sound DeserializeKey(const int& key) override { return static_cast<Sound>(key); }
    std::string DeserializeValue(const std::string& value) override { return value.substr(1); }
};

} // namespace DictionaryDemo

namespace {

template <class Dictionary>
std::unordered_map<typename Dictionary::key_type, typename Dictionary::mapped_type>
TableOf(const Dictionary& d) {
    return {d.begin(), d.end()};
}

} // namespace

TEST(SerializedDictionaryTest, StoringListsThePairsInTableOrderAndLoadingGivesTheTableBack) {
    SerializedDictionary<int, std::string> colours;
    colours.emplace(1, "red");
    colours.emplace(2, "green");
    colours.OnBeforeSerialize();

    ASSERT_EQ(2u, colours.m_Keys.size());
    std::vector<int> keysInTableOrder;
    std::vector<std::string> valuesInTableOrder;
    for (const auto& [key, value] : colours) {
        keysInTableOrder.push_back(key);
        valuesInTableOrder.push_back(value);
    }
    EXPECT_EQ(keysInTableOrder, colours.m_Keys);
    EXPECT_EQ(valuesInTableOrder, colours.m_Values);

    SerializedDictionary<int, std::string> loaded;
    loaded.m_Keys = colours.m_Keys;
    loaded.m_Values = colours.m_Values;
    loaded.emplace(9, "stale");
    loaded.OnAfterDeserialize();
    EXPECT_EQ(TableOf(colours), TableOf(loaded)) << "loading replaces what the table held";
}

TEST(SerializedDictionaryTest, RepeatedKeysGetTheNextFreeKeySoNoPairIsLost) {
    SerializedDictionary<int, std::string> numbers;
    numbers.m_Keys = {3, 3, 4};
    numbers.m_Values = {"a", "b", "c"};
    numbers.OnAfterDeserialize();
    EXPECT_EQ((std::unordered_map<int, std::string>{{3, "a"}, {4, "b"}, {5, "c"}}), TableOf(numbers));

    SerializedDictionary<std::string, int> texts;
    texts.m_Keys = {"x", "x", "x1", "x"};
    texts.m_Values = {1, 2, 3, 4};
    texts.OnAfterDeserialize();
    EXPECT_EQ((std::unordered_map<std::string, int>{{"x", 1}, {"x1", 2}, {"x11", 3}, {"x2", 4}}),
              TableOf(texts));

    SerializedDictionary<int, int> edge;
    edge.m_Keys = {INT_MAX, INT_MAX};
    edge.m_Values = {1, 2};
    edge.OnAfterDeserialize();
    EXPECT_EQ((std::unordered_map<int, int>{{INT_MAX, 1}, {INT_MIN, 2}}), TableOf(edge))
        << "wraps, no overflow";
}

TEST(SerializedDictionaryTest, EnumerationKeysAndOwnConversionsKeepEveryPair) {
    DictionaryDemo::SoundNames sounds;
    sounds.m_Keys = {1, 1, 3};
    sounds.m_Values = {"~click", "~tap", "~win"};
    sounds.OnAfterDeserialize();
    using DictionaryDemo::Sound;
    EXPECT_EQ((std::unordered_map<Sound, std::string>{
                  {Sound::Click, "click"}, {Sound::Pop, "tap"}, {Sound::Win, "win"}}),
              TableOf(sounds));

    sounds.OnBeforeSerialize();
    for (std::size_t i = 0; i < sounds.m_Keys.size(); ++i) {
        EXPECT_EQ("~" + sounds.at(static_cast<Sound>(sounds.m_Keys[i])), sounds.m_Values[i]);
    }
}

TEST(SerializedDictionaryTest, ListsOfUnequalLengthLoadUpToTheShorterAndStayAsTheyWere) {
    SerializedDictionary<int, std::string> table;
    table.m_Keys = {1, 2, 3};
    table.m_Values = {"a", "b"};
    table.OnAfterDeserialize();
    EXPECT_EQ((std::unordered_map<int, std::string>{{1, "a"}, {2, "b"}}), TableOf(table));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), table.m_Keys);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), table.m_Values);
}

TEST(SerializedDictionaryDebugViewTest, ItemsCopyThePairsAndNoDictionaryIsRefused) {
    SerializedDictionary<int, std::string> table;
    table.emplace(1, "one");
    table.emplace(2, "two");
    SerializedDictionaryDebugView<int, std::string> view(&table);
    auto items = view.Items();
    table.clear();
    EXPECT_EQ(2u, items.size());
    EXPECT_EQ((std::unordered_map<int, std::string>{{1, "one"}, {2, "two"}}),
              (std::unordered_map<int, std::string>(items.begin(), items.end())));

    EXPECT_THROW((SerializedDictionaryDebugView<int, std::string>(nullptr)), Platform::ArgumentNullException);
}
