/*
 * Gives pachinko UI tests a working bus without the game behind it: requests are answered from
 * plain fields, and triggers change those fields or add to journals. The callbacks capture the
 * fixture and read its fields when they are called, so a test may replace the record, the settings
 * or the particle source between two steps. Screens come from Make, which remembers their roots so
 * that TearDown can destroy whatever a test left open. Machine and MakeJourney build the data,
 * with ids that the answers and tests rely on.
 */
#pragma once

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Currency/CurrencyType.h"
#include "Core/Managers/LocalSession/PersistentUserDataDTO.h"
#include "Core/Managers/UI/PopupDTOs/PopupBaseDTO.h"
#include "Core/Settings/PachinkoSettingsBase.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Decimal.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Tasks/TaskCompletionSource.h"
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/UIScripts/CurrencyParticlesDTO.h"
#include "TGDataAccess/Models/JourneyMode/Journey.h"
#include "TGDataAccess/Models/PachinkoGameMode.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace PachinkoUiTests {

using TGDataAccess::Models::FeaturePrize;
using TGDataAccess::Models::FeaturePrizeType;
using TGDataAccess::Models::PachinkoGameBucket;
using TGDataAccess::Models::PachinkoGameMode;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::Currencies::CurrencyType;
using VIDazedize::Utils::Extensions;

// The pachinko screen and popups over stand-ins of what they ask of the rest of the game: balances that
// the currency triggers change, the saved record, the "Pachinko" settings, a five-level journey with a
// silver and a gold machine, and journals of the popups, CRM popups, lobby returns and analytics sent.
class PachinkoScreenFixture : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // A fixed seed makes the random draws repeat from run to run. TearDown resets the source
        // so that the seed doesn't carry over to other tests.
        Platform::RandomSource::SetSeed(11);
        settings = std::make_shared<VIDazedize::Settings::PachinkoSettingsBase>();
        record = std::make_shared<VIDazedize::Managers::LocalSession::PersistentUserDataDTO>();
        // With PFS true the guidance stays off, so release-all isn't held back. A test about the
        // guidance sets it to false before opening the screen.
        record->PFS = true;
        journey = MakeJourney();
        Answer(CoreEvents::VIDazedizeAppSettings::Request_GetPachinkoSettings,
               [this](auto&) { return Platform::Value(settings); });
        Answer(CoreEvents::PersistentUserData::Request_GetPUDObject,
               [this](auto&) { return Platform::Value(record); });
        Answer(CoreEvents::Currencies::Request_CurrencyBalance, [this](const Platform::ArgsPtr& args) {
            // The lookup inserts a default entry for a currency that no test has set, so an unset
            // balance is answered like any other.
            return Platform::Value(balances[Extensions::GetNextArgAndDispose<CurrencyType>(args)]);
        });
        Answer(CoreEvents::Journey::Request_JourneyFromID, [this](const Platform::ArgsPtr& args) {
            const auto id = Extensions::GetNextArgAndDispose<std::string>(args);
            // An unknown id, or a journey the test has reset, gets an empty Value and not a null
            // journey pointer.
            return journey && id == journey->Id ? Platform::Value(journey) : Platform::Value();
        });
        Answer(CoreEvents::Journey::Request_CurrentJourneyLevel, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            return Platform::Value(level);
        });
        // The fly-up is only noted and reported as shown; nothing is animated.
        Answer(ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AttemptToShowCurrencyFlyup,
               [this](const Platform::ArgsPtr& args) {
                   flyups.push_back(Extensions::GetNextArgAndDispose<
                                    std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>>(args));
                   return Platform::Value(true);
               });
        Answer(ZiBPlatform::Events::ZiBPlatformEvents::Particles::Request_AreParticlesAnimatedTask,
               [this](const Platform::ArgsPtr& args) {
                   Extensions::Dispose(args);
                   return Platform::Value(particles.Task());
               });
        // Completing the source up front means that waiting for the particles ends at once by
        // default. A test that wants slow particles assigns a new source.
        particles.TrySetResult();
        Listen(CoreEvents::Currencies::Trigger_SetBalance, [this](const Platform::ArgsPtr& args) {
            // Both reads advance through the same args and the second also disposes of them, so
            // the currency is taken first, in a statement of its own.
            const auto currency = Extensions::GetNextArg<CurrencyType>(args);
            balances[currency] = Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
        });
        Listen(CoreEvents::Currencies::Trigger_IncrementBalance, [this](const Platform::ArgsPtr& args) {
            const auto currency = Extensions::GetNextArg<CurrencyType>(args);
            // The amount is added to what is there, unlike the set trigger above: 100 coins and an
            // increment of 100 give 200.
            balances[currency] =
                balances[currency] + Extensions::GetNextArgAndDispose<Platform::Decimal>(args);
        });
        Listen(CoreEvents::UI::Trigger_PushPopup, [this](const Platform::ArgsPtr& args) {
            // The name and the DTO of one push go into two lists that grow together, so equal
            // positions match until a test clears one of them.
            popups.push_back(Extensions::GetNextArg<std::string>(args));
            pushed.push_back(Extensions::GetNextArgAndDispose<
                             std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>>(args));
        });
        Listen(CoreEvents::CRM::Trigger_ShowLiveOpCRMPopupWithEntityID,
               [this](const Platform::ArgsPtr& args) {
                   journeyPopups.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
               });
        Listen(CoreEvents::Pachinko::Trigger_ReturnToLobby, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            ++lobbyReturns;
        });
        // Nothing is written anywhere. The screen changes the shared record object itself, so a
        // test reads new values from it and uses this count to see that a save was asked for.
        Listen(CoreEvents::PersistentUserData::Trigger_SavePUDObject, [this](const Platform::ArgsPtr& args) {
            Extensions::Dispose(args);
            ++saves;
        });
        Listen(CoreEvents::Analytics::Trigger_AnalyticEvent, [this](const Platform::ArgsPtr& args) {
            // Only the first argument, the event's name, is kept; whatever else the event carries
            // goes with the disposed args.
            analytics.push_back(Extensions::GetNextArgAndDispose<std::string>(args));
        });
    }

    // Objects that a test has already destroyed are skipped. The two frames run before the base is
    // torn down, so the destroys are carried out while the bus and the loop are still there.
    void TearDown() override {
        for (auto& object : roots) {
            if (object && !object->IsDestroyed()) {
                Platform::Destroy(object);
            }
        }
        RunFrames(2);
        Platform::RandomSource::Reset();
        CoreTestFixture::TearDown();
    }

    void Answer(VIDazedize::Managers::EventKey key,
                std::function<Platform::Value(const Platform::ArgsPtr&)> value) {
        Bus().SetRequestListener(key,
                                 VIDazedize::Managers::RequestHandler(this, key.Text(), std::move(value)));
    }
    // The args reach the listener untouched and nothing here disposes of them, so each listener
    // has to do that itself after its last read.
    void Listen(VIDazedize::Managers::EventKey key, std::function<void(const Platform::ArgsPtr&)> listener) {
        Bus().AddEventListener(key,
                               VIDazedize::Managers::EventListener(this, key.Text(), std::move(listener)));
    }

    // Searches everything logged so far, so a message from an earlier step of the same test
    // matches too.
    bool Logged(const std::string& text) { return Log().Dump().find(text) != std::string::npos; }

    static FeaturePrize Prize(FeaturePrizeType type, int value) {
        FeaturePrize prize;
        prize.Type = type;
        prize.Value = Platform::Decimal(value);
        return prize;
    }
    // A machine whose buckets need these ball counts, each paying 10 × its count in coins.
    static std::shared_ptr<PachinkoGameMode> Machine(const std::string& id, CurrencyType currency,
                                                     std::vector<int> needs) {
        auto machine = std::make_shared<PachinkoGameMode>();
        machine->Id = id;
        // The two CurrencyType enums are separate types, so the value goes through int. This holds
        // only as long as both give a currency the same number.
        machine->CurrencyType = static_cast<TGDataAccess::Models::CurrencyType>(static_cast<int>(currency));
        // Any currency other than the gold balls gets the silver rank.
        machine->GameModeRank = currency == CurrencyType::PachinkoBallsGold
                                    ? TGDataAccess::Models::GameModeRank::Gold
                                    : TGDataAccess::Models::GameModeRank::Silver;
        for (size_t i = 0; i < needs.size(); ++i) {
            PachinkoGameBucket bucket;
            bucket.BucketId = "b" + std::to_string(i);
            // The index equals the position in the list, and it decides which landing zone the
            // bucket belongs to. Tests shift it to make buckets without a zone.
            bucket.BucketIndex = static_cast<int>(i);
            // Equal weights favour no bucket; a test that needs a certain one sets the others to
            // 0.
            bucket.Weight = 1;
            bucket.NeedBallsToWin = needs[i];
            bucket.Prize = Prize(FeaturePrizeType::Coins, 10 * needs[i]);
            machine->PachinkoBuckets.push_back(bucket);
        }
        return machine;
    }
    static std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey> MakeJourney() {
        auto made = std::make_shared<TGDataAccess::Models::JourneyMode::Journey>();
        // The id must match the JourneyId that the tests put into their DTOs, or the journey
        // request is answered with an empty value.
        made->Id = "journey";
        // The end lies far in the future so that the journey still counts as running.
        made->EndDate = Platform::DateTime(2099, 1, 1, 0, 0, 0);
        for (int i = 1; i <= 5; ++i) {
            TGDataAccess::Models::JourneyMode::JourneyLevel entry;
            entry.LevelId = "level-" + std::to_string(i);
            entry.Level = i;
            // The prize grows with the level: level 1 gives 10 silver balls and level 5 gives 50.
            entry.Prizes = {Prize(FeaturePrizeType::PachinkoBallsSilver, 10 * i)};
            made->Levels.push_back(entry);
        }
        made->GrandPrize = {Prize(FeaturePrizeType::Coins, 1000)};
        // The gold machine needs twice as many balls as the silver one in each position, for
        // example 50 instead of 25.
        made->AdditionalGameModes = {
            Machine("silver", CurrencyType::PachinkoBallsSilver, {10, 25, 5, 25, 10}),
            Machine("gold", CurrencyType::PachinkoBallsGold, {20, 50, 10, 50, 20})};
        return made;
    }

    // An instance of the template, shown as the UI managers show it.
    template <class T>
    std::shared_ptr<T> Make(const std::string& key) {
        auto root = Platform::Templates::Instantiate(key);
        // The root is activated before its component is handed out, so the caller initializes an
        // object that is already live.
        root->SetActive(true);
        // Keeping the root here lets TearDown destroy it even when a failed ASSERT ends the test
        // early.
        roots.push_back(root);
        return root->GetComponent<T>();
    }

    std::shared_ptr<VIDazedize::Settings::PachinkoSettingsBase> settings;
    std::shared_ptr<VIDazedize::Managers::LocalSession::PersistentUserDataDTO> record;
    std::shared_ptr<TGDataAccess::Models::JourneyMode::Journey> journey;
    // Two of five leaves levels to play; a test sets 5 to stand at the end of the journey.
    int level = 2;
    std::map<CurrencyType, Platform::Decimal> balances;
    Platform::TaskCompletionSource<> particles;
    std::vector<std::shared_ptr<VIDazedize::UI::Utils::CurrencyParticlesDTO>> flyups;
    std::vector<std::string> popups;
    std::vector<std::shared_ptr<VIDazedize::UI::Managers::Popups::PopupBaseDTO>> pushed;
    std::vector<std::string> journeyPopups;
    std::vector<std::string> analytics;
    int lobbyReturns = 0;
    int saves = 0;
    std::vector<std::shared_ptr<Platform::SceneObject>> roots;
};

} // namespace PachinkoUiTests
