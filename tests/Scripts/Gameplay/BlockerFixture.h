#pragma once

#include "BoardFixture.h"

#include "Platform/Physics/Collider2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Scene/Templates.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/SnowBlocker.h"

#include <memory>
#include <vector>

namespace GameplayTests {

// The board fixture with the snow and ice templates; ShowBlockers does what the board's after-show set-up
// does for them (snow first, then ice). The world stands still (script-stepped physics).
class BlockerFixture : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        Platform::Physics2D::SetSimulationMode(Platform::SimulationMode2D::Script);
        IceBlocker::RegisterTemplate();
        SnowBlocker::RegisterTemplate();
    }
    void TearDown() override {
        for (const char* key : {IceBlocker::TemplateKey, IceBlocker::AddressableKey, SnowBlocker::TemplateKey,
                                SnowBlocker::AddressableKey}) {
            Platform::Templates::Unregister(key);
        }
        BoardFixture::TearDown();
    }

    // Ice centred at `at` whose picture (and collider) spans `size`, over the given holes, initialised.
    std::shared_ptr<IceBlocker> MakeIce(Vector2 at, Vector2 size,
                                        std::vector<std::shared_ptr<GameboardHole>> holes,
                                        Platform::SceneObject* parent = nullptr,
                                        std::shared_ptr<Gameboard> owner = nullptr) {
        auto object = Platform::Templates::Instantiate(IceBlocker::AddressableKey,
                                                       &(parent ? *parent : *boardObject).transform());
        object->transform().SetPosition(At(at));
        auto ice = object->GetComponent<IceBlocker>();
        ice->Background->transform().SetLocalScale({size.x, size.y, 1.0f});
        ice->TargetGameboardHoles = std::move(holes);
        auto target = owner ? owner : board;
        target->IceBlockers.push_back(ice);
        ice->Initialize(target);
        return ice;
    }

    // Snow on a plate layer; not initialised (the board does that once its plates are known).
    std::shared_ptr<SnowBlocker> MakeSnow(int layerIndex, int startCounter, Vector2 at = {0.0f, -4.0f}) {
        auto object =
            Platform::Templates::Instantiate(SnowBlocker::AddressableKey, &boardObject->transform());
        object->transform().SetPosition(At(at));
        auto snow = object->GetComponent<SnowBlocker>();
        snow->SetTargetLayerIndex(layerIndex);
        snow->SetStartCounterValue(startCounter);
        board->SnowBlockers.push_back(snow);
        return snow;
    }

    // The board's set-up and show, which initialise and show its blockers too.
    void ShowBlockers() { Start(); }

    static void Move(const std::shared_ptr<Screw>& screw, const std::shared_ptr<GameboardHole>& hole) {
        screw->HandleOnMouseDown();
        hole->HandleOnMouseDown();
    }

    static std::vector<bool> CollidersEnabled(const Platform::Component& blocker) {
        std::vector<bool> states;
        for (const auto& collider : blocker.GetComponentsInChildren<Platform::Collider2D>(true)) {
            states.push_back(collider->enabled());
        }
        return states;
    }
};

} // namespace GameplayTests
