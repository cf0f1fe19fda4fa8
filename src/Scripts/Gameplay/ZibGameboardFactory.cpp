/*
 * Builds a board's scene objects from a GameboardModel and drops pooled boulders onto a board in
 * play. CreateBoard makes the root and passes it through BuildOrDiscard to SetupBoard, which loads
 * the templates one after another; ice blockers come last and refer to holes built first. An
 * exception on the way destroys the partly built root and goes on to the caller. Boulders run on
 * their own path, started by CreateBoulder and not awaited. They share a pool that CreateBoard
 * empties, and carry the board number _id from their creation, so that one from an earlier board
 * is not pooled again.
 */
#include "Scripts/Gameplay/ZibGameboardFactory.h"

#include "Core/TalvirUtils/CustomLogger.h"
#include "Core/TalvirUtils/GeneralUtils.h"
#include "Core/TalvirUtils/SceneObjectUtils.h"
#include "Platform/Console/Console.h"
#include "Platform/Loop/Application.h"
#include "Platform/Render/Camera.h"
#include "Platform/Render/Screen.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Color.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/CustomGameUtils.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/PooledPhysicsActor.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <algorithm>
#include <fmt/format.h>
#include <map>
#include <optional>
#include <utility>

namespace ZiBPlatform::Gameplay {

using VIDazedize::Utils::GeneralUtils;
using VIDazedize::Utils::SceneObjectUtils;

namespace {

// The prefixes are cut from the keys for object names and nothing else; loading uses the full key.
// The key "Pieces/Bar" at index 3 gives an object named "Bar3".
constexpr const char* PiecePrefix = "Pieces/";
constexpr const char* SnowBlockerPrefix = "SnowBlocker/";
constexpr const char* IceBlockerPrefix = "IceBlocker/";

// An empty child with local position (0, 0, z), identity rotation and scale 1.
std::shared_ptr<Platform::SceneObject> MakeContainer(Platform::SceneObject& parent, const char* name,
                                                     float z) {
    auto container = SceneObjectUtils::AddChild(&parent);
    container->SetName(name);
    container->transform().SetLocalPosition({0.0f, 0.0f, z});
    container->transform().SetLocalRotation(Platform::Quaternion::identity());
    container->transform().SetLocalScale(Platform::Vector3::one());
    return container;
}

// The template's instance under the parent. A template that cannot be built fails the board, and so
// does the board being destroyed while a load is under way.
Platform::Task<std::shared_ptr<Platform::SceneObject>>
Instantiate(std::string key, std::shared_ptr<Platform::SceneObject> parent,
            std::shared_ptr<Gameboard> gameboard) {
    // The key, parent and board are held by value, so they outlive the wait whatever the caller
    // does with its own.
    auto load = GeneralUtils::LoadAndInstantiateTemplateAsyncGlobal(key, &parent->transform());
    auto instance = co_await load;
    // Asked after the wait, since the board can go while the load runs. The new instance is
    // destroyed here because nobody else has received it yet.
    if (gameboard->IsDestroyed()) {
        if (instance) {
            Platform::Destroy(*instance);
        }
        throw Platform::OperationCanceledException();
    }
    if (!instance) {
        // The loop's end cancels the loads under way: that is no broken template.
        if (const auto* app = Platform::Application::TryCurrent(); app && app->IsShuttingDown()) {
            throw Platform::OperationCanceledException();
        }
        throw Platform::InvalidOperationException("The board template \"" + key + "\" could not be built.");
    }
    co_return instance;
}

// The element of type T on the instance; a template without one fails the board.
template <class T>
std::shared_ptr<T> Require(const std::shared_ptr<Platform::SceneObject>& instance, const std::string& key,
                           const char* typeName) {
    auto component = instance->GetComponent<T>();
    // The instance is not destroyed here: it already hangs under the board, and BuildOrDiscard
    // removes it together with the root.
    if (!component) {
        throw Platform::InvalidOperationException("The board template \"" + key + "\" has no " + typeName +
                                                  ".");
    }
    return component;
}

// A template key from board data; a null key names no template, so its load fails the board.
const std::string& KeyOf(const std::optional<std::string>& key) {
    // Static because the function returns a reference, and a local would be gone by then. For a
    // key that is present, the reference points into the model, which SetupBoard holds in its own
    // frame across the waits.
    static const std::string none;
    return key ? *key : none;
}

void PlaceLocal(Platform::Transform& transform, LocalVector2 position) {
    transform.SetLocalPosition(CustomGameUtils::ToVector3(position));
}

// A front blocker at its place, unrotated and unscaled, with its picture turned and scaled as the model
// says.
void PlaceBlocker(Platform::Transform& transform, LocalVector2 position, Platform::SceneObject* background,
                  LocalVector3 backgroundRotation, LocalVector2 backgroundScale) {
    // The turn and scale go to the picture, not to the blocker's root, so other children of the
    // blocker are not turned or stretched with it. A blocker without a picture is still placed.
    PlaceLocal(transform, position);
    transform.SetLocalRotation(Platform::Quaternion::identity());
    transform.SetLocalScale(Platform::Vector3::one());
    if (background) {
        background->transform().SetLocalPosition(Platform::Vector3::zero());
        background->transform().SetLocalEulerAngles(CustomGameUtils::ToVector3(backgroundRotation));
        background->transform().SetLocalScale(CustomGameUtils::ToVector3Scale(backgroundScale));
    }
}

// A layer index from board data, kept inside the renderer's sorting layers: the mapping to a layer id
// cannot take one outside them. An index out of range is logged and clamped to the nearest layer.
int GuardLayerIndex(int localIndex, const std::string& element) {
    auto config = ZibGameplayLocalConfiguration::Instance();
    if (!config) {
        return localIndex; // the mapping then logs its own error and gives 0
    }
    const int first = GeneralUtils::GetSortingLayerIndexById(config->FirstPhysicsPieceSortingLayer);
    const int count = static_cast<int>(Platform::SortingLayer::layers().size());
    // The bounds keep first + localIndex within 0 and count - 1. With first 3 and 10 layers,
    // lowest is -3 and highest is 6, so 8 becomes 6 and -5 becomes -3.
    const int lowest = -first;
    const int highest = count - 1 - first;
    if (localIndex >= lowest && localIndex <= highest) {
        return localIndex;
    }
    const int clamped = std::clamp(localIndex, lowest, highest);
    // A wrong layer index is logged and the board still gets built, unlike a wrong template key or
    // hole id, which fails it.
    Platform::Console::LogError(fmt::format("{0} has the layer index {1}, outside the sorting layers; it is "
                                            "drawn on layer index {2}.",
                                            element, localIndex, clamped));
    return clamped;
}

} // namespace

ZibGameboardFactory::ZibGameboardFactory(std::shared_ptr<Platform::Camera> mainCamera)
    : _mainCamera(std::move(mainCamera)) {}

Platform::Task<std::shared_ptr<Gameboard>>
ZibGameboardFactory::CreateBoard(std::shared_ptr<Platform::SceneObject> container, GameboardModel model) {
    // Raised before the old boulders are destroyed, so a boulder of the previous board that is
    // handed back from now on no longer matches. The number is shared by all factories, as the
    // static ReturnToPool reads it.
    ++_id;
    // Covers the boulders waiting in the pool. Those still out on a board are not in this list and
    // are turned away by their number when they come back.
    for (const auto& boulder : *_boulderPool) {
        if (boulder && !boulder->IsDestroyed()) {
            Platform::Destroy(boulder->gameObject());
        }
    }
    _boulderPool->clear();

    // The root exists as soon as CreateBoard is called; what follows may take many frames, with
    // the elements appearing under it one by one.
    auto boardObject = SceneObjectUtils::AddChild(container.get());
    boardObject->SetName("Gameboard");
    boardObject->transform().SetLocalPosition(Platform::Vector3::zero());
    boardObject->transform().SetLocalRotation(Platform::Quaternion::identity());
    boardObject->transform().SetLocalScale(Platform::Vector3::one());
    auto gameboard = boardObject->AddComponent<Gameboard>();
    return BuildOrDiscard(std::move(gameboard), std::move(model));
}

Platform::Task<std::shared_ptr<Gameboard>>
ZibGameboardFactory::BuildOrDiscard(std::shared_ptr<Gameboard> gameboard, GameboardModel model) {
    // Kept apart from the component, so that the object can be reached for clean-up after the
    // board itself was moved or destroyed.
    auto boardObject = gameboard->gameObjectPtr();
    try {
        auto setup = SetupBoard(gameboard, std::move(model), true);
        // Awaited inside the try block: handing the task back unawaited would let a failed load
        // pass by the handler below.
        co_return co_await setup;
    } catch (...) {
        // A half-built board must not stay under the container with live hole colliders: off at once,
        // then destroyed.
        if (boardObject && !boardObject->IsDestroyed()) {
            boardObject->SetActive(false);
            Platform::Destroy(*boardObject);
        }
        // Passed on unchanged, so the caller can still tell a cancellation from a broken template.
        throw;
    }
}

Platform::Task<std::shared_ptr<Gameboard>>
ZibGameboardFactory::SetupBoard(std::shared_ptr<Gameboard> gameboard, GameboardModel model,
                                bool setActorsInvisible) {
    gameboard->BoardName = model.Name.value_or("");
    gameboard->Difficulty = model.PuzzleDifficulty.ToSingle();
    gameboard->Themed = model.Themed;
    gameboard->AllowedTime = model.AllowedTime;
    auto& root = gameboard->gameObject();

    // Holes, in the order of their ids.
    gameboard->GameboardHolesContainer = MakeContainer(root, "GameboardHoles", 0.0f);
    // Stable, so holes with the same id keep their order from the model. Ids 7, 2, 7 become 2, 7,
    // 7, and an ice blocker naming 7 gets the hole at index 1, the first 7 of the model.
    std::stable_sort(model.ScrewHoles.begin(), model.ScrewHoles.end(),
                     [](const auto& a, const auto& b) { return a.Id < b.Id; });
    // Ice blockers name their holes by id; with repeated ids the first hole of the sorted list wins.
    std::map<int, std::shared_ptr<GameboardHole>> holesById;
    for (std::size_t i = 0; i < model.ScrewHoles.size(); ++i) {
        const auto& entry = model.ScrewHoles[i];
        auto load = Instantiate(GameboardHole::TemplateKey, gameboard->GameboardHolesContainer, gameboard);
        // Waiting for one load before starting the next keeps GameboardHoles in the sorted order,
        // whatever time a load takes.
        auto instance = co_await load;
        auto hole = Require<GameboardHole>(instance, GameboardHole::TemplateKey, "GameboardHole");
        instance->SetName("GameboardHole" + std::to_string(i));
        PlaceLocal(instance->transform(), entry.Position);
        hole->SetIsLockedAtStart(entry.IsLockedAtStart);
        gameboard->GameboardHoles.push_back(hole);
        // emplace leaves an existing entry alone, which is what makes the first hole win for a
        // repeated id.
        holesById.emplace(entry.Id, hole);
        // CreateBoard asks for this, so the elements stay hidden while the rest loads and a
        // half-built board is not seen.
        if (setActorsInvisible) {
            hole->SetInvisible();
        }
    }

    // Plates with their holes.
    gameboard->PhysicsPieceContainer = MakeContainer(root, "PhysicsPieces", -0.1f);
    for (std::size_t i = 0; i < model.PhysicsPieces.size(); ++i) {
        const auto& entry = model.PhysicsPieces[i];
        const auto& key = KeyOf(entry.AddressableID);
        auto load = Instantiate(key, gameboard->PhysicsPieceContainer, gameboard);
        auto instance = co_await load;
        auto piece = Require<PhysicsPiece>(instance, key, "PhysicsPiece");
        instance->SetName(GeneralUtils::RemoveFromStart(key, PiecePrefix) + std::to_string(i));
        PlaceLocal(instance->transform(), entry.Position);
        instance->transform().SetLocalEulerAngles(CustomGameUtils::ToVector3(entry.Rotation));
        // After SetName, because the error text for a clamped index uses the instance's name.
        piece->SetLayerIndex(GuardLayerIndex(entry.LayerIndex, "Physics piece " + instance->name()));
        // The flag follows from whether the model has a colour at all; without one, no colour is
        // set and the plate is told not to override its layer's.
        piece->SetOverrideLayerColor(entry.OverriddenColor.has_value());
        if (entry.OverriddenColor) {
            piece->SetOverriddenColor(CustomGameUtils::ToColor32(*entry.OverriddenColor));
        }
        piece->SetSize(CustomGameUtils::ToVector2(entry.Size));
        piece->SetFreeTorqueDirection(entry.FreeTorqueDirection);
        auto holesContainer = piece->HolesContainer();
        // Whatever holes the template came with are dropped before the model's are added;
        // otherwise the plate would carry both sets.
        SceneObjectUtils::DestroyAllChildren(*holesContainer);
        // Runs before the plate has any of its new holes, so the loop below hides each of them
        // separately.
        if (setActorsInvisible) {
            piece->SetInvisible();
        }
        std::vector<std::shared_ptr<PhysicsPieceHole>> pieceHoles;
        pieceHoles.reserve(entry.PhysicsPieceHoles.size());
        for (std::size_t j = 0; j < entry.PhysicsPieceHoles.size(); ++j) {
            auto holeLoad = Instantiate(PhysicsPieceHole::TemplateKey, holesContainer, gameboard);
            auto holeInstance = co_await holeLoad;
            auto pieceHole =
                Require<PhysicsPieceHole>(holeInstance, PhysicsPieceHole::TemplateKey, "PhysicsPieceHole");
            holeInstance->SetName("PhysicsPieceHole" + std::to_string(j));
            PlaceLocal(holeInstance->transform(), entry.PhysicsPieceHoles[j].Position);
            if (setActorsInvisible) {
                pieceHole->SetInvisible();
            }
            pieceHoles.push_back(std::move(pieceHole));
        }
        // Handed over in one go after the last hole has loaded, so the plate does not work with a
        // partial list. The plate joins the board's list after that, complete.
        piece->SetPhysicsPieceHoles(std::move(pieceHoles));
        gameboard->AllPhysicsPieces.push_back(piece);
    }

    gameboard->ScrewsContainer = MakeContainer(root, "Screws", -0.3f);
    // A screw is given a place and nothing else. Which hole or plate it holds is not settled here,
    // and a position that matches no hole raises no error.
    for (std::size_t i = 0; i < model.Screws.size(); ++i) {
        auto load = Instantiate(Screw::TemplateKey, gameboard->ScrewsContainer, gameboard);
        auto instance = co_await load;
        auto screw = Require<Screw>(instance, Screw::TemplateKey, "Screw");
        instance->SetName("Screw" + std::to_string(i));
        PlaceLocal(instance->transform(), model.Screws[i].Position);
        if (setActorsInvisible) {
            screw->SetInvisible();
        }
        gameboard->AllScrews.push_back(screw);
    }

    // Snow and ice blockers share this container, though the board lists them separately.
    gameboard->FrontBlockersContainer = MakeContainer(root, "FrontBlockers", -0.4f);
    for (std::size_t i = 0; i < model.SnowBlockers.size(); ++i) {
        const auto& entry = model.SnowBlockers[i];
        const auto& key = KeyOf(entry.AddressableID);
        auto load = Instantiate(key, gameboard->FrontBlockersContainer, gameboard);
        auto instance = co_await load;
        auto blocker = Require<SnowBlocker>(instance, key, "SnowBlocker");
        instance->SetName(GeneralUtils::RemoveFromStart(key, SnowBlockerPrefix) + std::to_string(i));
        PlaceBlocker(instance->transform(), entry.Position, blocker->Background().get(),
                     entry.BackgroundRotation, entry.BackgroundScale);
        // The card is optional; a snow blocker without one keeps its counter and layer all the
        // same.
        if (const auto& card = blocker->InfoCard()) {
            card->transform().SetLocalPosition(CustomGameUtils::ToVector3(entry.InfoCardPosition));
        }
        blocker->SetStartCounterValue(entry.StartCounter);
        blocker->SetTargetLayerIndex(GuardLayerIndex(entry.LayerIndex, "Snow blocker " + instance->name()));
        if (setActorsInvisible) {
            blocker->SetInvisible();
        }
        gameboard->SnowBlockers.push_back(blocker);
    }
    for (std::size_t i = 0; i < model.IceBlockers.size(); ++i) {
        const auto& entry = model.IceBlockers[i];
        const auto& key = KeyOf(entry.AddressableID);
        auto load = Instantiate(key, gameboard->FrontBlockersContainer, gameboard);
        auto instance = co_await load;
        auto blocker = Require<IceBlocker>(instance, key, "IceBlocker");
        instance->SetName(GeneralUtils::RemoveFromStart(key, IceBlockerPrefix) + std::to_string(i));
        // The full key, unlike the shortened object name.
        blocker->AddressableId = key;
        PlaceBlocker(instance->transform(), entry.Position, blocker->Background.get(),
                     entry.BackgroundRotation, entry.BackgroundScale);
        // By the holes' ids, not their places in the list: ids need not run 0 to n - 1.
        blocker->TargetGameboardHoles.clear();
        for (const int id : entry.GameboardHoleIds) {
            auto found = holesById.find(id);
            // An unknown id fails the whole board. With hole ids 2, 5 and 9, the id 5 finds the
            // second hole, while 3 throws, and BuildOrDiscard then removes everything built so
            // far.
            if (found == holesById.end()) {
                throw Platform::ArgumentException(
                    fmt::format("Ice blocker {0} names the hole id {1}, which the board does not have.",
                                instance->name(), id));
            }
            blocker->TargetGameboardHoles.push_back(found->second);
        }
        if (setActorsInvisible) {
            blocker->SetInvisible();
        }
        gameboard->IceBlockers.push_back(blocker);
    }
    co_return gameboard;
}

void ZibGameboardFactory::CreateBoulder(std::shared_ptr<Gameboard> gameboard, std::vector<std::string> keys) {
    // Starts the run and returns at once. The run gets the pool, camera and board as arguments
    // instead of the factory, so it can finish after the factory is gone.
    CreateBoulderRun(_boulderPool, _mainCamera, std::move(gameboard), std::move(keys)).Forget();
}

Platform::Task<> ZibGameboardFactory::CreateBoulderRun(std::weak_ptr<Pool> pool,
                                                       std::shared_ptr<Platform::Camera> camera,
                                                       std::shared_ptr<Gameboard> gameboard,
                                                       std::vector<std::string> keys) {
    try {
        // The list of obstacles caps the number of boulders on a board; at MaxObstacles the
        // request is dropped silently, as it is without a board or keys.
        if (!gameboard || gameboard->IsDestroyed() || keys.empty() ||
            gameboard->Obstacles.size() >= static_cast<std::size_t>(MaxObstacles)) {
            co_return;
        }
        auto random = Platform::RandomSource::Current();
        // Counts on Range leaving out its upper end: three keys give the index 0, 1 or 2. The test
        // for empty keys above is needed, since there would be no valid index.
        const std::string key =
            keys[static_cast<std::size_t>(random->Range(0, static_cast<int>(keys.size())))];

        std::shared_ptr<PooledPhysicsActor> boulder;
        // The pool is held weakly. If it is gone, the boulder is simply loaded anew.
        if (auto boulders = pool.lock()) {
            // Just a boulder made from the same key can be reused, so a pool full of other kinds
            // still leads to a load.
            auto found = std::find_if(boulders->begin(), boulders->end(), [&key](const auto& pooled) {
                return pooled && !pooled->IsDestroyed() && pooled->Id() == key;
            });
            if (found != boulders->end()) {
                boulder = *found;
                // Taken out of the pool while in use; left in, the same boulder could be handed
                // out again while it is still falling.
                boulders->erase(found);
            }
        }
        if (!boulder) {
            Platform::Console::Log("CreateBoulder " + key);
            auto load = GeneralUtils::LoadAndInstantiateTemplateAsyncGlobal(key, &gameboard->transform());
            auto instance = co_await load;
            if (!instance) {
                throw Platform::InvalidOperationException("the boulder template \"" + key +
                                                          "\" could not be built");
            }
            // The board may have been destroyed during the load. That is a normal end here, so the
            // instance goes and no error is logged.
            if (gameboard->IsDestroyed()) {
                Platform::Destroy(*instance);
                co_return;
            }
            boulder = instance->GetComponent<PooledPhysicsActor>();
            if (!boulder) {
                Platform::Destroy(*instance);
                throw Platform::InvalidOperationException("the boulder template \"" + key +
                                                          "\" has no PooledPhysicsActor");
            }
            // Done for new boulders only; a reused one keeps the key and number from its first
            // use. The callback captures the weak pool, so a boulder does not keep the pool alive.
            boulder->SetPool(key, _id, [pool](int poolID, PooledPhysicsActor& actor) {
                ReturnToPool(pool, poolID, actor);
            });
        }

        // The start lies on the top edge of the screen, between 20 and 80 percent of its width: on
        // a screen 1000 wide, x falls between 200 and 800.
        const float x = random->Range(0.2f, 0.8f) * static_cast<float>(Platform::Screen::width());
        const float y = static_cast<float>(Platform::Screen::height());
        auto world = camera ? camera->ScreenToWorldPoint({x, y, camera->nearClipPlane()})
                            : Platform::Vector3{x, y, 0.0f};
        // The depth from the camera conversion is dropped, so the boulder lands in the plane z =
        // 0.
        boulder->transform().SetPosition({world.x, world.y, 0.0f});
        // Size and shade are drawn again on each drop, so a reused boulder does not look the same
        // as last time. One factor for all three axes keeps its shape.
        const float scale = random->Range(0.65f, 1.25f);
        boulder->transform().SetLocalScale({scale, scale, scale});
        if (auto sprite = boulder->GetComponentInChildren<Platform::SpriteRenderer>(true)) {
            // Brown shades.
            const Platform::Color light{0.59f, 0.5f, 0.44f, 1.0f};
            const Platform::Color dark{0.26f, 0.19f, 0.12f, 1.0f};
            sprite->SetColor(Platform::Color::Lerp(light, dark, random->value()));
        }
        // A pooled boulder may still be listed from its last fall.
        if (std::find(gameboard->Obstacles.begin(), gameboard->Obstacles.end(), boulder) ==
            gameboard->Obstacles.end()) {
            gameboard->Obstacles.push_back(boulder);
        }
        // Last on purpose: switched on earlier, a reused boulder would appear and start to fall
        // from the place and size of its previous drop.
        boulder->gameObject().SetActive(true);
        boulder->SetIsSimulated(true);
    } catch (const std::exception& e) {
        // Nobody awaits this run, so an exception would otherwise reach no one. It is logged, and
        // the board plays on without the boulder.
        VIDazedize::Utils::CustomLogger::LogError(
            typeid(ZibGameboardFactory),
            fmt::format("Failed to CreateBoulder. Exception: {0}", Platform::DescribeException(e)));
    }
}

void ZibGameboardFactory::ReturnBoulderToPool(int poolID, PooledPhysicsActor& boulder) {
    ReturnToPool(_boulderPool, poolID, boulder);
}

void ZibGameboardFactory::ReturnToPool(const std::weak_ptr<Pool>& pool, int poolID,
                                       PooledPhysicsActor& boulder) {
    auto boulders = pool.lock();
    // A boulder numbered 4 that returns after CreateBoard has moved on to 5 is ignored, as is one
    // whose pool is gone or that is destroyed itself. An ignored boulder is not destroyed here.
    if (poolID != _id || !boulders || boulder.IsDestroyed()) {
        return;
    }
    // Returning the same boulder twice must not list it twice, or two later drops could both take
    // it.
    const bool pooled = std::any_of(boulders->begin(), boulders->end(),
                                    [&boulder](const auto& entry) { return entry.get() == &boulder; });
    if (!pooled) {
        // The callback delivers a plain reference, so shared ownership is recovered from the
        // object before the pool stores it.
        boulders->push_back(std::static_pointer_cast<PooledPhysicsActor>(boulder.SharedFromThis()));
    }
}

} // namespace ZiBPlatform::Gameplay
