// Board and level JSON from the backend and the level cache: the first byte picks the reader (a puzzle's
// board, a page of level records, a cached level). Each either reads or fails with a JSON error; what
// reads writes back to a text that reads to the same values. Every board (and every board of a cached
// level) that reads is also built on the engine, shown and played for a moment on the manual-clock loop,
// so values the reader lets through cannot bring the physics down.
#include "FuzzCheck.h"
#include "FuzzLoop.h"
#include "Platform/Json/JsonException.h"
#include "Platform/Json/JsonSerializer.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/Models/GameboardData.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"
#include "Scripts/Gameplay/ZibGameboardFactory.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Scripts/PlatformCore/Managers/LevelData/LevelData.h"
#include "Scripts/PlatformCore/Managers/Models/ZIBLevelSettings.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace {

using FuzzSupport::Check;
using FuzzSupport::FailUnexpected;
using ZiBPlatform::Gameplay::GameboardData;
using ZiBPlatform::Gameplay::GameboardModel;
using ZiBPlatform::Managers::LevelData;
using ZiBPlatform::Managers::Models::ZIBLevelSettings;

// Past this many elements a board only costs the fuzzer time: the engine treats each element alike.
constexpr std::size_t MaxPlayedElements = 48;

// Builds the board under a fresh container, shows it and lets the physics run, then takes it down. A
// board the factory refuses (a template missing, an ice blocker naming no hole) is no crash.
void Play(GameboardModel model) {
    const std::size_t elements = model.ScrewHoles.size() + model.PhysicsPieces.size() + model.Screws.size() +
                                 model.SnowBlockers.size() + model.IceBlockers.size();
    std::size_t pieceHoles = 0;
    for (const auto& piece : model.PhysicsPieces) {
        pieceHoles += piece.PhysicsPieceHoles.size();
    }
    if (elements + pieceHoles > MaxPlayedElements) {
        return;
    }
    auto& app = FuzzSupport::Loop();
    static const auto config = [] {
        ZiBPlatform::Gameplay::GameplayTemplates::RegisterAll();
        return ZiBPlatform::Gameplay::ZibGameplayLocalConfiguration::LoadPackaged();
    }();
    auto container = Platform::SceneObject::Create("Boards");
    ZiBPlatform::Gameplay::ZibGameboardFactory factory(nullptr);
    auto create = factory.CreateBoard(container, std::move(model));
    // Each template load takes a frame.
    const int frames = static_cast<int>(elements + pieceHoles) * 2 + 20;
    Check(app.RunUntil([&] { return create.IsCompleted(); }, frames), "a board is built in bounded frames");
    if (create.IsCompletedSuccessfully()) {
        auto board = create.Result();
        auto initialize = board->Initialize(false, false);
        Check(app.RunUntil([&] { return initialize.IsCompleted(); }, 10), "a board initialises");
        board->SetZeroScale();
        auto show = board->ScaleAll(1.0f, 0.35f);
        Check(app.RunUntil([&] { return show.IsCompleted(); }, 2000), "a board's show ends");
        app.AdvanceSeconds(0.5);
    }
    Platform::Destroy(container);
    app.RunFrames(2);
}

void Board(std::string_view text) {
    GameboardData board;
    try {
        board = GameboardData::FromJson(text);
    } catch (const Platform::JsonException&) {
        return;
    } catch (...) {
        FailUnexpected("board read");
    }
    std::string written = board.ToJson();
    GameboardData again;
    try {
        again = GameboardData::FromJson(written);
    } catch (...) {
        FailUnexpected("board re-read");
    }
    Check(again.ToJson() == written, "a board written and read again writes the same text");
    Check(again.PhysicsPieces.size() == board.PhysicsPieces.size() &&
              again.ScrewHoles.size() == board.ScrewHoles.size(),
          "a board keeps its elements through a round trip");
    GameboardModel model;
    model.SetupGameboardModel(std::move(board));
    Play(std::move(model));
}

template <class T>
void PlayAll(const T& value) {
    if constexpr (std::is_same_v<T, LevelData>) {
        for (const auto& model : value.Gameboards) {
            Play(model);
        }
    }
}

template <class T>
void Record(std::string_view text, const char* what) {
    T value;
    try {
        value = Platform::JsonSerializer::Deserialize<T>(text);
    } catch (const Platform::JsonException&) {
        return;
    } catch (...) {
        FailUnexpected(what);
    }
    std::string written;
    try {
        written = Platform::JsonSerializer::Serialize(value);
        auto again = Platform::JsonSerializer::Deserialize<T>(written);
        Check(Platform::JsonSerializer::Serialize(again) == written, std::string(what) + " round-trips");
    } catch (const Platform::JsonException&) {
        // A value that reads but cannot be written again (a date out of range) is no crash.
    } catch (...) {
        FailUnexpected(what);
    }
    PlayAll(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        Board(text);
        break;
    case 1:
        Record<std::vector<std::shared_ptr<ZIBLevelSettings>>>(text, "level records");
        break;
    default:
        Record<LevelData>(text, "cached level");
        break;
    }
    return 0;
}
