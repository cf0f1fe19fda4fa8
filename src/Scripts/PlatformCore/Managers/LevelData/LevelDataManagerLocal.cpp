/*
 * Serves the levels packaged with the game, reading a level's JSON file anew for each request and
 * applying recorded swaps before handing it out. A bus request and a direct call both end in
 * Serve, which loads the asked level, looks it up in the swap list and, on a match, loads its
 * partner too. The swap list is the only state these steps share; it is filled by the bus trigger
 * and read on the main thread, while file reading and parsing run on the thread pool. A load that
 * fails is logged and becomes an empty optional, which Serve treats as a level without boards.
 */
#include "Scripts/PlatformCore/Managers/LevelData/LevelDataManagerLocal.h"

#include "Core/Managers/ManagerErrorCodes.h"
#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Storage/Files.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Platform/Tasks/Awaitables.h"
#include "Scripts/PlatformCore/Events/ZiBPlatformEvents.h"

#include <exception>
#include <fmt/format.h>
#include <utility>

namespace ZiBPlatform::Managers {

using VIDazedize::Managers::EventDTO;
using VIDazedize::Managers::EventListener;
using VIDazedize::Managers::ListenerEventDTO;
using VIDazedize::Managers::RequestHandler;
using VIDazedize::Utils::CustomLogger;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::Events::ZiBPlatformEvents;

namespace {

// A packaged level's text; none when the file is missing.
std::optional<std::string> ReadLevelText(const std::string& path) {
    // Keeps a missing file apart from an empty one: no optional here, an empty string there, and
    // Load logs a different message for each.
    if (!Platform::Files::Exists(path)) {
        return std::nullopt;
    }
    return Platform::Files::ReadAllText(path);
}

LevelData ParseLevel(const std::string& text) {
    auto json = Platform::JsonValue::Parse(text);
    // Valid JSON can also be an array or a bare number; those are rejected before any field is
    // read.
    if (!json.IsObject()) {
        throw Platform::JsonSerializationException("A level file holds one level object.", "");
    }
    LevelData level;
    Platform::JsonSerializer::FromJsonValue(json, level);
    return level;
}

} // namespace

int LevelDataManagerLocal::ErrorCode() const {
    return VIDazedize::Managers::ManagerErrorCodes::LevelDataManagerLocal;
}

std::string LevelDataManagerLocal::SessionDataFilePath(int levelIndex) {
    return Platform::Files::Combine(LevelDataFolder, fmt::format(LevelDataPath, levelIndex));
}

void LevelDataManagerLocal::Initialize() {
    // Nothing is read at start-up: each level is read when asked for.
    OnInitializeComplete();
}

void LevelDataManagerLocal::RegisterEvents() {
    using Keys = ZiBPlatformEvents::LevelManager;
    using Handler = Platform::Value (LevelDataManagerLocal::*)(const Platform::ArgsPtr&);
    // The name has two overloads, one taking bus args and one taking an int, so the cast picks the
    // one a request handler can bind to.
    const auto answerLevel = static_cast<Handler>(&LevelDataManagerLocal::GetLevelDataFromIndex);
    RegisterEventDTOs({ListenerEventDTO(std::string(Keys::Trigger_SwapLevelIndex.Text()),
                                        EventListener::Bind(this, &LevelDataManagerLocal::SwapLevelIndex))},
                      {EventDTO(std::string(Keys::Request_LocalLevelDataFromIndex.Text()),
                                RequestHandler::Bind(this, answerLevel))});
}

void LevelDataManagerLocal::SwapLevelIndex(const Platform::ArgsPtr& args) {
    LevelSwapDTO swap;
    // The three reads must stay in the sender's order: original level, new level, board index. The
    // last one also disposes the args, so nothing may be read after it.
    swap.OriginalLevel = Extensions::GetNextArg<int>(args);
    swap.NewLevel = Extensions::GetNextArg<int>(args);
    swap.PuzzleIndex = Extensions::GetNextArgAndDispose<int>(args);
    _swappedLevels.push_back(swap);
}

Platform::Value LevelDataManagerLocal::GetLevelDataFromIndex(const Platform::ArgsPtr& args) {
    const int levelIndex = Extensions::GetNextArgAndDispose<int>(args);
    // The coroutine gets a shared pointer to the manager, which keeps it alive until the file work
    // has finished.
    return Platform::Value(
        AnswerLevel(std::static_pointer_cast<LevelDataManagerLocal>(shared_from_this()), levelIndex));
}

Platform::Task<Platform::Value>
LevelDataManagerLocal::AnswerLevel(std::shared_ptr<LevelDataManagerLocal> self, int levelIndex) {
    auto serve = Serve(std::move(self), levelIndex);
    std::optional<LevelData> level = co_await serve;
    if (!level) {
        co_return Platform::Value();
    }
    co_return Platform::Value(std::move(*level));
}

Platform::Task<std::optional<LevelData>> LevelDataManagerLocal::GetLevelDataFromIndex(int levelIndex) {
    return Serve(std::static_pointer_cast<LevelDataManagerLocal>(shared_from_this()), levelIndex);
}

// Works in both directions: with a swap of 5 and 12, asking for 5 gives 12 and asking for 12 gives
// 5. The search stops at the first match in arrival order, so a later swap naming the same level
// has no effect, and chains of swaps are not followed.
bool LevelDataManagerLocal::CheckIfLevelWasSwapped(int levelIndex, int& newID, int& puzzleIndex) const {
    for (const auto& swap : _swappedLevels) {
        if (levelIndex == swap.OriginalLevel) {
            newID = swap.NewLevel;
        } else if (levelIndex == swap.NewLevel) {
            newID = swap.OriginalLevel;
        } else {
            continue;
        }
        puzzleIndex = swap.PuzzleIndex;
        return true;
    }
    newID = levelIndex;
    puzzleIndex = 0;
    return false;
}

Platform::Task<std::optional<LevelData>>
LevelDataManagerLocal::Serve(std::shared_ptr<LevelDataManagerLocal> self, int levelIndex) {
    auto load = Load(self, levelIndex);
    std::optional<LevelData> level = co_await load;
    int partner = levelIndex;
    int puzzleIndex = 0;
    // The swap list is consulted after the first load, so a swap recorded while the file was being
    // read still applies.
    if (!self->CheckIfLevelWasSwapped(levelIndex, partner, puzzleIndex)) {
        co_return level;
    }
    auto loadPartner = Load(self, partner);
    std::optional<LevelData> other = co_await loadPartner;
    // A level that did not load counts as one without boards.
    const size_t ownBoards = level ? level->Gameboards.size() : 0;
    const size_t otherBoards = other ? other->Gameboards.size() : 0;
    // Passing these checks also proves that both levels loaded, since a missing one has zero
    // boards. With 3 own boards and 2 in the partner, index 1 trades a single board, while index 2
    // or -1 falls through to returning the partner whole.
    if (puzzleIndex >= 0 && static_cast<size_t>(puzzleIndex) < ownBoards &&
        static_cast<size_t>(puzzleIndex) < otherBoards) {
        // Moving the board out is harmless because the partner is a private, freshly parsed copy.
        // The rest of the asked level stays as loaded.
        level->Gameboards[static_cast<size_t>(puzzleIndex)] =
            std::move(other->Gameboards[static_cast<size_t>(puzzleIndex)]);
        co_return level;
    }
    co_return other;
}

Platform::Task<std::optional<LevelData>> LevelDataManagerLocal::LoadData(int levelIndex) {
    return Load(std::static_pointer_cast<LevelDataManagerLocal>(shared_from_this()), levelIndex);
}

Platform::Task<std::optional<LevelData>>
LevelDataManagerLocal::Load(std::shared_ptr<LevelDataManagerLocal> self, int levelIndex) {
    std::string path;
    std::optional<std::string> text;
    try {
        path = Platform::PackagedAssets::PathOf(SessionDataFilePath(levelIndex));
        // The lambda copies the path because the messages below still need it.
        auto read = Platform::RunOnThreadPool([path] { return ReadLevelText(path); });
        // Cancellation passes on to the awaiting caller; other exceptions are logged and become an
        // empty result.
        text = co_await read;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("Caught: {0}", Platform::DescribeException(e)));
        co_return std::nullopt;
    }
    if (!text) {
        CustomLogger::LogError(self.get(), "level file doesn't exist for '" + path + "'");
        co_return std::nullopt;
    }
    if (text->empty()) {
        CustomLogger::LogError(self.get(), "file data is null for " + path);
        co_return std::nullopt;
    }
    try {
        // The text is moved into the job, so it must not be used after this line.
        auto parse = Platform::RunOnThreadPool([text = std::move(*text)] { return ParseLevel(text); });
        LevelData level = co_await parse;
        co_return level;
    } catch (const Platform::OperationCanceledException&) {
        throw;
    } catch (const std::exception& e) {
        CustomLogger::LogError(self.get(), fmt::format("Caught: {0}", Platform::DescribeException(e)));
    }
    co_return std::nullopt;
}

} // namespace ZiBPlatform::Managers
