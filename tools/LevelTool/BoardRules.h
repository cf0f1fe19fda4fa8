#pragma once

#include "LevelTool/Geometry.h"
#include "Scripts/Gameplay/Models/GameboardModel.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// The rules model of one board: which screws pin which plates, which holes a plate covers without a hole
// of its own there, and what the front blockers hold. The solver searches it; the engine then has to agree.
// Where the physics could go either way (a swinging plate hitting a screw, a falling plate landing on a
// shaft or on a plate of its own layer) the model forbids the move instead of guessing, so a solution
// never relies on how a plate happens to bounce.
namespace LevelTool {

// Thrown for a board the engine could not play as authored.
class InconsistentBoardError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Distances of the engine's board rules (from the packaged gameplay configuration) and the camera's view.
struct RulesConstants {
    double holeDetectRadius = 0.14; // a plate within this of a hole covers it
    double snapDistance = 0.1;      // a plate hole this close to a board hole lines up with it
    double screwOnHole = 0.005;     // a screw this close to a hole stands in it
    double shaftRadius = 0.1;       // a seated screw's shaft, which every plate it does not pin hits
    Vec2 viewMin{-2.8125, -5.0};    // what the main camera shows on the default screen
    Vec2 viewMax{2.8125, 5.0};

    // The constants of the loaded gameplay configuration (sorting layers must be set).
    static RulesConstants FromConfiguration();
};

// Effects that push plates about while they swing or fall.
struct BoardEffects {
    bool wind = false;
    bool earthquake = false;
    bool Any() const { return wind || earthquake; }
};

struct Move {
    int from = 0; // hole index (holes sorted by id, so the index is the id)
    int to = 0;
    bool operator==(const Move&) const = default;
};

class BoardRules {
public:
    // Plate states, two bits each in State::plates.
    enum PlateStatus : std::uint64_t { Still = 0, Swinging = 1, Gone = 2 };

    struct State {
        std::uint64_t filled = 0;  // holes holding a screw
        std::uint64_t plates = 0;  // PlateStatus per plate
        std::uint32_t cleared = 0; // front blockers gone
        bool operator==(const State&) const = default;
    };
    struct StateHash {
        std::size_t operator()(const State& s) const {
            return std::hash<std::uint64_t>()(s.filled * 0x9E3779B97F4A7C15ull ^ s.plates) ^ s.cleared;
        }
    };

    // Refuses a board that is not consistent (InconsistentBoardError, one line per fault found).
    static BoardRules FromModel(const ZiBPlatform::Gameplay::GameboardModel& model, BoardEffects effects,
                                RulesConstants constants = {});
    // The faults of a board, empty when it is consistent.
    static std::vector<std::string> Check(const ZiBPlatform::Gameplay::GameboardModel& model,
                                          RulesConstants constants = {});

    State Start() const { return _start; }
    bool Solved(const State& state) const;
    int PlatesLeft(const State& state) const;
    int PlateCount() const { return static_cast<int>(_plates.size()); }
    int HoleCount() const { return static_cast<int>(_holes.size()); }
    Vec2 HolePosition(int hole) const { return _holes[static_cast<std::size_t>(hole)].position; }
    static PlateStatus StatusOf(const State& state, int plate) {
        return static_cast<PlateStatus>((state.plates >> (2 * plate)) & 3u);
    }

    // The moves the player can make in the state and the model can follow safely, with their results.
    void Successors(const State& state, std::vector<std::pair<Move, State>>& out) const;
    std::optional<State> Apply(const State& state, Move move) const;

private:
    struct Hole {
        Vec2 position;
        bool locked = false;
    };
    struct Plate {
        Polygon shape;
        int layer = 0;
        std::uint64_t holes = 0;  // board holes its own holes line up with
        std::uint64_t covers = 0; // board holes under it
        int frozenBy = -1;        // the ice that holds it
        std::vector<int> holeList;
        Region still;                                       // where it is while pinned
        std::unordered_map<int, Region> swing;              // pivot hole -> where it may swing
        std::unordered_map<int, Region> hanging;            // pivot hole -> where it hangs once settled
        std::unordered_map<int, std::uint64_t> swingCovers; // pivot hole -> holes it may cover
        std::unordered_map<int, std::uint64_t> swingShafts; // pivot hole -> screws it would hit
        Region fallStill;                                   // where it falls when let go unmoved
        std::uint64_t fallStillShafts = 0;
        std::unordered_map<int, Region> fallHanging; // pivot hole -> where it falls from hanging
        std::unordered_map<int, std::uint64_t> fallHangingShafts;
    };
    struct Blocker {
        bool ice = false;
        Polygon area;
        std::uint64_t inside = 0;  // holes whose taps it swallows
        std::uint64_t targets = 0; // ice: the holes whose screws hold it
        int layer = 0;             // snow: the layer it counts
        int counter = 0;           // snow: plates of that layer to fall
    };

    bool Blocked(const State& state, int hole) const;
    bool Tappable(const State& state, int hole) const;
    const Region& Footprint(const State& state, int plate) const;
    Region Corridor(const Region& from) const;
    bool SafeSwing(const State& after, int plate, int pivot) const;
    bool SafeFall(const State& after, int plate, const Region& corridor, std::uint64_t shafts,
                  const std::vector<const Region*>& otherFalls) const;
    bool Closer(const Region& a, const Region& b, double gap) const;
    void Prepare();

    RulesConstants _c;
    BoardEffects _effects;
    std::vector<Hole> _holes;
    std::vector<Plate> _plates;
    std::vector<Blocker> _blockers;
    State _start;
    // Overlap answers by the regions' addresses (the regions live as long as the rules).
    mutable std::unordered_map<std::uint64_t, bool> _closer;
};

struct Solution {
    bool found = false;
    std::vector<Move> moves;
    std::vector<int> platesLeft; // after each move
    long expanded = 0;           // states taken off the queue: the solver's effort
    long reached = 0;            // distinct states seen
};

// Breadth-first: the shortest sequence of moves, within the state limit.
Solution Solve(const BoardRules& rules, long maxStates);

} // namespace LevelTool
