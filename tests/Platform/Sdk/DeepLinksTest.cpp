/*
 * Follows links through a LocalDeepLinks: OpenLink queues a link, and the next frame hands it to
 * those still subscribed. A subscription lasts as long as the object that Subscribe returns, or
 * until Remove is called on it. The tests also check that links are written to the event file with
 * their parameter names but without the values. The current delivery is static, so the fixture
 * resets it after a test.
 */
#include "Platform/Sdk/DeepLinks.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Sdk/SdkEventSink.h"
#include "Support/LoopFixture.h"
#include "Support/TempDataFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace Platform;

namespace {

class DeepLinksTest : public TestSupport::LoopFixture {
protected:
    // Without the reset, a delivery set by one test would still be current in the next.
    void TearDown() override {
        DeepLinks::ResetForTests();
        LoopFixture::TearDown();
    }
};

// A file that cannot be opened gives an empty text. Checks that a value is absent would pass on
// that, so callers should also look for something that must be there.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(DeepLinksTest, AnOpenedLinkReachesTheSubscribersOfItsDeliveryOnTheNextFrame) {
    LocalDeepLinks links("zib://af?deep_link_value=Theme");
    EXPECT_EQ(links.LaunchLink(), "zib://af?deep_link_value=Theme");

    std::vector<std::string> first;
    std::vector<std::string> second;
    // The returned object has to be kept: dropping it would end the subscription at once.
    auto one = links.Subscribe([&](const std::string& link) { first.push_back(link); });
    auto two = links.Subscribe([&](const std::string& link) { second.push_back(link); });
    links.OpenLink("zib://osdl?a=1");
    EXPECT_TRUE(first.empty()) << "delivered through the main-thread queue, not inside OpenLink";
    RunFrames(1);
    EXPECT_EQ(first, std::vector<std::string>{"zib://osdl?a=1"});
    EXPECT_EQ(second, std::vector<std::string>{"zib://osdl?a=1"});

    // Removed explicitly, or by going out of scope: neither hears the next link.
    links.OpenLink("zib://osdl?b=2");
    // The link is already queued at this point. Ending the subscriptions now shows that the
    // receivers are decided at delivery, not when OpenLink is called.
    one.Remove();
    EXPECT_FALSE(one.IsActive());
    { auto gone = std::move(two); }
    RunFrames(1);
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 1u);
    EXPECT_EQ(links.SubscriberCount(), 0u);
    // One Unsubscribe comes from Remove and the other from the end of the inner block. The
    // moved-from subscription adds none at the move.
    EXPECT_EQ(links.Calls(), (std::vector<std::string>{"LaunchLink", "Subscribe", "Subscribe", "OpenLink",
                                                       "OpenLink", "Unsubscribe", "Unsubscribe"}));
}

TEST_F(DeepLinksTest, ASubscriptionOutlivingItsDeliveryIsHarmless) {
    // Declared outside the block so that it outlives the delivery. The queued link must then find
    // nobody to call, and Remove must cope with a delivery that is gone.
    DeepLinkSubscription subscription;
    int heard = 0;
    {
        auto links = std::make_shared<LocalDeepLinks>();
        subscription = links->Subscribe([&](const std::string&) { ++heard; });
        links->OpenLink("zib://af?");
    }
    RunFrames(1);
    subscription.Remove();
    EXPECT_EQ(heard, 0);
}

TEST_F(DeepLinksTest, TheEventFileGetsTheLinksWithoutTheirValues) {
    // Created before the first call on the links, so that the lines they write land in this
    // folder.
    TestSupport::TempDataFolder folder;
    LocalDeepLinks links("zib://osdl?action=AddCurrency&grantId=g-secret-1");
    auto subscription = links.Subscribe([](const std::string&) {});
    links.LaunchLink();
    links.OpenLink("zib://af?deep_link_sub1=paris-77");
    RunFrames(1);
    // The sink writes in batches, so the file may lack the newest lines until it is flushed.
    SdkEventSink::Flush();

    const std::string text = ReadAll(folder.File(SdkEventSink::FileName));
    EXPECT_NE(text.find("zib://osdl?action&grantId"), std::string::npos) << text;
    EXPECT_NE(text.find("zib://af?deep_link_sub1"), std::string::npos) << text;
    for (const char* value : {"AddCurrency", "g-secret-1", "paris-77"}) {
        EXPECT_EQ(text.find(value), std::string::npos) << value;
    }
}

TEST(DeepLinksWithoutValuesTest, KeepsOnlyNames) {
    struct Case {
        std::string link;
        std::string described;
    };
    // Built apart: g++ 12 under ThreadSanitizer takes the moved sum of two texts for a read past the table.
    std::string cut(256, 'a');
    cut += "...";
    // A value runs from the first "=" to the next separator, so "a==b" leaves "a", and a link
    // nested in x goes with its own y. A name without "=" stays as it is. The two control
    // characters become one question mark each, and 300 letters are cut to 256 followed by three
    // dots.
    const std::vector<Case> cases = {
        {"zib://af?deep_link_value=Theme&deep_link_sub1=paris", "zib://af?deep_link_value&deep_link_sub1"},
        {"https://fb.me/x?a=b,deep_link_sub1=paris", "https://fb.me/x?a,deep_link_sub1"},
        {"zib://osdl?flag&a==b", "zib://osdl?flag&a"},
        {"zib://af?x=zib://af?y=1&z", "zib://af?x&z"},
        {"zib://af?a\x01\n", "zib://af?a??"},
        {std::string(300, 'a'), cut},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DeepLinks::WithoutValues(c.link), c.described) << c.link;
    }
    // A form with one separator: the other character belongs to the value and goes with it.
    EXPECT_EQ(DeepLinks::WithoutValues("deep_link_sub1=&SECRETVALUE123,x=1", ","), "deep_link_sub1,x");
    // Under the default separators SECRET would count as a name of its own and be kept, which is
    // why the caller has to name the separator its form uses.
    EXPECT_EQ(DeepLinks::WithoutValues("zib://af?a=1,SECRET&b=2", "&"), "zib://af?a&b");
}

TEST_F(DeepLinksTest, TheCurrentDeliveryIsALocalOneUntilSet) {
    auto local = std::dynamic_pointer_cast<LocalDeepLinks>(DeepLinks::Current());
    ASSERT_TRUE(local);
    EXPECT_EQ(local->LaunchLink(), "");
    auto set = std::make_shared<LocalDeepLinks>("zib://af?");
    DeepLinks::SetCurrent(set);
    // Compares the pointers, so the very object that was set must come back.
    EXPECT_EQ(DeepLinks::Current(), set);
}

} // namespace
