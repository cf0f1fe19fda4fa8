// One save of a full game record, in its halves: the main thread's share (an image of the record, which
// blocks the frame), and the worker's (the record rebuilt from it, each field to its JSON text, the stored
// text, then the write, sync and swap with the backup, which do not).
#include "Core/Managers/Currency/CurrencyBase.h"
#include "Core/Managers/LocalSession/PersistentDataFiles.h"
#include "Core/Managers/LocalSession/PersistentDataIOService.h"
#include "Core/Managers/LocalSession/PersistentRecordImage.h"
#include "Platform/Loop/Application.h"
#include "Platform/Storage/Files.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using VIDazedize::Managers::Currencies::CurrencyBase;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Managers::LocalSession::CrmChainOffersData;
using VIDazedize::Managers::LocalSession::JourneySaveData;
using VIDazedize::Managers::LocalSession::PachinkoSaveData;
using VIDazedize::Managers::LocalSession::PersistentDataFiles;
using VIDazedize::Managers::LocalSession::PersistentDataPaths;
using VIDazedize::Managers::LocalSession::PersistentSaveJob;
using ZiBPlatform::PersistentData::ZiBPersistentUserDataDTO;
using Service = VIDazedize::Managers::LocalSession::PersistentDataIOService<ZiBPersistentUserDataDTO>;

double ThreadCpuSeconds() {
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A player well into the game: every list and map holds what months of play leave in it.
ZiBPersistentUserDataDTO FullRecord() {
    ZiBPersistentUserDataDTO record;
    record.CRDate = Platform::DateTime(2026, 1, 2, 3, 4, 5, Platform::DateTimeKind::Utc);
    record.LastSessionId = "6f1c0a52-8a4e-4a43-9d55-0c5e2f7d9b10";
    record.LastSessionDate = Platform::DateTime::Now();
    record.SessionCount = 812;
    for (auto type :
         {CurrencyType::PlayMoneyCoins, CurrencyType::PlayMoneyDiamonds, CurrencyType::TicketsMajor,
          CurrencyType::TicketsMinor, CurrencyType::PachinkoBallsSilver, CurrencyType::PachinkoBallsGold}) {
        CurrencyBase currency;
        currency.CurrencyType = type;
        currency.SetBalance(Platform::Decimal(12345));
        record.Currencies.push_back(currency);
    }
    for (int i = 0; i < 20; ++i) {
        auto offer = std::make_shared<CrmChainOffersData>();
        offer->CrmOffer = "chain-offer-" + std::to_string(i);
        offer->idx = i % 5;
        record.CrmChainOffers.push_back(offer);
        JourneySaveData journey;
        journey.JID = "journey-" + std::to_string(i);
        journey.JL = i;
        journey.PK = {"machine-" + std::to_string(i), "machine-" + std::to_string(i + 100)};
        record.JSD[journey.JID] = journey;
        PachinkoSaveData machine;
        for (int zone = 0; zone < 8; ++zone) {
            machine.PP[zone] = zone * i;
        }
        record.PMD["machine-" + std::to_string(i)] = machine;
        record.ABTV["test-" + std::to_string(i)] = "B";
        record.PNCPI.insert("com.zib.product." + std::to_string(i));
    }
    for (int i = 0; i < 60; ++i) {
        record.TPPWC.push_back(i);
        record.CAT.push_back(i);
    }
    record.CurrentLevel = 1480;
    return record;
}

// The save's main-thread share: SaveData up to its first suspension (the copy, the hand-over to the
// pool), timed by hand on the main thread's own CPU clock, so time the thread spends switched out on a
// busy machine does not count; the write itself, and the frame that ends the save, are outside it.
void SaveMainThreadShare(benchmark::State& state, bool playBetweenSaves) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("zib-bench-share-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::Files::SetPersistentDataPath(folder.string());
    {
        Platform::Application app;
        auto record = std::make_shared<ZiBPersistentUserDataDTO>(FullRecord());
        auto service = std::make_shared<Service>();
        int level = record->CurrentLevel;
        for (auto _ : state) {
            if (playBetweenSaves) {
                // What a won level leaves behind: the level, a balance and one journey's step.
                record->CurrentLevel = ++level;
                record->Currencies[0].SetBalance(Platform::Decimal(level));
                record->JSD["journey-3"].JL = level;
            }
            const double started = ThreadCpuSeconds();
            auto save = service->SaveData(record, "SessionDataV3.json");
            state.SetIterationTime(ThreadCpuSeconds() - started);
            while (!save.IsCompleted()) {
                app.WaitForMainThreadWork(1.0);
                app.RunFrames(1);
            }
        }
    }
    Platform::Files::ResetForTests();
    std::filesystem::remove_all(folder);
}
// The same record saved again and again.
void BM_SaveMainThreadShare(benchmark::State& state) {
    SaveMainThreadShare(state, false);
}
BENCHMARK(BM_SaveMainThreadShare)->UseManualTime()->Unit(benchmark::kMicrosecond);
// A level played between saves.
void BM_SaveMainThreadShareAfterLevel(benchmark::State& state) {
    SaveMainThreadShare(state, true);
}
BENCHMARK(BM_SaveMainThreadShareAfterLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// What the main thread paid before the text moved to the pool, now the worker's first step.
void BM_SaveFieldTexts(benchmark::State& state) {
    const auto record = FullRecord();
    for (auto _ : state) {
        auto fields = Service::FieldTexts(record);
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_SaveFieldTexts)->Unit(benchmark::kMicrosecond);

// The image alone, with the record in the cache.
void BM_SaveRecordImage(benchmark::State& state) {
    using Image = VIDazedize::Managers::LocalSession::PersistentRecordImage<ZiBPersistentUserDataDTO>;
    const auto record = FullRecord();
    const std::size_t size = Image::Of(record).Size();
    for (auto _ : state) {
        auto image = Image::Of(record, size);
        benchmark::DoNotOptimize(image);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_SaveRecordImage)->Unit(benchmark::kMicrosecond);

// The worker's extra step: the record rebuilt from its image.
void BM_SaveRecordRebuild(benchmark::State& state) {
    using Image = VIDazedize::Managers::LocalSession::PersistentRecordImage<ZiBPersistentUserDataDTO>;
    const auto image = Image::Of(FullRecord());
    for (auto _ : state) {
        auto record = image.Rebuild();
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_SaveRecordRebuild)->Unit(benchmark::kMicrosecond);

// The worker's share without the disk: the stored text.
void BM_SaveWorkerText(benchmark::State& state) {
    const auto fields = Service::FieldTexts(FullRecord());
    for (auto _ : state) {
        auto text = PersistentDataFiles::ToText(fields);
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(PersistentDataFiles::ToText(fields).size());
}
BENCHMARK(BM_SaveWorkerText)->Unit(benchmark::kMicrosecond);

// The whole worker part: text, write with sync, and the swap that keeps the backup.
void BM_SaveWorkerPart(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("zib-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    Platform::Files::SetPersistentDataPath(folder.string());
    PersistentSaveJob job;
    job.paths = std::make_shared<const PersistentDataPaths>(PersistentDataPaths::For("SessionDataV3.json"));
    job.fields = Service::FieldTexts(FullRecord());
    for (auto _ : state) {
        job.sequence = PersistentDataFiles::NextSequence();
        benchmark::DoNotOptimize(PersistentDataFiles::Commit(job));
    }
    Platform::Files::ResetForTests();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_SaveWorkerPart)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
