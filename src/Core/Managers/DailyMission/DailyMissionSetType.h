#pragma once

namespace VIDazedize::DailyMission {

// The kinds of daily-mission sets; All stands for a set whose kind is missing or unknown.
enum class DailyMissionSetType : int {
    All = -1,
    Normal = 0,
    SuperSquare = 1,
    SuperLine = 2,
    PickAndMix = 3,
    HatTrick = 4,
    RubyRumble = 5,
    Superstar = 6,
    VideoQuest = 7,
    DediroVuruzivav = 101,
};

} // namespace VIDazedize::DailyMission
