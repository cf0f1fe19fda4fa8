#pragma once

#include "Core/Managers/EventManager/EventManager.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Render/SortingLayer.h"
#include "Platform/Runtime/ScriptableObject.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/GameplayTemplates.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/PhysicsPieceHole.h"
#include "Scripts/Gameplay/Screw.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"
#include "Support/LoopFixture.h"

#include <memory>
#include <vector>

namespace GameplayTests {

using namespace ZiBPlatform::Gameplay;
using Platform::Vector2;

// A board of real templates on the packaged configuration, built element by element; Start runs the
// board's own initialisation and after-show set-up (plates on, screws linked to the holes under them,
// shafts on, tap areas, layer collisions).
class BoardFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        GameplayTemplates::RegisterAll();
        boardObject = Platform::SceneObject::Create("Gameboard");
        board = boardObject->AddComponent<Gameboard>();
    }
    void TearDown() override {
        Platform::Tweens::KillAll();
        board.reset();
        boardObject.reset();
        GameplayTemplates::UnregisterAll();
        if (config) {
            Platform::ScriptableObject::Unload(config);
            config.reset();
        }
        Platform::SortingLayer::Reset();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        LoopFixture::TearDown();
    }

    static Platform::Vector3 At(Vector2 p, float z = 0.0f) { return {p.x, p.y, z}; }

    // A plate with holes at the given local points, initialised on the board.
    std::shared_ptr<PhysicsPiece> MakePlate(Vector2 position, const std::vector<Vector2>& holes,
                                            int layerIndex = 0, bool box = true, float z = 0.0f,
                                            Vector2 size = {2.0f, 0.6f}) {
        auto object = Platform::Templates::Instantiate(
            box ? PhysicsPiece::BoxTemplateKey : PhysicsPiece::CircleTemplateKey, &boardObject->transform());
        object->transform().SetPosition(At(position, z));
        auto piece = object->GetComponent<PhysicsPiece>();
        piece->SetSize(size);
        piece->SetLayerIndex(layerIndex);
        for (auto local : holes) {
            auto hole = Platform::Templates::Instantiate(PhysicsPieceHole::TemplateKey,
                                                         &piece->HolesContainer()->transform());
            hole->transform().SetLocalPosition(At(local));
        }
        board->AllPhysicsPieces.push_back(piece);
        board->ActivePhysicsPieces.push_back(piece);
        piece->Initialize(board);
        return piece;
    }

    std::shared_ptr<GameboardHole> MakeHole(Vector2 position, bool lockedAtStart = false) {
        auto object = Platform::Templates::Instantiate(GameboardHole::TemplateKey, &boardObject->transform());
        object->transform().SetPosition(At(position));
        auto hole = object->GetComponent<GameboardHole>();
        hole->SetIsLockedAtStart(lockedAtStart);
        board->GameboardHoles.push_back(hole);
        hole->Initialize(board);
        return hole;
    }

    std::shared_ptr<Screw> MakeScrew(Vector2 position) {
        auto object = Platform::Templates::Instantiate(Screw::TemplateKey, &boardObject->transform());
        object->transform().SetPosition(At(position));
        auto screw = object->GetComponent<Screw>();
        screw->Initialize(board);
        board->AllScrews.push_back(screw);
        board->ActiveScrews.push_back(screw);
        return screw;
    }

    // A hole with a screw in it.
    std::shared_ptr<Screw> MakeScrewedHole(Vector2 position) {
        MakeHole(position);
        return MakeScrew(position);
    }

    // The board's own set-up, as after its show: Initialize, then AfterShowInitialize until ready.
    void Start(bool isFTUELevel = false) {
        InitializeBoard(isFTUELevel);
        ShowBoard();
    }
    // The board's own set-up, as before its show animation.
    void InitializeBoard(bool isFTUELevel = false) {
        auto initialize = board->Initialize(false, isFTUELevel);
        ASSERT_TRUE(RunUntil([&] { return initialize.IsCompleted(); }, 10));
        ASSERT_TRUE(initialize.IsCompletedSuccessfully());
    }
    // The set-up at the end of the show: screws linked, colliders and blockers on.
    void ShowBoard() {
        auto show = board->AfterShowInitialize();
        ASSERT_TRUE(RunUntil([&] { return show.IsCompleted(); }, 10));
        ASSERT_TRUE(board->IsReady());
        Platform::Physics2D::SyncTransforms();
    }

    // The world point of a plate's hole.
    static Vector2 HoleAt(const std::shared_ptr<PhysicsPiece>& piece, std::size_t index) {
        return piece->PhysicsPieceHoles().at(index)->transform().position();
    }

    std::shared_ptr<ZibGameplayLocalConfiguration> config;
    std::shared_ptr<Platform::SceneObject> boardObject;
    std::shared_ptr<Gameboard> board;
};

} // namespace GameplayTests
