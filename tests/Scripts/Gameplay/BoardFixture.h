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

// A board of real templates on the packaged configuration, built element by element; Start does what the
// board does when its show ends (plates on, screws linked to the holes under them, shafts on).
class BoardFixture : public TestSupport::LoopFixture {
protected:
    void SetUp() override {
        LoopFixture::SetUp();
        VIDazedize::Managers::EventManager::Instance().ResetForTests();
        config = ZibGameplayLocalConfiguration::LoadPackaged();
        PhysicsPiece::RegisterTemplates();
        PhysicsPieceHole::RegisterTemplate();
        Screw::RegisterTemplate();
        GameboardHole::RegisterTemplate();
        boardObject = Platform::SceneObject::Create("Gameboard");
        board = boardObject->AddComponent<Gameboard>();
    }
    void TearDown() override {
        Platform::Tweens::KillAll();
        board.reset();
        boardObject.reset();
        for (const char* key :
             {PhysicsPiece::BoxTemplateKey, PhysicsPiece::CircleTemplateKey, PhysicsPieceHole::TemplateKey,
              Screw::TemplateKey, GameboardHole::TemplateKey}) {
            Platform::Templates::Unregister(key);
        }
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

    void Start() {
        for (const auto& piece : board->AllPhysicsPieces) {
            piece->AfterShowInitialize();
        }
        for (const auto& screw : board->AllScrews) {
            const Vector2 at = screw->transform().position();
            for (const auto& hole : board->GameboardHoles) {
                if (Vector2::Distance(at, hole->transform().position()) > Gameboard::ElementsDetectDistance) {
                    continue;
                }
                hole->PhysicsPieceHoles.clear();
                for (const auto& piece : board->AllPhysicsPieces) {
                    for (const auto& pieceHole : piece->PhysicsPieceHoles()) {
                        if (Vector2::Distance(at, pieceHole->transform().position()) <=
                            Gameboard::ElementsDetectDistance) {
                            hole->PhysicsPieceHoles.push_back(pieceHole);
                            break;
                        }
                    }
                }
                screw->SetCurrentHole(hole);
                break;
            }
        }
        for (const auto& screw : board->AllScrews) {
            screw->AfterShowInitialize();
        }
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
