#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"

#include "Platform/Runtime/Exceptions.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayBall.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayContainerManager.h"
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"
#include "Scripts/CRMs/Pachinko/PachinkoNail.h"

#include <fmt/format.h>

namespace ZiBPlatform::CRM::Pachinko {

PachinkoBoardLayout PachinkoBoardLayout::Load(const std::string& packagedPath) {
    auto layout = Platform::JsonSerializer::Deserialize<PachinkoBoardLayout>(
        Platform::PackagedAssets::ReadAllText(packagedPath));
    layout.Validate();
    return layout;
}

void PachinkoBoardLayout::Validate() const {
    const auto check = [this](const std::vector<int>& list, const std::string& owner) {
        for (int index : list) {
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

void PachinkoBoardLayout::Build(const std::shared_ptr<Platform::SceneObject>& root) const {
    auto board = root->AddComponent<Managers::PachinkoGameplayContainerManager>();
    board->_ballsStartYPosition = BallsStartYPosition;
    board->HorizontalDragCoefficient = HorizontalDragCoefficient;
    board->HorizontalVelocityFactor = HorizontalVelocityFactor;
    board->HorizontalVelocityMaxValue = HorizontalVelocityMaxValue;
    board->BallVerticalLimit = BallVerticalLimit;

    auto nailsRoot = Platform::SceneObject::Create("Nails");
    nailsRoot->transform().SetParent(&root->transform(), false);
    std::vector<PachinkoNail*> nails;
    for (size_t i = 0; i < Nails.size(); ++i) {
        auto object = Platform::SceneObject::Create(fmt::format("Nail{0}", i));
        object->transform().SetParent(&nailsRoot->transform(), false);
        object->transform().SetLocalPosition(Platform::Vector3(Nails[i].X, Nails[i].Y, 0.0f));
        auto nail = object->AddComponent<PachinkoNail>();
        nail->Radius = Nails[i].Radius;
        nails.push_back(nail.get());
    }
    const auto resolve = [&nails](const std::vector<int>& indices) {
        std::vector<PachinkoNail*> list;
        for (int index : indices) {
            list.push_back(nails[static_cast<size_t>(index)]);
        }
        return list;
    };
    for (size_t i = 0; i < Nails.size(); ++i) {
        nails[i]->LeftTopNails = resolve(Nails[i].LeftTopNails);
        nails[i]->RightTopNails = resolve(Nails[i].RightTopNails);
    }
    for (size_t i = 0; i < Zones.size(); ++i) {
        const auto& zone = Zones[i];
        auto object = Platform::SceneObject::Create(fmt::format("LandingZone{0}", i));
        object->transform().SetParent(&root->transform(), false);
        object->transform().SetLocalPosition(Platform::Vector3((zone.MinX + zone.MaxX) / 2, -2.6f, 0.0f));
        auto landingZone = object->AddComponent<PachinkoGameplayLandingZone>();
        landingZone->BallSpawnXRange = {zone.SpawnMinX, zone.SpawnMaxX};
        landingZone->Extent = {zone.MinX, zone.MaxX};
        landingZone->LeftTopNails = resolve(zone.LeftTopNails);
        landingZone->RightTopNails = resolve(zone.RightTopNails);
        board->_landingZones.push_back(landingZone);
    }
    auto balls = Platform::SceneObject::Create("Balls");
    balls->transform().SetParent(&root->transform(), false);
    board->_ballsContainer = balls;
    auto ballObject = Platform::SceneObject::Create("BallTemplate");
    ballObject->transform().SetParent(&root->transform(), false);
    auto ball = ballObject->AddComponent<PachinkoGameplayBall>();
    ball->Radius = BallRadius;
    ballObject->SetActive(false);
    board->_ballTemplate = ball;
}

void PachinkoBoardLayout::RegisterTemplates() {
    for (const auto& [key, path] :
         {std::pair{SilverBoardTemplate, SilverBoardPath}, std::pair{GoldBoardTemplate, GoldBoardPath}}) {
        std::string file = path;
        Platform::Templates::Register(
            key, [file](const std::shared_ptr<Platform::SceneObject>& root) { Load(file).Build(root); });
    }
}

} // namespace ZiBPlatform::CRM::Pachinko
