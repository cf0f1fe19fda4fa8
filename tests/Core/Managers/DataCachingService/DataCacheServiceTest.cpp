/*
 * Runs the keyed data cache and its tracking subclass against the fixture's local server and looks
 * at what readers hear and what the server was asked. A read goes through GetCachedData, the
 * server answers while the test pumps frames, and the callbacks record the outcome in an Answers
 * object. Comparing the server's request count with the recorded names shows whether an answer
 * came from memory or from a new fetch. Bus events mark values stale, which leaves them readable
 * but makes the next ordinary read fetch again. The last test adds a tracker that counts items not
 * yet tracked and keeps the tracked ones in a file that later instances load.
 */
#include "Core/Managers/DataCachingService/DataCacheServiceEvents.h"
#include "Core/Managers/DataCachingService/DataCacheServiceTracker.h"

#include "Core/Managers/UserData/AccountFixture.h"
#include "Platform/Backend/CacheRoutes.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Storage/Files.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Platform::Backend::CacheRoutes;
using VIDazedize::Managers::DataCache::DataCacheDTO;
using VIDazedize::Managers::DataCache::DataCacheServiceEvents;
using VIDazedize::Managers::DataCache::DataCacheServiceTracker;
using VIDazedize::Managers::DataCache::SingleDataCacheDTO;
using VIDazedize::Managers::DataCache::SingleDataCacheServiceEvents;

namespace {

class Item {
public:
    std::string Name;
    JSON_FIELDS(Item, Name)
};
using ItemPtr = std::shared_ptr<Item>;

// The using declaration makes GetCachedData public here, both the form with callbacks and the one
// that returns an awaitable result.
class KeyedCache : public DataCacheServiceEvents<std::string, ItemPtr> {
public:
    using DataCacheServiceEvents::GetCachedData;
};

// What one read heard: each read must be answered exactly once.
struct Answers {
    std::vector<std::string> names;
    std::vector<std::string> errors;
    // The returned callback holds a pointer to this object, so an Answers must stay in place and
    // outlive the reads it was given to.
    std::function<void(ItemPtr)> Success() {
        return [this](ItemPtr item) { names.push_back(item ? item->Name : "<none>"); };
    }
    std::function<void(std::string)> Error() {
        return [this](std::string message) { errors.push_back(std::move(message)); };
    }
    // Successes and errors are added together, so a reader answered on both paths shows up as 2.
    size_t Count() const { return names.size() + errors.size(); }
};

class DataCacheServiceTest : public CoreTests::AccountFixture {
protected:
    // The base fixture comes first because the entries and the base address both belong to its
    // server. The cache starts with std::nullopt, so no read is made at start; the single-key and
    // tracker tests pass a first read here instead and are answered without calling GetCachedData.
    void SetUp() override {
        AccountFixture::SetUp();
        Caches().SetEntry("a", R"({"Name":"first a"})");
        Caches().SetEntry("b", R"({"Name":"first b"})");
        Caches().SetEntry("0", R"({"Name":"zero"})");
        cache.Initialize(server.BaseUrl() + "/dev/cachedata?key={0}", std::nullopt);
    }
    // The cache is disposed while the fixture's server and bus are still up.
    void TearDown() override {
        cache.Dispose();
        AccountFixture::TearDown();
    }
    CacheRoutes& Caches() { return server.Caches(); }

    bool Read(const std::string& key, Answers& answers) {
        // Taken before the call, so an answer given synchronously from memory also ends the wait,
        // and one Answers object can serve several reads in a row.
        const size_t before = answers.Count();
        cache.GetCachedData(key, answers.Success(), answers.Error());
        return Pump([&] { return answers.Count() > before; });
    }

    KeyedCache cache;
};

} // namespace

TEST_F(DataCacheServiceTest, AKeyIsFetchedOnceUntilABusKeyMarksTheCacheStale) {
    int notified = 0;
    Count("Test.Trigger_CacheRefreshed", notified);
    // The first argument lists the events that mark the cache stale, the second names the event
    // the cache fires once it has done so.
    cache.AssignEventListeners(std::vector<std::string>{"Test.Trigger_Refresh"},
                               "Test.Trigger_CacheRefreshed");
    Answers answers;
    ASSERT_TRUE(Read("a", answers));
    ASSERT_TRUE(Read("a", answers));
    EXPECT_EQ((std::vector<std::string>{"first a", "first a"}), answers.names);
    EXPECT_EQ(1, Caches().RequestCount("a"));

    // The server's value changes before the event, so a fetch made too early would show up in the
    // name as well as in the request count.
    Caches().SetEntry("a", R"({"Name":"second a"})");
    Bus().Trigger("Test.Trigger_Refresh");
    EXPECT_EQ(1, notified);
    // Marking stale fetches nothing by itself; the cached value still answers locally.
    EXPECT_EQ(1, Caches().RequestCount("a"));
    EXPECT_EQ("first a", cache.GetLocalData("a")->Name);
    ASSERT_TRUE(Read("a", answers));
    EXPECT_EQ("second a", answers.names.back());
    EXPECT_EQ(2, Caches().RequestCount("a"));
    // The no-update read answers from memory whatever the flag.
    Bus().Trigger("Test.Trigger_Refresh");
    // The trigger just before leaves the entry stale, the state in which the ordinary read above
    // went to the server. The count staying at 2 shows the difference.
    cache.GetCachedDataNoUpdate(DataCacheDTO<std::string, ItemPtr>{"a", answers.Success(), answers.Error()});
    EXPECT_EQ("second a", answers.names.back());
    EXPECT_EQ(2, Caches().RequestCount("a"));
}

// Reads while a key's fetch is in flight join it: one request, every reader answered once, each to its
// own callbacks; reads of other keys keep theirs.
TEST_F(DataCacheServiceTest, EveryReadIsAnsweredOnceAndJoinsTheFetchInFlight) {
    // Separate objects for the readers, so an answer delivered to the wrong callbacks is visible.
    Answers first;
    Answers second;
    Answers other;
    cache.GetCachedData("a", first.Success(), first.Error());
    cache.GetCachedData("a", second.Success(), second.Error());
    cache.GetCachedData("b", other.Success(), other.Error());
    // Three reads are open but they cover two keys, and the second read of "a" adds no fetch.
    EXPECT_EQ(2u, cache.FetchesInFlight());
    // The awaitable form joins the same fetch: the request count for "a" is still 1 at the end.
    auto awaited = cache.GetCachedData(std::string("a"), Platform::CancellationToken());
    ASSERT_TRUE(
        Pump([&] { return first.Count() && second.Count() && other.Count() && awaited.IsCompleted(); }));
    // The extra frames give a duplicate answer time to arrive; the exact comparisons below would
    // then fail.
    RunFrames(2);
    EXPECT_EQ(std::vector<std::string>{"first a"}, first.names);
    EXPECT_EQ(std::vector<std::string>{"first a"}, second.names);
    EXPECT_EQ(std::vector<std::string>{"first b"}, other.names);
    EXPECT_EQ("first a", awaited.Result()->Name);
    EXPECT_TRUE(first.errors.empty() && second.errors.empty());
    EXPECT_EQ(1, Caches().RequestCount("a"));
}

// A reader whose callback throws, first in line: every other reader and awaiter of that fetch is still
// answered once, on the success path and on the error path alike.
TEST_F(DataCacheServiceTest, AThrowingReaderLeavesNoOtherReaderOfTheFetchUnanswered) {
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "error path" : "success path");
        // Both passes share one cache. Without this the second pass would find "a" in memory and
        // never reach the forced failure. ResetHooks has to come before ForceStatus, as it lifts a
        // forced status.
        cache.InvalidateCache();
        server.ResetHooks();
        Caches().SetEntry("a", R"({"Name":"first a"})");
        if (fails) {
            server.ForceStatus(CacheRoutes::CacheData, 500);
        }
        // Cleared so that the error looked for at the end comes from this pass and not from the
        // one before.
        Log().Clear();
        int thrown = 0;
        // The counter is raised before the throw, and both callbacks share it. A total of 1
        // therefore also rules out that a success callback that threw is called again through its
        // error callback.
        cache.GetCachedData(
            "a", [&thrown](ItemPtr) { ++thrown, throw std::runtime_error("reader failed"); },
            [&thrown](std::string) { ++thrown, throw std::runtime_error("reader failed"); });
        Answers second;
        cache.GetCachedData("a", second.Success(), second.Error());
        auto awaited = cache.GetCachedData(std::string("a"), Platform::CancellationToken());
        ASSERT_TRUE(Pump([&] { return second.Count() > 0 && awaited.IsCompleted(); })) << Log().Dump();
        RunFrames(2);
        EXPECT_EQ(1, thrown);
        EXPECT_EQ(1u, second.Count());
        EXPECT_EQ(fails ? 1u : 0u, second.errors.size());
        // A failed fetch completes the awaitable with a null result instead of leaving it open.
        EXPECT_EQ(fails, awaited.Result() == nullptr);
        // The fetch must be cleared even though a reader threw, or later reads of the key would
        // join one that has already ended.
        EXPECT_EQ(0u, cache.FetchesInFlight());
        EXPECT_TRUE(Log().Contains(Platform::LogType::Error, "A reader of the cached data failed"));
    }
}

TEST_F(DataCacheServiceTest, AFailedFetchKeepsTheEarlierValueAndReportsItsError) {
    Answers answers;
    ASSERT_TRUE(Read("a", answers));
    Bus().Trigger("Test.Trigger_Refresh"); // not assigned: nothing changes
    cache.AssignEventListeners(std::vector<std::string>{"Test.Trigger_Refresh"}, "");
    Bus().Trigger("Test.Trigger_Refresh");
    server.ForceStatus(CacheRoutes::CacheData, 500);
    // Read returns true here as well, since an error counts as an answer.
    ASSERT_TRUE(Read("a", answers));
    ASSERT_EQ(1u, answers.errors.size());
    EXPECT_EQ("first a", cache.GetLocalData("a")->Name);
    // Still stale: the next read asks again.
    server.ResetHooks();
    // A new value, so the answer below can't be the kept "first a".
    Caches().SetEntry("a", R"({"Name":"again a"})");
    ASSERT_TRUE(Read("a", answers));
    EXPECT_EQ("again a", answers.names.back());

    // A key never fetched that fails stays unfetched; an unreadable body stores none.
    Caches().SetEntry("c", "not json");
    ASSERT_TRUE(Read("c", answers));
    // An unreadable body reaches the success callback with a null item, not the error callback.
    EXPECT_EQ("<none>", answers.names.back());
    EXPECT_EQ(nullptr, cache.GetLocalData("c"));
}

TEST_F(DataCacheServiceTest, InvalidateForgetsEverythingWithoutARequest) {
    Answers answers;
    ASSERT_TRUE(Read("a", answers));
    cache.InvalidateCache();
    // Unlike a stale mark, which keeps the old value readable, invalidating drops it.
    EXPECT_EQ(nullptr, cache.GetLocalData("a"));
    // Leaves time for a background request, which would raise the count checked next.
    RunFrames(2);
    EXPECT_EQ(1, Caches().RequestCount("a"));
    ASSERT_TRUE(Read("a", answers));
    EXPECT_EQ(2, Caches().RequestCount("a"));
}

TEST_F(DataCacheServiceTest, TheKeyGoesIntoTheEndpointPercentEncodedAndASingleKeyCacheUsesZero) {
    Caches().SetEntry("a b&c", R"({"Name":"odd"})");
    Answers answers;
    ASSERT_TRUE(Read("a b&c", answers));
    EXPECT_EQ("odd", answers.names.back());
    // The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the
    // parameter and the server would see the key "a b".
    EXPECT_EQ("key=a%20b%26c", server.LastQueryString(CacheRoutes::CacheData));

    SingleDataCacheServiceEvents<ItemPtr> single;
    single.Initialize(server.BaseUrl() + "/dev/cachedata?key={0}",
                      SingleDataCacheDTO<ItemPtr>{answers.Success(), answers.Error()});
    // The last name is "odd" until the first read passed to Initialize is answered.
    ASSERT_TRUE(Pump([&] { return answers.names.back() == "zero"; }));
    EXPECT_EQ("key=0", server.LastQueryString(CacheRoutes::CacheData));
    EXPECT_EQ("zero", single.GetLocalData()->Name);
    // An endpoint without "{0}" is asked as it is.
    single.ForceUpdateEndpoint(server.BaseUrl() + "/dev/cachedata?key=b");
    // Without this the value "zero" would still be in memory and the read would not reach the new
    // endpoint.
    single.InvalidateCache();
    auto read = single.GetCachedData(Platform::CancellationToken());
    ASSERT_TRUE(Pump([&] { return read.IsCompleted(); }));
    EXPECT_EQ("first b", read.Result()->Name);
    // TearDown disposes the member cache only, so this local one is disposed here.
    single.Dispose();
}

namespace {

// Tracks items by name: an item is untracked until TrackData names it.
class NameTracker : public DataCacheServiceTracker<std::string, ItemPtr> {
public:
    using DataCacheServiceTracker::DataCacheServiceTracker;
    using DataCacheServiceTracker::GetCachedData;
    int resets = 0;

protected:
    // Offers the two known keys, leaving out those with no cached item, so an entry that was not
    // fetched is not counted as untracked.
    TrackedMap GetCachedTrackingData() override {
        TrackedMap all;
        for (const char* key : {"a", "b"}) {
            if (auto item = GetLocalData(key)) {
                all[key] = item;
            }
        }
        return all;
    }
    // Compares keys alone: a tracked item whose content has since changed still counts as tracked.
    int GetUntrackedCount(const TrackedMap& tracked, const TrackedMap& all) override {
        int count = 0;
        for (const auto& [key, item] : all) {
            count += tracked.count(key) ? 0 : 1;
        }
        return count;
    }
    // The optional stays empty until the first item is tracked. The cached item is stored under
    // its name, and the file is written before the call returns.
    bool TrackData(const std::string& id) override {
        if (!_trackedData) {
            _trackedData.emplace();
        }
        (*_trackedData)[id] = GetLocalData(id);
        SaveTrackedDataSync();
        return true;
    }
    bool IsDataTracked(const std::string& id) override { return _trackedData && _trackedData->count(id); }
    void ResetUntrackedCount() override { resets += 1; }

public:
    bool Track(const std::string& id) { return TrackData(id); }
};

} // namespace

TEST_F(DataCacheServiceTest, TheTrackerCountsUntrackedItemsAndKeepsItsFile) {
    const std::string path = Platform::Files::Combine(Platform::Files::persistentDataPath(), "tracked.json");
    {
        NameTracker tracker(path);
        Answers answers;
        tracker.Initialize(server.BaseUrl() + "/dev/cachedata?key={0}",
                           DataCacheDTO<std::string, ItemPtr>{"a", answers.Success(), answers.Error()});
        ASSERT_TRUE(Pump([&] { return answers.Count() == 1; }));
        // By the time the first read is answered the count has been reset once and recomputed: "a"
        // is cached and untracked, which gives 1. Fetching "b" then makes it 2.
        EXPECT_EQ(1, tracker.resets);
        EXPECT_EQ(1, tracker.UntrackedCount.Value());
        tracker.GetCachedData("b", answers.Success(), answers.Error());
        ASSERT_TRUE(Pump([&] { return answers.Count() == 2; }));
        EXPECT_EQ(2, tracker.UntrackedCount.Value());
        EXPECT_TRUE(tracker.Track("a"));
        tracker.Dispose();
    }
    const auto text = Platform::Files::ReadAllText(path);
    EXPECT_EQ(R"({"a":{"Name":"first a"}})", text);

    // This instance is not initialized with an endpoint, so what it holds can only come from the
    // file.
    NameTracker again(path);
    auto load = again.LoadTrackedDataAsync();
    ASSERT_TRUE(Pump([&] { return load.IsCompleted(); }));
    ASSERT_TRUE(again.TrackedData().has_value());
    EXPECT_EQ("first a", again.TrackedData()->at("a")->Name);

    // A damaged file loads as nothing tracked.
    Platform::Files::WriteAllText(path, "{\"a\":");
    NameTracker damaged(path);
    auto reload = damaged.LoadTrackedDataAsync();
    ASSERT_TRUE(Pump([&] { return reload.IsCompleted(); }));
    EXPECT_FALSE(damaged.TrackedData().has_value());
}
