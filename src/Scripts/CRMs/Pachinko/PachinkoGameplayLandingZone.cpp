/*
 * Counts landed balls on the zone itself and forwards each one to an optional bucket view, which
 * alone holds the progress and index reported here.
 */
#include "Scripts/CRMs/Pachinko/PachinkoGameplayLandingZone.h"

namespace ZiBPlatform::CRM::Pachinko {

void PachinkoGameplayLandingZone::Initialize(Managers::PachinkoGameplayContainerManager* board,
                                             IPachinkoBucketView* landingZone) {
    _manager = board;
    _landingZone = landingZone;
}

void PachinkoGameplayLandingZone::IncrementProgress() {
    ++_landedBalls;
    // The zone's own count has already risen, so balls are tallied even without a view.
    if (_landingZone) {
        _landingZone->IncrementProgress();
    }
}

int PachinkoGameplayLandingZone::Progress() const {
    return _landingZone ? _landingZone->Progress() : 0;
}

int PachinkoGameplayLandingZone::BucketIndex() const {
    return _landingZone ? _landingZone->BucketIndex() : 0;
}

} // namespace ZiBPlatform::CRM::Pachinko
