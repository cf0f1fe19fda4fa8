#include "Platform/Net/Http.h"

#include <gtest/gtest.h>

namespace {

using namespace Platform;

TEST(HttpEscapeDataStringTest, KeepsUnreservedAndEncodesEverythingElse) {
    struct Case {
        std::string in;
        std::string out;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"AZaz09-._~", "AZaz09-._~"},
             {"a b", "a%20b"},
             {"a+b=c&d", "a%2Bb%3Dc%26d"},
             {"/?#[]@!$'()*,;:%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
             {"2024-01-01T10:00:00.0000000Z", "2024-01-01T10%3A00%3A00.0000000Z"},
             {"ü€", "%C3%BC%E2%82%AC"},
             {std::string("\0\x7F\xFF", 3), "%00%7F%FF"},
             {"", ""},
         }) {
        EXPECT_EQ(Http::EscapeDataString(c.in), c.out) << c.in;
    }
}

TEST(HttpUrlTest, ParsesTheParts) {
    auto parts = Http::ParseUrl("HTTPS://User:pw@Example.COM:8443/be/appsetting/Android?grouped=true#x");
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->scheme, "https");
    EXPECT_EQ(parts->host, "example.com");
    EXPECT_EQ(parts->port, 8443);
    EXPECT_EQ(parts->path, "/be/appsetting/Android");

    auto v6 = Http::ParseUrl("http://[::1]/x");
    ASSERT_TRUE(v6);
    EXPECT_EQ(v6->host, "::1");
    EXPECT_EQ(v6->port, 80);

    for (const char* bad : {"", "no scheme", "http://", "http://host/a b", "http://host/\r\n"}) {
        EXPECT_FALSE(Http::ParseUrl(bad)) << bad;
    }
}

TEST(HttpUrlTest, AUrlParsedAgainGivesItsOwnAnswerAmongManyOthers) {
    struct Case {
        const char* url;
        const char* host; // nullptr: refused
        const char* path;
    };
    // More URLs than a thread keeps answers for, several differing only in a late character or a prefix.
    const Case cases[] = {
        {"https://a.example/x", "a.example", "/x"},       {"https://a.example/x2", "a.example", "/x2"},
        {"https://a.example/x ", nullptr, nullptr},       {"https://b.example/x", "b.example", "/x"},
        {"https://a.example", "a.example", "/"},          {"http://c.example:81/y", "c.example", "/y"},
        {"https://evil.example/x", "evil.example", "/x"},
    };
    for (int round = 0; round < 3; ++round) {
        for (const Case& c : cases) {
            auto parts = Http::ParseUrl(c.url);
            if (!c.host) {
                EXPECT_FALSE(parts) << c.url;
                continue;
            }
            ASSERT_TRUE(parts) << c.url;
            EXPECT_EQ(parts->host, c.host) << c.url;
            EXPECT_EQ(parts->path, c.path) << c.url;
        }
        // The same URL twice in a row, then once more after the others.
        EXPECT_EQ(Http::ParseUrl(cases[1].url)->path, "/x2");
        EXPECT_EQ(Http::ParseUrl(cases[1].url)->path, "/x2");
    }
}

TEST(HttpUrlTest, LogFormDropsUserQueryAndFragment) {
    EXPECT_EQ(Http::UrlForLog("https://user:secret@api.example.com/be/x?token=abc#frag"),
              "https://api.example.com:443/be/x");
    EXPECT_EQ(Http::UrlForLog("http://[::1]:8080/?q=1"), "http://[::1]:8080/");
    EXPECT_EQ(Http::UrlForLog("garbage ?token=abc"), "<invalid url>");
}

TEST(HttpUrlTest, HostsNormaliseAndLoopbackIsRecognised) {
    EXPECT_EQ(Http::NormalizeHost("API.Example.com."), "api.example.com");
    EXPECT_EQ(Http::NormalizeHost("[::1]"), "::1");
    for (const char* host : {"127.0.0.1", "127.1.2.3", "LocalHost", "::1", "[::1]"}) {
        EXPECT_TRUE(Http::IsLoopbackHost(host)) << host;
    }
    for (const char* host : {"128.0.0.1", "localhost.example.com", "1127.0.0.1", "example.com"}) {
        EXPECT_FALSE(Http::IsLoopbackHost(host)) << host;
    }
}

} // namespace
