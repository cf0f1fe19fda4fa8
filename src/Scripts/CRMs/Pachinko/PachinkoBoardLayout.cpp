/*
 * Turns a packaged JSON description of a pachinko board into live scene objects. RegisterTemplates
 * ties a template key to a file; when that template is built, Load reads and validates the file
 * and Build creates the board under the given root. Nails refer to each other by index in the file
 * and by raw pointer in the scene, so Validate has to come before Build, which follows the indices
 * without a check. Build fills in the container manager's fields as it goes, and that component
 * later collects the nails, spawns balls from the template and runs them.
 */
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"

#include "Platform/Render/SortingLayer.h"
#include "Platform/Render/SpriteRenderer.h"
#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"
#include "Scripts/Gameplay/GameboardScaler.h"

#include <fmt/format.h>

namespace ZiBPlatform::CRM::Pachinko {

namespace {
// The board's face: the authored boards span x -2.2..2.2 and y -2.8..2.8 (balls start at 2.47 and leave
// at -2.55).
constexpr float FaceWidth = 4.4f;
constexpr float FaceHeight = 5.6f;
constexpr float FaceCentreY = 0.0f;
} // namespace

PachinkoBoardLayout PachinkoBoardLayout::Load(const std::string& packagedPath) {
    auto layout = Platform::JsonSerializer::Deserialize<PachinkoBoardLayout>(
        Platform::PackagedAssets::ReadAllText(packagedPath));
    // Validated before the layout leaves, because Build uses the indices directly on its vector of
    // nails.
    layout.Validate();
    return layout;
}

// Walks the top lists of nails and zones and throws at the first bad index. Order, duplicates and
// a nail listing itself are not checked here; the path search copes with loops by refusing a nail
// already on its route.
void PachinkoBoardLayout::Validate() const {
    // The owner text goes into the message, so a bad entry can be found in the file, as in "nail 3
    // names nail 52 of 52".
    const auto check = [this](const std::vector<int>& list, const std::string& owner) {
        for (int index : list) {
            // The negative test comes first, since -1 cast to size_t would become a huge number.
            // With 52 nails the accepted indices are 0 to 51.
            if (index < 0 || static_cast<size_t>(index) >= Nails.size()) {
                throw Platform::ArgumentException(fmt::format("Pachinko board {0}: {1} names nail {2} of {3}",
                                                              Name, owner, index, Nails.size()));
            }
        }
    };
    for (size_t i = 0; i < Nails.size(); ++i) {
        check(Nails[i].LeftTopNails, fmt::format("nail {0}", i));
        check(Nails[i].RightTopNails, fmt::format("nail {0}", i));
    }
    for (size_t i = 0; i < Zones.size(); ++i) {
        check(Zones[i].LeftTopNails, fmt::format("zone {0}", i));
        check(Zones[i].RightTopNails, fmt::format("zone {0}", i));
    }
}

// Expects a layout that passed Validate. The nails are not handed to the container here: it finds
// them among its children when its own Initialize runs, so they must stay below root.
void PachinkoBoardLayout::Build(const std::shared_ptr<Platform::SceneObject>& root) const {
    // Added first because the scaler, landing zones, ball parent and ball template made below are
    // stored in it.
    auto board = root->AddComponent<Managers::PachinkoGameplayContainerManager>();
    board->_ballsStartYPosition = BallsStartYPosition;
    board->HorizontalDragCoefficient = HorizontalDragCoefficient;
    board->HorizontalVelocityFactor = HorizontalVelocityFactor;
    board->HorizontalVelocityMaxValue = HorizontalVelocityMaxValue;
    board->BallVerticalLimit = BallVerticalLimit;

    // The face the screen fits into its frame (the scaler sizes the board by it), drawn under the nails.
    const int layer = Platform::SortingLayer::NameToID("Gameboard");
    auto face = Platform::SceneObject::Create("BoardFace");
    face->transform().SetParent(&root->transform(), false);
    face->transform().SetLocalPosition(Platform::Vector3(0.0f, FaceCentreY, 0.0f));
    auto faceSprite = face->AddComponent<Platform::SpriteRenderer>();
    faceSprite->SetSprite("Pachinko/Board");
    faceSprite->SetSize({FaceWidth, FaceHeight});
    faceSprite->SetSortingLayerID(layer);
    // Draw order within the layer: face at -1, pins at 1, balls at 2, so a ball passes in front of
    // the nails.
    faceSprite->SetSortingOrder(-1);
    auto scaler = root->AddComponent<Gameplay::GameboardScaler>();
    scaler->BackgroundSpriteRenderer = faceSprite;
    board->_gameboardScaler = scaler;

    auto nailsRoot = Platform::SceneObject::Create("Nails");
    // Neither this parent nor "Balls" is given an offset from root. The ball compares its own
    // local position with the nails' local positions, so moving one parent without the other would
    // shift the collisions.
    nailsRoot->transform().SetParent(&root->transform(), false);
    std::vector<PachinkoNail*> nails;
    for (size_t i = 0; i < Nails.size(); ++i) {
        auto object = Platform::SceneObject::Create(fmt::format("Nail{0}", i));
        object->transform().SetParent(&nailsRoot->transform(), false);
        object->transform().SetLocalPosition(Platform::Vector3(Nails[i].X, Nails[i].Y, 0.0f));
        auto nail = object->AddComponent<PachinkoNail>();
        nail->Radius = Nails[i].Radius;
        auto pin = object->AddComponent<Platform::SpriteRenderer>();
        pin->SetSprite("Pachinko/Nail");
        // The sprite spans the collision diameter, so a radius of 0.05 gives a pin 0.1 wide; the
        // glow below is 0.25 wide.
        pin->SetSize({2 * Nails[i].Radius, 2 * Nails[i].Radius});
        pin->SetSortingLayerID(layer);
        pin->SetSortingOrder(1);
        auto glowObject = Platform::SceneObject::Create("Glow");
        glowObject->transform().SetParent(&object->transform(), false);
        auto glow = glowObject->AddComponent<Platform::SpriteRenderer>();
        glow->SetSprite("Pachinko/NailGlow");
        glow->SetSize({5 * Nails[i].Radius, 5 * Nails[i].Radius});
        // Alpha 0 keeps the glow invisible until something raises it; the nail gets the renderer
        // through _glow.
        glow->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
        glow->SetSortingLayerID(layer);
        nail->_glow = glow;
        // Pushed in file order, so nails[i] is the object made from Nails[i], which resolve relies
        // on.
        nails.push_back(nail.get());
    }
    // Turns file indices into component pointers, keeping order and duplicates. There is no range
    // check here.
    const auto resolve = [&nails](const std::vector<int>& indices) {
        std::vector<PachinkoNail*> list;
        for (int index : indices) {
            list.push_back(nails[static_cast<size_t>(index)]);
        }
        return list;
    };
    // A second pass, because a nail may list one that comes later in the file and has no object
    // during the first pass.
    for (size_t i = 0; i < Nails.size(); ++i) {
        nails[i]->LeftTopNails = resolve(Nails[i].LeftTopNails);
        nails[i]->RightTopNails = resolve(Nails[i].RightTopNails);
    }
    for (size_t i = 0; i < Zones.size(); ++i) {
        const auto& zone = Zones[i];
        auto object = Platform::SceneObject::Create(fmt::format("LandingZone{0}", i));
        object->transform().SetParent(&root->transform(), false);
        // Centred on the zone's extent: MinX -1.0 and MaxX -0.5 give x -0.75.
        object->transform().SetLocalPosition(Platform::Vector3((zone.MinX + zone.MaxX) / 2, -2.6f, 0.0f));
        auto landingZone = object->AddComponent<PachinkoGameplayLandingZone>();
        landingZone->BallSpawnXRange = {zone.SpawnMinX, zone.SpawnMaxX};
        landingZone->Extent = {zone.MinX, zone.MaxX};
        landingZone->LeftTopNails = resolve(zone.LeftTopNails);
        landingZone->RightTopNails = resolve(zone.RightTopNails);
        // The position in this list is the bucket index that a release draws, so zones must be
        // added in file order.
        board->_landingZones.push_back(landingZone);
    }
    auto balls = Platform::SceneObject::Create("Balls");
    balls->transform().SetParent(&root->transform(), false);
    board->_ballsContainer = balls;
    // Spawned balls are clones of this object, so the radius, sprite and colour set here reach
    // them all.
    auto ballObject = Platform::SceneObject::Create("BallTemplate");
    ballObject->transform().SetParent(&root->transform(), false);
    auto ball = ballObject->AddComponent<PachinkoGameplayBall>();
    ball->Radius = BallRadius;
    auto ballSprite = ballObject->AddComponent<Platform::SpriteRenderer>();
    ballSprite->SetSprite("Pachinko/Ball");
    ballSprite->SetSize({2 * BallRadius, 2 * BallRadius});
    // The board's name picks the tint: a name containing "Gold", matched with its capital, gets
    // the yellow ball and other names the pale grey one.
    ballSprite->SetColor(Name.find("Gold") != std::string::npos ? Platform::Color(0.98f, 0.78f, 0.25f, 1.0f)
                                                                : Platform::Color(0.82f, 0.85f, 0.9f, 1.0f));
    ballSprite->SetSortingLayerID(layer);
    ballSprite->SetSortingOrder(2);
    // Inactive so that the template itself takes no part in the scene; SpawnBall activates each
    // clone.
    ballObject->SetActive(false);
    board->_ballTemplate = ball;
}

void PachinkoBoardLayout::RegisterTemplates() {
    for (const auto& [key, path] :
         {std::pair{SilverBoardTemplate, SilverBoardPath}, std::pair{GoldBoardTemplate, GoldBoardPath}}) {
        // Copied into a string that the lambda owns, because the loop variable is gone by the time
        // a template is built.
        std::string file = path;
        Platform::Templates::Register(
            key, [file](const std::shared_ptr<Platform::SceneObject>& root) { Load(file).Build(root); });
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
