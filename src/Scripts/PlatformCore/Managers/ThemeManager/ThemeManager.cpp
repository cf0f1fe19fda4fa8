// [SECTION] Construction, bus keys and dispose
// [SECTION] Reading the theme list
// [SECTION] Start-up
// [SECTION] Set-up: order, ranges and the forced start theme
// [SECTION] The current theme and its images
// [SECTION] Deep links and the start theme
// [SECTION] Passport stamps and prizes
// [SECTION] Requests
#include "Scripts/PlatformCore/Managers/ThemeManager/ThemeManager.h"

#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Analytics/NativeDeepLinkParameters.h"
#include "Core/Managers/Analytics/PropertyLog.h"
#include "Core/Managers/EventManager/Bus.h"
#include "Core/Managers/EventManager/EventManager.h"
#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/Managers/Rewards/LocalFeaturePrize.h"
#include "Core/Networking/EndpointFormat.h"
#include "Core/Networking/Networking.h"
#include "Core/Settings/BuildConfiguration.h"
#include "Core/Settings/LevelDataSettingsBase.h"
#include "Core/Settings/URLSettingsBase.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Core/TalvirUtils/JsonConvertCustom.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Loop/Application.h"
#include "Platform/Net/Http.h"
#include "Platform/Runtime/ArithmeticExceptions.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/Text.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"
#include "Scripts/PlatformCore/Persistentdata/ZiBPersistentUserDataDTO.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <set>

namespace ZiBPlatform::Managers {

using TGDataAccess::Models::Theme;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventKey;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::EventManager;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::ManagerErrorCodes;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Managers::Analytics::PropertyLogList;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

using VIDazedize::Managers::Bus;

// A themed-puzzle entry as (level place from 1, puzzle number from 1, 0 for the whole level); none for an
// entry that names no level a theme can have.
std::optional<std::pair<int, int>> DecodeThemedEntry(float entry) {
    // The whole part is the level's place and the first decimal the puzzle. Rounding is needed
    // because a float seldom holds the decimal exactly: 5.1 is stored slightly below 5.1, the
    // remainder times ten is about 0.999999, and cutting it off would give puzzle 0 instead of 1.
    const double place = std::trunc(static_cast<double>(entry));
    // The check comes before the cast to int, since converting a NaN, an infinity or a value
    // outside the range of int is undefined. Negative places within the limit pass.
    if (!std::isfinite(place) || place < -ThemeManager::MaxThemeLevels ||
        place > ThemeManager::MaxThemeLevels) {
        return std::nullopt;
    }
    const auto puzzle = static_cast<int>(std::lround((static_cast<double>(entry) - place) * 10.0));
    return std::pair<int, int>(static_cast<int>(place), puzzle);
}

// Turns "New Theme" into "newtheme", the form in which ForceStartTheme compares a name with a
// theme's Key. Only the space character is dropped, and only ASCII letters are lowered.
std::string WithoutSpacesLowered(const std::string& text) {
    std::string name;
    name.reserve(text.size());
    for (char c : text) {
        if (c != ' ') {
            name.push_back(Platform::Text::ToLowerAscii(c));
        }
    }
    return name;
}

} // namespace

// [SECTION] Construction, bus keys and dispose ---------------------------------------------------------

ThemeManager::ThemeManager() {
    // Deep-link notices and theme questions may come before this manager starts.
    InitializeEvents();
}

ThemeManager::~ThemeManager() = default;

int ThemeManager::ErrorCode() const {
    return ManagerErrorCodes::ThemeManager;
}

// Needs a shared_ptr that already owns the manager, so it cannot be used from the constructor. The
// coroutines take the result by value, which keeps the manager alive while they are suspended.
std::shared_ptr<ThemeManager> ThemeManager::Self() {
    return std::static_pointer_cast<ThemeManager>(shared_from_this());
}

void ThemeManager::RegisterEvents() {
    using Self = ThemeManager;
    const auto listener = [this](EventKey key, void (Self::*method)(const Platform::ArgsPtr&)) {
        return ListenerEventDTO(std::string(key.Text()), EventListener::Bind(this, method));
    };
    const auto handler = [this](EventKey key, Platform::Value (Self::*method)(const Platform::ArgsPtr&)) {
        return EventDTO(std::string(key.Text()), RequestHandler::Bind(this, method));
    };
    using ThemeKeys = ZiBPlatformEvents::Theme;
    // Both kinds of deep link go to OnDeepLink, which tells them apart by the type of the
    // argument. The starting-theme trigger carries the bare name and skips that parsing.
    RegisterEventDTOs(
        {
            listener(ThemeKeys::Trigger_UpdateTheme, &Self::OnUpdateTheme),
            listener(CoreEvents::DeepLink::Trigger_OnAppsFlyer, &Self::OnDeepLink),
            listener(CoreEvents::DeepLink::Trigger_OnAppsFlyerNativeDeepLink, &Self::OnDeepLink),
            listener(ZiBPlatformEvents::Deeplink::Trigger_StartingThemeRecieved,
                     &Self::OnStartingThemeReceived),
        },
        {
            handler(ThemeKeys::Request_ThemeData, &Self::RequestThemeData),
            handler(ThemeKeys::Request_StartThemeData, &Self::RequestStartThemeData),
            handler(ThemeKeys::Request_ThemeDataForLevel, &Self::RequestThemeDataForLevel),
            handler(ThemeKeys::Request_CurrentThemeData, &Self::RequestCurrentThemeData),
            handler(ThemeKeys::Request_CurrentLobbyBG, &Self::RequestCurrentLobbyBG),
            handler(ThemeKeys::Request_CurrentGameBG, &Self::RequestCurrentGameBG),
            handler(ThemeKeys::Request_CurrentStamp, &Self::RequestCurrentStamp),
            handler(ThemeKeys::Request_CurrentPostcardAssetKey, &Self::RequestCurrentPostcard),
            handler(ThemeKeys::Request_ThemeAtIndex, &Self::RequestThemeAtIndex),
            handler(ThemeKeys::Request_WillThemeChangeOnNextLevel, &Self::RequestWillThemeChangeOnNextLevel),
            handler(ThemeKeys::Request_TryClaimThemePassportPrize, &Self::RequestTryClaimThemePassportPrize),
            handler(ThemeKeys::Request_PassportStampsAwardedForCurrentTheme,
                    &Self::RequestPassportStampsAwardedForCurrentTheme),
            handler(ThemeKeys::Request_StartingIndexForTheme, &Self::RequestStartingIndexForTheme),
        });
}

void ThemeManager::CancelDeeplinkWait() {
    // Both a received start theme and Dispose come here, in either order and possibly more than
    // once; the check makes each call after the first do nothing.
    if (!_deeplinkDelayTokenSource.IsCancellationRequested()) {
        _deeplinkDelayTokenSource.Cancel();
        _deeplinkDelayTokenSource.Dispose();
    }
}

bool ThemeManager::Dispose() {
    // Ends the start-up's wait for a deep link. When InternalInitialize resumes, it looks at the
    // manager's own cancellation token before it sets anything up.
    CancelDeeplinkWait();
    return BaseManager::Dispose();
}

bool ThemeManager::IsFirstSession() const {
    return Bus().Request<bool>(CoreEvents::Authentication::Request_GetIsFirstSession);
}

std::shared_ptr<ThemeManager::Record> ThemeManager::SavedRecord() const {
    // The result may be null, so the callers test it. They change the record in place and then,
    // where needed, trigger the save.
    return Bus().Request<std::shared_ptr<Record>>(CoreEvents::PersistentUserData::Request_GetPUDObject);
}

// [SECTION] Reading the theme list ------------------------------------------------------------------------

std::optional<std::string> ThemeManager::FindListProblem(const ThemeList& themes) {
    // Returns the first broken rule as text, or nullopt for a usable list. The range code relies
    // on these rules: no missing themes, at least one level in each, ids that differ, and a
    // bounded total. An empty list breaks none of them, so LoadThemes tests for that separately.
    std::set<std::string, std::less<>> ids;
    // Wider than int, so adding one more LevelCount cannot overflow before the total is compared
    // with the limit.
    long long levels = 0;
    for (size_t i = 0; i < themes.size(); ++i) {
        const auto& theme = themes[i];
        if (!theme) {
            return fmt::format("the theme at {0} is missing", i);
        }
        if (theme->LevelCount < 1) {
            return fmt::format("the theme at {0} has a LevelCount below 1", i);
        }
        // The starting indexes are stored by id, so two themes with one id would share a single
        // start and their level ranges could not be told apart.
        if (!ids.insert(theme->Id).second) {
            return fmt::format("the theme at {0} repeats the id of an earlier theme", i);
        }
        levels += theme->LevelCount;
        if (levels > MaxThemeLevels) {
            return fmt::format("the themes cover more than {0} levels", MaxThemeLevels);
        }
    }
    return std::nullopt;
}

ThemeManager::ThemeList ThemeManager::ReadThemeList(std::string_view json) {
    auto themes = Platform::JsonSerializer::Deserialize<ThemeList>(json);
    // A problem is thrown here because the packaged list has nothing to fall back on; LoadThemes
    // turns the exception into an initialization error.
    if (auto problem = FindListProblem(themes)) {
        throw Platform::FormatException("The theme list is unreadable: " + *problem + ".");
    }
    return themes;
}

std::string ThemeManager::ThemeUrl() const {
    const auto urlSettings = Bus().Request<std::shared_ptr<VIDazedize::Settings::URLSettingsBase>>(
        CoreEvents::VIDazedizeAppSettings::Request_GetURLSettings);
    if (!urlSettings) {
        // Thrown inside FetchThemes, so LoadThemes catches it and goes on with the packaged
        // themes.
        throw Platform::InvalidOperationException("Failed to get URLSettings");
    }
    // The app's version is formatted into the endpoint, which is then put on the backend's base
    // address.
    std::string url = VIDazedize::Network::OnHost(
        VIDazedize::Settings::BuildConfiguration::Current().BackendBaseAddress,
        VIDazedize::Network::FormatEndpoint(urlSettings->ThemeEndpoint,
                                            {Platform::Application::Current().version()}));
    return url;
}

Platform::Task<std::pair<bool, ThemeManager::ThemeList>>
ThemeManager::FetchThemes(std::shared_ptr<ThemeManager> self) {
    // A false first member means no usable answer: an empty body, a status that is not a success,
    // a body over the limit or text that does not parse. Exceptions are left to LoadThemes, which
    // treats them in the same way, apart from cancellation.
    auto dto = std::make_shared<VIDazedize::Network::APICallDto>();
    dto->Url = self->ThemeUrl();
    dto->RetryAmount = ThemeRequestRetryAmount;
    dto->Type = VIDazedize::Network::WebRequestType::GET;
    auto send = VIDazedize::Network::Networking::Instance().SendWebRequestAsyncTask(
        dto, self->ManagerCancellationToken());
    VIDazedize::Network::ApiSuccessResult result = co_await send;
    if (result.Message.empty() || !VIDazedize::Network::Networking::IsSuccessStatus(result.StatusCode)) {
        co_return std::pair<bool, ThemeList>(false, {});
    }
    // Tested before parsing, so an oversized body costs no more than its download.
    if (result.Message.size() > MaxThemeListBytes) {
        CustomLogger::LogError(self.get(),
                               fmt::format("Refused a theme list of {0} bytes: at most {1} are read.",
                                           result.Message.size(), MaxThemeListBytes));
        co_return std::pair<bool, ThemeList>(false, {});
    }
    // The body is moved into the parser; result.Message must not be read after this.
    auto read = VIDazedize::Utils::JsonConvertCustom::DeserializeObjectWithSuccessAsync<ThemeList>(
        std::move(result.Message));
    co_return co_await read;
}

Platform::Task<std::optional<ThemeManager::ThemeList>>
ThemeManager::LoadThemes(std::shared_ptr<ThemeManager> self) {
    // Tries the backend first and the packaged file second. nullopt tells InternalInitialize to
    // stop: either the manager was disposed, or the error has already been reported here.
    std::pair<bool, ThemeList> answer;
    try {
        auto fetch = FetchThemes(self);
        answer = co_await fetch;
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation is not a failed download, so it must not lead to the packaged themes; it
        // passes through to InternalInitialize, which ends quietly.
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            self.get(), fmt::format("Requesting the theme list failed: {0}", Platform::DescribeException(e)));
        answer.first = false;
    }
    // The tests below run in order, and the first that applies gives the reason for the log. A
    // backend list that breaks a rule is only a reason to fall back, not an error of the manager.
    auto& [fetched, themes] = answer;
    std::string reason;
    if (!fetched) {
        reason = "could not be loaded";
    } else if (themes.empty()) {
        reason = "is empty";
    } else if (auto problem = FindListProblem(themes)) {
        reason = "is unreadable: " + *problem;
    } else {
        // The move has to be written out: themes is a structured binding, which the language does
        // not move from implicitly when it is returned.
        co_return std::move(themes);
    }
    // The game then starts offline, with the themes it was packaged with.
    CustomLogger::LogError(
        self.get(),
        fmt::format("The theme list from the backend {0}; the packaged themes are used.", reason));
    // Reading and parsing run on the thread pool. The lambda captures nothing, so no state of the
    // manager is touched off its own thread.
    auto packaged = Platform::RunOnThreadPool(
        [] { return ReadThemeList(Platform::PackagedAssets::ReadAllText(PackagedThemesPath)); });
    ThemeList fallback;
    try {
        fallback = co_await packaged;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        // The manager may have been disposed during the await; no initialization error is reported
        // for it then.
        if (self->IsDisposed()) {
            co_return std::nullopt;
        }
        CustomLogger::LogError(self.get(), fmt::format("The packaged themes could not be read: {0}",
                                                       Platform::DescribeException(e)));
        // The number tells the failures of the start-up apart: 1 for missing level settings, 2 for
        // unreadable packaged themes, 3 for an empty packaged list.
        self->OnInitializeError(2, ManagerErrorTypes::Default);
        co_return std::nullopt;
    }
    if (self->IsDisposed()) {
        co_return std::nullopt;
    }
    if (fallback.empty()) {
        CustomLogger::LogError(self.get(), "Themes not loaded or empty.");
        self->OnInitializeError(3, ManagerErrorTypes::Default);
        co_return std::nullopt;
    }
    co_return std::move(fallback);
}

// [SECTION] Start-up ----------------------------------------------------------------------------------------

void ThemeManager::Initialize() {
    // Nobody awaits the start-up, so InternalInitialize catches its own exceptions and reports
    // them through the manager's error calls.
    InternalInitialize(Self()).Forget();
}

Platform::Task<> ThemeManager::InternalInitialize(std::shared_ptr<ThemeManager> self) {
    try {
        self->_levelDataSettings =
            Bus().Request<std::shared_ptr<VIDazedize::Settings::LevelDataSettingsBase>>(
                CoreEvents::VIDazedizeAppSettings::Request_GetLevelDataSettings);
        if (!self->_levelDataSettings) {
            CustomLogger::LogError(self.get(), "Failed to get LevelDataSettings");
            self->OnInitializeError(1, ManagerErrorTypes::Default);
            co_return;
        }
        auto load = LoadThemes(self);
        std::optional<ThemeList> themes = co_await load;
        if (!themes || self->IsDisposed()) {
            co_return;
        }
        self->_themes = std::move(*themes);
        // Each id gets an entry before the ranges are known, because StartingIndexOf throws for an
        // id it does not find and theme requests may arrive during the deep-link wait.
        // RecomputeRanges replaces the zeros with the real starts.
        self->_themeStartingIndexes.clear();
        for (const auto& theme : self->_themes) {
            self->_themeStartingIndexes[theme->Id] = 0;
        }
        // Stable, so themes with the same Index keep the order they had in the list. The sorted
        // order decides the level ranges, and RecomputeRanges later overwrites Index with the
        // position.
        std::stable_sort(self->_themes.begin(), self->_themes.end(),
                         [](const ThemePtr& a, const ThemePtr& b) { return a->Index < b->Index; });
        // Only a first session can have its start theme set by a deep link, so other sessions do
        // not wait. A link that came while the list was loading is already in the saved record and
        // makes the wait needless.
        if (self->IsFirstSession() && !self->_deeplinkReceived) {
            // Set only now that the themes are stored and sorted, because KeepStartingTheme takes
            // it as leave to run SetupThemes at once. It stays true when the delay simply runs
            // out, so a late link in the first session still sets the themes up again.
            self->_waitingOnDeeplink = true;
            try {
                auto wait = Platform::Delay(DeeplinkWaitSeconds, Platform::TimeBase::Unscaled,
                                            self->_deeplinkDelayTokenSource.Token());
                co_await wait;
            } catch (const Platform::OperationCanceledException&) {
                // A start theme (or a dispose) ends the wait early, quietly; the loop's shutdown ends the
                // start-up.
                if (!self->_deeplinkDelayTokenSource.IsCancellationRequested()) {
                    co_return;
                }
            }
        }
        // If a link arrived during the wait, KeepStartingTheme has already begun the set-up and it
        // must not be started twice. If the delay ran out, or the wait ended without a theme being
        // kept, the set-up starts here.
        if (!self->ManagerCancellationToken().IsCancellationRequested() && !self->_themeSetupStarted) {
            SetupThemes(self).Forget();
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (...) {
        // Errors that surface after a dispose are dropped, as there is no start-up left to fail.
        if (!self->IsDisposed()) {
            self->OnInitializeException("ThemeManager", std::current_exception());
        }
    }
}

// [SECTION] Set-up: order, ranges and the forced start theme ------------------------------------------------

Platform::Task<> ThemeManager::SetupThemes(std::shared_ptr<ThemeManager> self) {
    // Raised before anything can suspend, so a start-up resuming from its wait sees that the
    // set-up is under way.
    self->_themeSetupStarted = true;
    try {
        auto record = self->SavedRecord();
        if (!record) {
            throw Platform::NullReferenceException("The saved user record is not available.");
        }
        // The order of these steps matters. The ranges come first because UpdateCurrentTheme finds
        // the theme by them, and the start theme is read only after a forced theme may have moved
        // to the front.
        self->OrderThemesAndSetRanges(*record, self->IsFirstSession());
        self->UpdateCurrentTheme(record->CurrentLevel, record->IsReplayModeActive);
        self->_startTheme = self->_themes.empty() ? nullptr : self->_themes.front();
        auto images = LoadThemeImages(self, record->IsReplayModeActive);
        co_await images;
        if (self->IsDisposed()) {
            co_return;
        }
        // The first run completes the manager's initialization, and that is all it announces. A
        // later run, caused by a late deep link, has to tell the others that the start theme is
        // now a different one.
        if (!self->IsInitialized()) {
            self->OnInitializeComplete();
            co_return;
        }
        Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_StartThemeHasChanged, self->_startTheme);
        try {
            auto reload =
                Bus().AsyncRequestNoParam(ZiBPlatformEvents::Theme::Request_StartThemeHasChangedTask,
                                          Platform::Args::Of(self->_startTheme));
            // Waits for whoever handles the change, if anyone does; a missing handler is an
            // accepted case and not an error.
            co_await reload;
        } catch (const EventManager::EventMissingException&) {
            // Nobody reloads levels for a new start theme.
        }
    } catch (const Platform::OperationCanceledException&) {
    } catch (...) {
        // Before initialization is complete, a failure is the manager's failure to start.
        // Afterwards the manager stays in use and the exception is only logged.
        if (!self->IsInitialized() && !self->IsDisposed()) {
            self->OnInitializeException("ThemeManager", std::current_exception());
        } else {
            CustomLogger::LogError(self.get(),
                                   fmt::format("ThemeManager SetupThemes exception: {0}",
                                               Platform::DescribeException(std::current_exception())));
        }
    }
}

void ThemeManager::RecomputeRanges() {
    // Levels count from 1 and the ranges follow one another without gaps: LevelCounts of 20, 30
    // and 10 give the starts 1, 21 and 51. It has to run again after each change of the order,
    // because both Index and the starts depend on it.
    int start = 1;
    for (size_t i = 0; i < _themes.size(); ++i) {
        _themes[i]->Index = static_cast<int>(i);
        _themeStartingIndexes[_themes[i]->Id] = start;
        // Bounded by MaxThemeLevels when the list was read.
        start += _themes[i]->LevelCount;
    }
}

void ThemeManager::OrderThemesAndSetRanges(Record& record, bool isFirstSession) {
    // Ranges for the unforced order are needed first: ForceStartTheme works out from them which
    // levels trade places.
    RecomputeRanges();
    if (record.OverrideSThmI.empty()) {
        // An override from the settings applies only in a first session, and only if the record
        // does not already hold one, so a theme from a deep link wins over it.
        if (!isFirstSession || _levelDataSettings->OverrideStartTheme.empty()) {
            return;
        }
        // Kept in the record and saved, so that later sessions, which no longer look at the
        // settings, force the same theme to the front.
        record.OverrideSThmI = _levelDataSettings->OverrideStartTheme;
        SendStartingThemeAnalytics(true, record.OverrideSThmI, isFirstSession);
        Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    }
    ForceStartTheme(record.OverrideSThmI);
}

void ThemeManager::ForceStartTheme(const std::string& overrideStartTheme) {
    // A name that matches no Key leaves the order and the ranges as they are. With themes A, B and
    // C, forcing C gives C, B, A: the two trade places and the rest stay put.
    const std::string name = WithoutSpacesLowered(overrideStartTheme);
    // The search starts at the second theme, since one that is already first needs no move. The
    // min keeps the starting iterator valid when the list is empty.
    const auto found =
        std::find_if(_themes.begin() + std::min<std::ptrdiff_t>(1, std::ssize(_themes)), _themes.end(),
                     [&name](const ThemePtr& theme) { return theme->Key == name; });
    if (found == _themes.end()) {
        return;
    }
    // Both pointers are copied before the swap; afterwards front() and *found each refer to the
    // other theme.
    const ThemePtr first = _themes.front();
    const ThemePtr forced = *found;
    // The end prizes stay with the passport position.
    std::swap(first->PassportThemeEndPrizes, forced->PassportThemeEndPrizes);
    std::iter_swap(_themes.begin(), found);

    // The entries of both themes, each value common to the two taken once: asking twice for the
    // same pair to be swapped would undo the first swap.
    std::vector<float> entries = first->ThemedLevelPuzzles;
    for (float entry : forced->ThemedLevelPuzzles) {
        if (std::find(first->ThemedLevelPuzzles.begin(), first->ThemedLevelPuzzles.end(), entry) ==
            first->ThemedLevelPuzzles.end()) {
            entries.push_back(entry);
        }
    }
    // These are still the starts from before the move, because RecomputeRanges has not run again
    // yet. They are widened so that adding a level place cannot overflow.
    const long long firstStart = StartingIndexOf(first->Id);
    const long long forcedStart = StartingIndexOf(forced->Id);
    for (float entry : entries) {
        const auto decoded = DecodeThemedEntry(entry);
        // With starts of 1 and 51, the entry 5.1 means place 5, puzzle 1: a is 1 + 5 - 1 = 5 and b
        // is 51 + 5 - 1 = 55. The trigger counts puzzles from 0 and so gets 0; for a plain 5 it
        // gets -1, which stands for the whole level.
        const long long a = decoded ? firstStart + decoded->first - 1 : 0;
        const long long b = decoded ? forcedStart + decoded->first - 1 : 0;
        // Rejects what would not fit the trigger's int arguments. One bad entry is skipped and the
        // others are still sent.
        if (!decoded || a < INT_MIN || a > INT_MAX || b < INT_MIN || b > INT_MAX) {
            CustomLogger::LogError(this, "A themed puzzle entry names no level: it is not moved.");
            continue;
        }
        Bus().Trigger(ZiBPlatformEvents::LevelManager::Trigger_SwapLevelIndex, static_cast<int>(a),
                      static_cast<int>(b), decoded->second - 1);
    }
    // The two themes may differ in length, which shifts those between them: lengths of 20, 30 and
    // 10 become 10, 30 and 20, and the starts become 1, 11 and 41.
    RecomputeRanges();
}

// [SECTION] The current theme and its images ----------------------------------------------------------------

int ThemeManager::StartingIndexOf(const std::string& themeId) const {
    const auto it = _themeStartingIndexes.find(themeId);
    if (it == _themeStartingIndexes.end()) {
        // An unknown id is an exception and not a 0, as 0 is the value every theme has before its
        // range is set.
        throw Platform::ArgumentException("No theme has the id asked for.");
    }
    return it->second;
}

ThemeManager::ThemePtr ThemeManager::ThemeForLevel(int level) const {
    // Both ends belong to the range: a start of 21 with 30 levels covers 21 to 50. The sum is made
    // in long long so that it cannot overflow. A level outside all the ranges gives nullptr.
    for (const auto& theme : _themes) {
        const long long start = StartingIndexOf(theme->Id);
        if (start <= level && level <= start + theme->LevelCount - 1) {
            return theme;
        }
    }
    return nullptr;
}

void ThemeManager::UpdateCurrentTheme(int level, bool replay) {
    // Without the settings the count is 0, and every level above 0 then counts as out of range.
    const int levelCount = _levelDataSettings ? _levelDataSettings->LevelDataCount : 0;
    if (0 <= level && level <= levelCount) {
        // Being within the level count does not promise a theme: level 0 passes the test above,
        // yet the first range starts at 1. Such a level is logged and gets the last theme.
        if (auto theme = ThemeForLevel(level)) {
            SetCurrentTheme(std::move(theme), replay);
            return;
        }
        CustomLogger::LogError(this, fmt::format("Theme not found for level {0} ", level));
    } else if (!replay) {
        // In replay mode a level out of range is not logged. Either way the last theme is used, or
        // none if the list is empty.
        CustomLogger::LogError(this, fmt::format("Level {0} is out of range", level));
    }
    SetCurrentTheme(_themes.empty() ? nullptr : _themes.back(), replay);
}

void ThemeManager::SetCurrentTheme(ThemePtr theme, bool replay) {
    // The old theme is kept for the comparison below, since it decides between a bare notice and a
    // reload of the images.
    const ThemePtr old = std::exchange(_currentTheme, std::move(theme));
    // With no theme before or none now, only the notice goes out. In the set-up, SetupThemes loads
    // the images itself right after this.
    if (!old || !_currentTheme) {
        Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged, _currentTheme);
        return;
    }
    // The replay mode counts as a change too, because ImageKeysFor gives different images for it.
    // If neither the theme nor the mode differs, nothing is loaded or announced.
    if (old->Id != _currentTheme->Id || replay != _previousReplayModeActive) {
        _previousReplayModeActive = replay;
        LoadThemeImages(Self(), replay).Forget();
    }
}

ThemeManager::ImageKeys ThemeManager::ImageKeysFor(const std::string& prefix, bool replay) {
    // In replay mode the lobby and the game share one replay image, and there is no postcard or
    // stamp. The lobby key must be built first, as the game key copies it.
    ImageKeys keys;
    keys.Lobby = fmt::format(LobbyBGLookupKey, replay ? ReplayModeAssetKey : prefix);
    keys.Postcard = replay ? std::string() : fmt::format(PostcardLookupKey, prefix);
    keys.Game = replay ? keys.Lobby : fmt::format(GameBGLookupKey, prefix);
    keys.Stamp = replay ? std::string() : fmt::format(StampLookupKey, prefix);
    return keys;
}

Platform::Task<> ThemeManager::LoadThemeImages(std::shared_ptr<ThemeManager> self, bool replay) {
    // Held by its own pointer, so the theme used for the keys stays the same object even if the
    // current theme is replaced.
    const ThemePtr theme = self->_currentTheme;
    if (!theme) {
        co_return;
    }
    ImageLoad counted(*self);
    // Only the lobby image is asked about, and its answer decides for the whole set: if it is not
    // available, all the keys use the generic prefix, so images of two sets are not mixed.
    const bool available = Bus().Request<bool>(CoreEvents::Assets::Request_IsAssetAvailable,
                                               fmt::format(LobbyBGLookupKey, theme->AssetPrefix));
    const ImageKeys keys =
        ImageKeysFor(available ? theme->AssetPrefix : std::string(GenericAssetKey), replay);
    // The members take the new keys before the first await. A second load that begins while this
    // one is suspended then sees these keys as the old ones to release.
    std::string oldLobby = std::exchange(self->_lobbyAssetKey, keys.Lobby);
    std::string oldGame = std::exchange(self->_gameAssetKey, keys.Game);
    std::string oldStamp = std::exchange(self->_stampAssetKey, keys.Stamp);
    // Only the key is kept for the postcard; its image is not loaded here, so there is no old one
    // to release.
    self->_postcardAssetKey = keys.Postcard;

    // The images load one after another, and each is stored before its own notice goes out, so a
    // listener that asks back gets the new one.
    auto lobby = LoadImage(self, std::move(oldLobby), keys.Lobby);
    self->_currentThemeLobbyBG = co_await lobby;
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeLobbyImageHasChanged, self->_currentTheme);

    auto game = LoadImage(self, std::move(oldGame), keys.Game);
    self->_currentThemeGameBG = co_await game;
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeGameImageHasChanged, self->_currentThemeGameBG);

    auto stamp = LoadImage(self, std::move(oldStamp), keys.Stamp);
    self->_currentStampSprite = co_await stamp;
    // Comes last, so whoever reacts to the theme change finds the lobby, game and stamp images
    // already updated.
    Bus().Trigger(ZiBPlatformEvents::Theme::Trigger_ThemeHasChanged, self->_currentTheme);
}

Platform::Task<std::string> ThemeManager::LoadImage(std::shared_ptr<ThemeManager> self, std::string oldKey,
                                                    std::string newKey) {
    // An empty key means there is no such image, as with the stamp in replay mode; the result is
    // an empty sprite with no asset request.
    if (newKey.empty()) {
        co_return std::string();
    }
    std::string sprite;
    try {
        auto load = Bus().AsyncRequest(CoreEvents::Assets::Request_LoadSpriteAssetByKeyAsync,
                                       Platform::Args::Of(newKey));
        Platform::Value loaded = co_await load;
        loaded.TryGet(sprite);
    } catch (const Platform::OperationCanceledException&) {
        // Cancellation must end the whole image load. Any other failure costs just this one image,
        // and LoadThemeImages goes on to the next.
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("Loading the theme image {0} failed: {1}", newKey,
                                                       Platform::DescribeException(e)));
        co_return std::string();
    }
    // Also when it equals the new key: the new load came first.
    if (!oldKey.empty()) {
        // Reached only when the new load did not throw, so the old asset is not given up before
        // its replacement has arrived.
        Bus().Trigger(CoreEvents::Assets::Trigger_ReleaseAsset, oldKey);
    }
    co_return sprite;
}

void ThemeManager::OnUpdateTheme(const Platform::ArgsPtr& args) {
    // Exceptions stop here and are logged, so a bad argument or a missing answer about the replay
    // mode does not reach whoever sent the trigger.
    try {
        const int level = Extensions::GetNextArgAndDispose<int>(args);
        UpdateCurrentTheme(level,
                           Bus().Request<bool>(ZiBPlatformEvents::Game::Request_GetIsReplayModeActive));
    } catch (const std::exception& e) {
        CustomLogger::LogError(this,
                               fmt::format("OnUpdateTheme exception: {0}", Platform::DescribeException(e)));
    }
}

// [SECTION] Deep links and the start theme ------------------------------------------------------------------

void ThemeManager::OnDeepLink(const Platform::ArgsPtr& args) {
    // The attribution SDK's links keep its null values; the platform's own links come as plain text.
    const Platform::Value value = Extensions::GetNextArgAndDispose<Platform::Value>(args);
    VIDazedize::Managers::Analytics::NativeDeepLinkParameters parameters;
    // The two sources differ in type: one map can hold null values, the other holds plain strings.
    // Both are brought to the first form, so the checks below have to deal with nulls in one place
    // only.
    if (const auto* native = value.Peek<VIDazedize::Managers::Analytics::NativeDeepLinkParameters>()) {
        parameters = *native;
    } else if (const auto* plain = value.Peek<std::map<std::string, std::string>>()) {
        parameters.insert(plain->begin(), plain->end());
    } else {
        CustomLogger::LogError(this, "The deep link url parameters are null.");
        return;
    }
    const auto kind = parameters.find("deep_link_value");
    // A link of another kind is not an error and is left without a log entry. A key that is
    // present with a null value counts as missing.
    if (kind == parameters.end() || !kind->second ||
        !Platform::Text::EqualsIgnoreCase(*kind->second, "Theme")) {
        return;
    }
    const auto theme = parameters.find("deep_link_sub1");
    // Trimming serves only to detect a blank name; the text is passed on as it came, and its
    // spaces are removed when it is compared with the theme keys.
    if (theme == parameters.end() || !theme->second || Platform::Text::Trim(*theme->second).empty()) {
        CustomLogger::LogError(this,
                               "The friend referral parameter deep_link_sub1 is not defined in the deep "
                               "link url.");
        return;
    }
    StartingThemeReceived(*theme->second);
}

void ThemeManager::OnStartingThemeReceived(const Platform::ArgsPtr& args) {
    StartingThemeReceived(Extensions::GetNextArgAndDispose<std::string>(args));
}

void ThemeManager::StartingThemeReceived(const std::string& startingTheme) {
    // A failure to keep the theme is logged and goes no further, so the wait below is ended in
    // every case and the start-up does not sit out the full delay.
    try {
        KeepStartingTheme(startingTheme);
    } catch (const std::exception& e) {
        CustomLogger::LogError(
            this, fmt::format("StartingThemeReceived exception: {0}", Platform::DescribeException(e)));
    }
    // Comes after KeepStartingTheme, so that when the start-up resumes it finds the set-up already
    // begun.
    CancelDeeplinkWait();
}

void ThemeManager::KeepStartingTheme(const std::string& startingTheme) {
    const bool isFirstSession = IsFirstSession();
    // Sent before the checks, so a first session also reports a theme that turns out to be empty
    // or cannot be kept.
    SendStartingThemeAnalytics(false, startingTheme, isFirstSession);
    if (!isFirstSession || startingTheme.empty()) {
        return;
    }
    auto record = SavedRecord();
    if (!record) {
        CustomLogger::LogError(this,
                               "The start theme cannot be kept: the saved user record is not available.");
        return;
    }
    // OrderThemesAndSetRanges reads the override from here, whether the set-up starts now or only
    // once the list has loaded.
    record->OverrideSThmI = startingTheme;
    _deeplinkReceived = true;
    // If the start-up has not reached its wait, the list may not be there yet; the flag above then
    // makes it skip the wait and pick the theme up from the record. If it has, the set-up starts
    // now, and clearing the flag keeps a further link from starting it again.
    if (_waitingOnDeeplink) {
        SetupThemes(Self()).Forget();
        _waitingOnDeeplink = false;
    }
}

void ThemeManager::SendStartingThemeAnalytics(bool localOverride, const std::string& startingTheme,
                                              bool isFirstSession) {
    // Other sessions send nothing, so IsNewInstall is true in every event that goes out.
    // LocalThemeOverride tells a theme from the settings (true) from one that was received
    // (false).
    if (!isFirstSession) {
        return;
    }
    Bus().Trigger(CoreEvents::Analytics::Trigger_AnalyticEvent,
                  std::string(StartingThemeReceivedFromDeepLink),
                  PropertyLogList{{"LocalThemeOverride", localOverride},
                                  {"StartingTheme", startingTheme},
                                  {"IsNewInstall", isFirstSession},
                                  {"AfterManagerInstantiation", IsInitialized()}});
}

// [SECTION] Passport stamps and prizes ----------------------------------------------------------------------

int ThemeManager::PassportStampsAwardedForCurrentTheme() const {
    if (!_currentTheme) {
        return 0;
    }
    const int currentLevel = Bus().Request<int>(ZiBPlatformEvents::User::Request_CurrentLevel);
    const auto start = static_cast<double>(StartingIndexOf(_currentTheme->Id));
    // Counts the entries whose level lies below the current one. With a start of 21, the entry 5.1
    // belongs to level 21 + 5 - 1 = 25, so it counts from current level 26 on. The puzzle digit is
    // cut off, as only the level matters here.
    return static_cast<int>(std::count_if(
        _currentTheme->ThemedLevelPuzzles.begin(), _currentTheme->ThemedLevelPuzzles.end(),
        [&](float entry) { return start + std::trunc(static_cast<double>(entry)) - 1 < currentLevel; }));
}

bool ThemeManager::TryClaimThemePassportPrize(int position) {
    // The position counts from 0 in the current order; one outside the list gives a null theme and
    // the claim is refused.
    const ThemePtr theme =
        position >= 0 && position < std::ssize(_themes) ? _themes[static_cast<size_t>(position)] : nullptr;
    if (!theme) {
        CustomLogger::LogError(this, "[Theme Prize] theme is null");
        return false;
    }
    // A null list refuses the claim, whereas an empty one passes: nothing is paid, but the
    // position is still recorded as claimed.
    if (!theme->PassportThemeEndPrizes) {
        CustomLogger::LogError(this, "[Theme Prize] theme prizes are null " + theme->Name);
        return false;
    }
    auto record = SavedRecord();
    if (!record) {
        CustomLogger::LogError(this, "[Theme Prize] the saved user record is not available");
        return false;
    }
    // Claims are recorded by position and not by theme id. This fits ForceStartTheme, which leaves
    // the end prizes at their position when it moves the themes.
    if (std::find(record->TPPWC.begin(), record->TPPWC.end(), position) != record->TPPWC.end()) {
        CustomLogger::LogError(this, "[Theme Prize] prize already collected for theme");
        return false;
    }
    // A copy: a listener paying the prize may change the theme's list.
    const auto prizes = *theme->PassportThemeEndPrizes;
    for (const auto& prize : prizes) {
        const VIDazedize::Managers::Rewards::LocalFeaturePrize local(prize);
        Bus().Trigger(CoreEvents::Currencies::Trigger_IncrementBalance, local.TypeAsCurrency(),
                      local.Value());
    }
    // Recorded before the save is triggered, so that the saved record includes this claim and a
    // second one is refused by the check above.
    record->TPPWC.push_back(position);
    Bus().Trigger(CoreEvents::PersistentUserData::Trigger_SavePUDObject);
    return true;
}

// [SECTION] Requests
// ------------------------------------------------------------------------------------------

Platform::Value ThemeManager::RequestThemeData(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return Platform::Value(_themes);
}

Platform::Value ThemeManager::RequestStartThemeData(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Null until SetupThemes has put the themes in order.
    return Platform::Value(_startTheme);
}

Platform::Value ThemeManager::RequestThemeDataForLevel(const Platform::ArgsPtr& args) {
    const int level = Extensions::GetNextArgAndDispose<int>(args);
    auto theme = ThemeForLevel(level);
    // A level in no range falls back to the current theme, which may itself be null before the
    // set-up.
    return Platform::Value(theme ? theme : _currentTheme);
}

Platform::Value ThemeManager::RequestCurrentThemeData(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return Platform::Value(_currentTheme);
}

namespace {
Platform::Value TextOrNothing(const std::string& text) {
    // An empty text stands for an image that is not loaded or not there, so the asker gets a value
    // that holds nothing instead of an empty string.
    return text.empty() ? Platform::Value() : Platform::Value(text);
}
} // namespace

Platform::Value ThemeManager::RequestCurrentLobbyBG(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return TextOrNothing(_currentThemeLobbyBG);
}

Platform::Value ThemeManager::RequestCurrentGameBG(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return TextOrNothing(_currentThemeGameBG);
}

Platform::Value ThemeManager::RequestCurrentStamp(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return TextOrNothing(_currentStampSprite);
}

Platform::Value ThemeManager::RequestCurrentPostcard(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    // Unlike the three answers above, this is the asset key and not a loaded sprite; the asker has
    // to load the image.
    return TextOrNothing(_postcardAssetKey);
}

Platform::Value ThemeManager::RequestThemeAtIndex(const Platform::ArgsPtr& args) {
    const int position = Extensions::GetNextArgAndDispose<int>(args);
    // Asking one past the last theme is answered with an empty value and no error, so a caller can
    // step through the list until nothing comes back.
    if (position < 0 || position >= std::ssize(_themes)) {
        return Platform::Value();
    }
    return Platform::Value(_themes[static_cast<size_t>(position)]);
}

Platform::Value ThemeManager::RequestWillThemeChangeOnNextLevel(const Platform::ArgsPtr& args) {
    const int level = Extensions::GetNextArgAndDispose<int>(args);
    if (!_currentTheme) {
        return Platform::Value(false);
    }
    // The first level after the current theme: a start of 21 with 30 levels gives 51, so level 50
    // answers false and level 51 true. Levels before the theme also answer false, since only the
    // upper end is compared.
    const long long next =
        static_cast<long long>(StartingIndexOf(_currentTheme->Id)) + _currentTheme->LevelCount;
    return Platform::Value(level >= next);
}

Platform::Value ThemeManager::RequestTryClaimThemePassportPrize(const Platform::ArgsPtr& args) {
    return Platform::Value(TryClaimThemePassportPrize(Extensions::GetNextArgAndDispose<int>(args)));
}

Platform::Value ThemeManager::RequestPassportStampsAwardedForCurrentTheme(const Platform::ArgsPtr& args) {
    Extensions::Dispose(args);
    return Platform::Value(PassportStampsAwardedForCurrentTheme());
}

Platform::Value ThemeManager::RequestStartingIndexForTheme(const Platform::ArgsPtr& args) {
    // An id that is not in the list makes StartingIndexOf throw, and the exception is not caught
    // here. Until the ranges are set, a known id answers 0.
    return Platform::Value(StartingIndexOf(Extensions::GetNextArgAndDispose<std::string>(args)));
}

} // namespace ZiBPlatform::Managers
