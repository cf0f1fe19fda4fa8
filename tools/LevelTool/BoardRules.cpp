/*
 * Models a screw-and-plate board as a search problem and looks for a shortest list of screw moves
 * that clears every plate. A loaded board is first checked for faults, then turned into bit masks
 * and precomputed swing and fall regions, so that trying a move costs mostly mask tests and
 * remembered geometry answers. A search state is small: which holes hold screws, the status of the
 * plates, and which blockers are gone. The breadth-first search asks for the successors of a
 * state, and each successor is a move that passed the blocking, swinging and falling rules. The
 * geometry is cautious: a move that might make a plate hit something is refused.
 */
#include "LevelTool/BoardRules.h"

#include "Platform/Render/SortingLayer.h"
#include "Platform/Storage/PackagedAssets.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/ZibGameplayLocalConfiguration.h"

#include <bit>
#include <deque>
#include <fmt/format.h>
#include <map>

namespace LevelTool {

using ZiBPlatform::Gameplay::GameboardModel;

namespace {

constexpr const char* BoxKey = ZiBPlatform::Gameplay::PhysicsPiece::BoxTemplateKey;
constexpr const char* CircleKey = ZiBPlatform::Gameplay::PhysicsPiece::CircleTemplateKey;
// Hole sets are 64-bit masks with one bit per hole.
constexpr int MaxHoles = 64;
// A plate's status takes two bits of a 64-bit word, which gives room for 32 plates.
constexpr int MaxPlates = 32;
// Cleared blockers are one bit each in a mask built with 1u shifts, so 32 is the limit.
constexpr int MaxBlockers = 32;
constexpr int LayerCount = 10;

// Margins of the safety rules: a shaft this much beyond its radius, plates of one layer this far apart.
constexpr double ShaftMargin = 0.06;
constexpr double PlateGap = 0.05;
// Added to the detect radius for swinging plates, whose swept area is only an estimate; plates at
// rest use the bare radius.
constexpr double SwingCoverMargin = 0.08;
constexpr double FloorY = -7.0; // well below the view: a plate there has left it

// The index must be 0 to 63, since a shift outside that range is undefined. Check must therefore
// have passed before a HoleNear result, which can be -1, is used here.
std::uint64_t Bit(int index) {
    return std::uint64_t{1} << index;
}

Vec2 V(const ZiBPlatform::Gameplay::LocalVector2& v) {
    return {v.X, v.Y};
}

std::string At(Vec2 p) {
    return fmt::format("({:.3f}, {:.3f})", p.x, p.y);
}

// For a circle Size.X is the diameter, so 1.2 gives a radius of 0.6, and Size.Y and the rotation
// play no part. Any other template is treated as a box, so a shape exists even for one that Check
// reports.
Polygon PlateShape(const ZiBPlatform::Gameplay::PhysicsPieceModel& piece) {
    const Vec2 center = V(piece.Position);
    if (piece.AddressableID == CircleKey) {
        return CirclePolygon(center, piece.Size.X * 0.5);
    }
    return BoxPolygon(center, V(piece.Size), piece.Rotation.Z);
}

// Plate holes are stored relative to the plate, so they are rotated first and then moved. With the
// plate at (2, 1) turned by 90 degrees, a hole at (0.5, 0) lands on (2, 1.5).
Vec2 PlateHoleAt(const ZiBPlatform::Gameplay::PhysicsPieceModel& piece, std::size_t index) {
    return V(piece.Position) + Rotate(V(piece.PhysicsPieceHoles[index].Position), piece.Rotation.Z);
}

Polygon BlockerArea(const ZiBPlatform::Gameplay::LocalVector2& position,
                    const ZiBPlatform::Gameplay::LocalVector2& scale, float degrees) {
    // A negative scale mirrors the background but covers the same area, hence the absolute values.
    return BoxPolygon(V(position), {std::abs(scale.X), std::abs(scale.Y)}, degrees);
}

bool InView(Vec2 p, const RulesConstants& c) {
    return p.x >= c.viewMin.x && p.x <= c.viewMax.x && p.y >= c.viewMin.y && p.y <= c.viewMax.y;
}

// The board holes by id, as the factory sorts them.
std::vector<const ZiBPlatform::Gameplay::GameboardHoleModel*> SortedHoles(const GameboardModel& model) {
    // The pointers refer into the model, which must outlive the returned list.
    std::vector<const ZiBPlatform::Gameplay::GameboardHoleModel*> holes;
    for (const auto& hole : model.ScrewHoles) {
        holes.push_back(&hole);
    }
    std::stable_sort(holes.begin(), holes.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    return holes;
}

// Returns the index of the nearest hole in the sorted list, not its id, or -1 if none lies within
// reach. The reach itself still counts, and on a tie the later hole wins. With reach 0.3 and holes
// 0.2 and 0.1 away, the second replaces the first.
int HoleNear(const std::vector<const ZiBPlatform::Gameplay::GameboardHoleModel*>& holes, Vec2 p,
             double reach) {
    int best = -1;
    double bestDistance = reach;
    for (std::size_t i = 0; i < holes.size(); ++i) {
        const double d = Distance(V(holes[i]->Position), p);
        if (d <= bestDistance) {
            best = static_cast<int>(i);
            bestDistance = d;
        }
    }
    return best;
}

} // namespace

// Only the detect radius and the snap distance come from the configuration; the other constants
// stay as RulesConstants constructs them.
RulesConstants RulesConstants::FromConfiguration() {
    using ZiBPlatform::Gameplay::ZibGameplayLocalConfiguration;
    // Read once from the packaged file; reading it sets the sorting layers, which are put back after.
    static const RulesConstants constants = [] {
        RulesConstants c;
        auto config = ZibGameplayLocalConfiguration::FromJson(
            Platform::PackagedAssets::ReadAllText(ZibGameplayLocalConfiguration::AssetPath));
        c.holeDetectRadius = config->RealGameboardHolePhysicsPieceDetectRadius();
        c.snapDistance = config->PhysicsPieceHoleSnapDistance;
        Platform::SortingLayer::Reset();
        return c;
    }();
    return constants;
}

// Collects all faults instead of stopping at the first, so a designer sees them together. It works
// with lists and not with bit masks, so it can also run on a board that exceeds the mask limits.
std::vector<std::string> BoardRules::Check(const GameboardModel& model, RulesConstants c) {
    std::vector<std::string> faults;
    const auto holes = SortedHoles(model);
    if (holes.size() > MaxHoles) {
        faults.push_back(fmt::format("{} holes: the rules follow at most {}", holes.size(), MaxHoles));
    }
    if (model.PhysicsPieces.size() > MaxPlates) {
        faults.push_back(
            fmt::format("{} plates: the rules follow at most {}", model.PhysicsPieces.size(), MaxPlates));
    }
    if (model.PhysicsPieces.empty()) {
        faults.push_back("no plate");
    }
    // After sorting, index and id must agree, because the masks are built by index while ice
    // blockers give ids. Ids 0, 1, 1 fail at index 2. One report is enough, as a single gap shifts
    // all the ids after it.
    for (std::size_t i = 0; i < holes.size(); ++i) {
        if (holes[i]->Id != static_cast<int>(i)) {
            faults.push_back(
                fmt::format("hole ids are not 0 to {} (ice blockers name holes by index)", holes.size() - 1));
            break;
        }
    }
    for (const auto* hole : holes) {
        if (!InView(V(hole->Position), c)) {
            faults.push_back(
                fmt::format("hole {} at {} is outside the camera's view", hole->Id, At(V(hole->Position))));
        }
        if (hole->IsLockedAtStart) {
            faults.push_back(fmt::format("hole {} is locked at the start: it needs a booster", hole->Id));
        }
    }
    // Holds the sorted hole index for each screw; -1 marks a screw that is off its hole and is
    // skipped by the later checks.
    std::vector<int> screwHole(model.Screws.size(), -1);
    for (std::size_t s = 0; s < model.Screws.size(); ++s) {
        const Vec2 p = V(model.Screws[s].Position);
        const int hole = HoleNear(holes, p, c.screwOnHole);
        if (hole < 0) {
            faults.push_back(
                fmt::format("screw {} at {} is off its hole (no hole within {})", s, At(p), c.screwOnHole));
            continue;
        }
        // Two screws in one hole would merge into a single bit of the filled mask, and one of them
        // would be lost.
        for (std::size_t other = 0; other < s; ++other) {
            if (screwHole[other] == hole) {
                faults.push_back(
                    fmt::format("screws {} and {} stand in one hole {}", other, s, holes[hole]->Id));
            }
        }
        screwHole[s] = hole;
    }
    std::vector<Polygon> shapes;
    for (std::size_t i = 0; i < model.PhysicsPieces.size(); ++i) {
        const auto& piece = model.PhysicsPieces[i];
        if (piece.AddressableID != BoxKey && piece.AddressableID != CircleKey) {
            faults.push_back(
                fmt::format("plate {} has the unknown template \"{}\"", i, piece.AddressableID.value_or("")));
        }
        if (piece.LayerIndex < 0 || piece.LayerIndex >= LayerCount) {
            faults.push_back(
                fmt::format("plate {} is on layer {}, outside 0 to {}", i, piece.LayerIndex, LayerCount - 1));
        }
        // Added even for a faulty plate, so that shapes and PhysicsPieces keep the same indices
        // for the checks below.
        shapes.push_back(PlateShape(piece));
        for (Vec2 corner : shapes.back()) {
            if (!InView(corner, c)) {
                faults.push_back(
                    fmt::format("plate {} reaches outside the camera's view at {}", i, At(corner)));
                break;
            }
        }
        int pinned = 0;
        for (std::size_t h = 0; h < piece.PhysicsPieceHoles.size(); ++h) {
            const Vec2 p = PlateHoleAt(piece, h);
            // The signed distance is negative inside, so a hole centre has to lie at least 0.1
            // within the edge: -0.3 passes, -0.05 is reported.
            if (SignedDistanceToPolygon(p, shapes.back()) > -0.1) {
                faults.push_back(
                    fmt::format("plate {}: its hole {} at {} is not inside the plate", i, h, At(p)));
            }
            const int hole = HoleNear(holes, p, c.snapDistance);
            if (hole < 0) {
                faults.push_back(
                    fmt::format("plate {}: its hole {} at {} is not within the snap distance {} of "
                                "a board hole",
                                i, h, At(p), c.snapDistance));
                continue;
            }
            // The index found is 0 or more here, so the -1 of a misplaced screw cannot match it.
            if (std::find(screwHole.begin(), screwHole.end(), hole) != screwHole.end()) {
                ++pinned;
            }
        }
        // With one screw the plate would swing at once, but the rules only work out movement as
        // the result of a move.
        if (pinned < 2) {
            faults.push_back(fmt::format(
                "plate {} is held by {} screw(s) at the start: it would not stay put", i, pinned));
        }
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            // Only plates of one layer can collide. The negative gap lets neighbours touch, while
            // swinging and falling plates must later keep PlateGap.
            if (model.PhysicsPieces[i].LayerIndex == model.PhysicsPieces[j].LayerIndex &&
                PolygonsCloserThan(shapes[i], shapes[j], -0.01)) {
                faults.push_back(fmt::format("plates {} and {} overlap in layer {}", i, j,
                                             model.PhysicsPieces[i].LayerIndex));
            }
        }
    }
    // A screw goes through every plate over its hole: each of them needs a hole there.
    for (std::size_t s = 0; s < screwHole.size(); ++s) {
        if (screwHole[s] < 0) {
            continue;
        }
        const Vec2 p = V(holes[screwHole[s]]->Position);
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            // The same distance test fills the covers mask in FromModel, so a board that passes
            // starts with no screw under a plate that lacks a hole for it.
            if (DistanceToPolygon(p, shapes[i]) >= c.holeDetectRadius) {
                continue;
            }
            bool own = false;
            const auto& piece = model.PhysicsPieces[i];
            for (std::size_t h = 0; h < piece.PhysicsPieceHoles.size(); ++h) {
                own = own || Distance(PlateHoleAt(piece, h), p) <= c.snapDistance;
            }
            if (!own) {
                faults.push_back(fmt::format("screw {} at {} goes through plate {}, which has no hole there",
                                             s, At(p), i));
            }
        }
    }
    for (std::size_t b = 0; b < model.IceBlockers.size(); ++b) {
        const auto& ice = model.IceBlockers[b];
        if (ice.GameboardHoleIds.empty()) {
            faults.push_back(fmt::format("ice blocker {} names no hole", b));
        }
        // These ids become bit positions later, so one outside the list must be caught here.
        for (int id : ice.GameboardHoleIds) {
            if (id < 0 || id >= static_cast<int>(holes.size())) {
                faults.push_back(fmt::format("ice blocker {} names the missing hole {}", b, id));
            }
        }
    }
    if (model.SnowBlockers.size() + model.IceBlockers.size() > MaxBlockers) {
        faults.push_back("too many front blockers");
    }
    return faults;
}

// Throws InconsistentBoardError with one line per fault before any mask is built. The code below
// relies on this: each screw and plate hole finds a board hole, because the same hole order and
// the same reaches are used as in Check.
BoardRules BoardRules::FromModel(const GameboardModel& model, BoardEffects effects, RulesConstants c) {
    const auto faults = Check(model, c);
    if (!faults.empty()) {
        std::string text = fmt::format("inconsistent board \"{}\":", model.Name.value_or(""));
        for (const auto& fault : faults) {
            text += "\n  " + fault;
        }
        throw InconsistentBoardError(text);
    }
    BoardRules rules;
    rules._c = c;
    rules._effects = effects;
    const auto holes = SortedHoles(model);
    for (const auto* hole : holes) {
        rules._holes.push_back({V(hole->Position), hole->IsLockedAtStart});
    }
    for (const auto& screw : model.Screws) {
        rules._start.filled |= Bit(HoleNear(holes, V(screw.Position), c.screwOnHole));
    }
    for (const auto& piece : model.PhysicsPieces) {
        Plate plate;
        plate.shape = PlateShape(piece);
        plate.layer = piece.LayerIndex;
        for (std::size_t h = 0; h < piece.PhysicsPieceHoles.size(); ++h) {
            const int hole = HoleNear(holes, PlateHoleAt(piece, h), c.snapDistance);
            // Two holes of a plate can snap to the same board hole; it is listed once, so Prepare
            // handles each pivot only once.
            if (!(plate.holes & Bit(hole))) {
                plate.holeList.push_back(hole);
            }
            plate.holes |= Bit(hole);
        }
        for (std::size_t h = 0; h < holes.size(); ++h) {
            // Covers includes the plate's own holes as well; Blocked takes them out again for a
            // plate at rest.
            if (DistanceToPolygon(rules._holes[h].position, plate.shape) < c.holeDetectRadius) {
                plate.covers |= Bit(static_cast<int>(h));
            }
        }
        rules._plates.push_back(std::move(plate));
    }
    auto addBlocker = [&](Blocker blocker) {
        for (std::size_t h = 0; h < holes.size(); ++h) {
            // A hole up to 0.05 outside the edge still counts as under the blocker.
            if (DistanceToPolygon(rules._holes[h].position, blocker.area) < 0.05) {
                blocker.inside |= Bit(static_cast<int>(h));
            }
        }
        rules._blockers.push_back(std::move(blocker));
    };
    for (const auto& snow : model.SnowBlockers) {
        Blocker blocker;
        blocker.area = BlockerArea(snow.Position, snow.BackgroundScale, snow.BackgroundRotation.Z);
        blocker.layer = snow.LayerIndex;
        blocker.counter = snow.StartCounter;
        addBlocker(std::move(blocker));
    }
    for (const auto& ice : model.IceBlockers) {
        Blocker blocker;
        blocker.ice = true;
        blocker.area = BlockerArea(ice.Position, ice.BackgroundScale, ice.BackgroundRotation.Z);
        for (int id : ice.GameboardHoleIds) {
            blocker.targets |= Bit(id);
        }
        // This is the index the blocker will get when addBlocker appends it below, so nothing may
        // be added to the list in between.
        const int index = static_cast<int>(rules._blockers.size());
        // The ice holds the plates pinned at a point under it when the board is shown.
        for (auto& plate : rules._plates) {
            // Only holes with a screw at the start count, and the first ice to claim a plate keeps
            // it, so a plate waits for one ice at most.
            for (int hole : plate.holeList) {
                if ((rules._start.filled & Bit(hole)) &&
                    DistanceToPolygon(rules._holes[static_cast<std::size_t>(hole)].position, blocker.area) <
                        c.holeDetectRadius &&
                    plate.frozenBy < 0) {
                    plate.frozenBy = index;
                }
            }
        }
        addBlocker(std::move(blocker));
        // An ice with no screw in its holes counts as broken from the start.
        if ((rules._start.filled & rules._blockers.back().targets) == 0) {
            // Apply would otherwise break this ice on the first move, whatever that move was, and
            // its plates would count as frozen until then.
            rules._start.cleared |= 1u << index;
        }
    }
    // Must come last, as it needs the finished holes and plates, the effects and the constants.
    rules.Prepare();
    return rules;
}

// Works out, for each plate and each hole it could hang from, the area it sweeps, the holes and
// shafts in that area, and the way down if it is released. None of this depends on the state, so
// the search only looks it up.
void BoardRules::Prepare() {
    // Wind and quakes push a swinging or falling plate further than gravity alone would take it.
    const double extra = _effects.Any() ? 30.0 : 12.0;
    for (auto& plate : _plates) {
        // A region of one polygon, so that resting and moving plates go through the same distance
        // functions.
        plate.still = {plate.shape};
        Vec2 center{0, 0};
        for (Vec2 p : plate.shape) {
            center = center + p * (1.0 / static_cast<double>(plate.shape.size()));
        }
        for (int pivotHole : plate.holeList) {
            const Vec2 pivot = _holes[static_cast<std::size_t>(pivotHole)].position;
            // The mean of the corners stands in for the centre of mass.
            const Vec2 d = center - pivot;
            // The angle of the plate's centre from straight down; turning the plate by a turns it by a.
            const double phi0 = std::atan2(d.x, -d.y) * 180.0 / 3.14159265358979323846;
            double lo, hi;
            if (d.Length() < 0.05 || std::abs(phi0) > 150.0) {
                // Balanced on its pivot or standing on it: it may turn either way.
                lo = -180.0;
                hi = 180.0;
            } else {
                // Down past the vertical and some way up the other side (the plate's drag takes the rest).
                const double back = -0.6 * phi0;
                lo = std::min(phi0, back) - extra;
                hi = std::max(phi0, back) + extra;
            }
            auto sweep = [&](double from, double to) {
                Region region;
                // Steps are 8 degrees at most: a range of 168 degrees gives 21 steps.
                const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / 8.0)));
                Polygon previous;
                for (int i = 0; i <= steps; ++i) {
                    // From and to are angles of the centre from straight down, while the shape is
                    // stored at phi0, so phi0 is subtracted to get the turn to apply.
                    const double angle = from + (to - from) * i / steps - phi0;
                    Polygon turned;
                    for (Vec2 p : plate.shape) {
                        turned.push_back(pivot + Rotate(p - pivot, angle));
                    }
                    if (!previous.empty()) {
                        // The hull of two neighbouring positions fills the space between them. A
                        // corner's arc bulges past the hull by very little, about 0.005 for a
                        // corner 2 units from the pivot.
                        std::vector<Vec2> both = previous;
                        both.insert(both.end(), turned.begin(), turned.end());
                        region.push_back(ConvexHull(both));
                    } else if (steps == 0) {
                        region.push_back(turned);
                    }
                    previous = std::move(turned);
                }
                return region;
            };
            plate.swing[pivotHole] = sweep(lo, hi);
            // Once it has settled, a plate hangs near straight down, give or take the extra angle.
            // A plate balanced on its pivot has no such rest angle and may hang anywhere in its
            // swing.
            plate.hanging[pivotHole] = d.Length() < 0.05 ? plate.swing[pivotHole] : sweep(-extra, extra);
            std::uint64_t covers = 0, shafts = 0;
            for (std::size_t h = 0; h < _holes.size(); ++h) {
                const double distance = DistanceToRegion(_holes[h].position, plate.swing[pivotHole]);
                if (distance < _c.holeDetectRadius + SwingCoverMargin) {
                    covers |= Bit(static_cast<int>(h));
                }
                if (distance < _c.shaftRadius + ShaftMargin) {
                    shafts |= Bit(static_cast<int>(h));
                }
            }
            // The pivot's own screw carries the plate and is no obstacle. The plate's other holes
            // stay in the masks, because they turn away from their board holes.
            plate.swingCovers[pivotHole] = covers & ~Bit(pivotHole);
            plate.swingShafts[pivotHole] = shafts & ~Bit(pivotHole);
            // The fall begins from the hanging position, so a plate is taken to have come to rest
            // before its last screw is pulled.
            plate.fallHanging[pivotHole] = Corridor(plate.hanging[pivotHole]);
        }
        plate.fallStill = Corridor(plate.still);
    }
    // The plate's own holes need not be removed here: a plate falls only when none of them is
    // filled.
    auto shaftsIn = [&](const Region& corridor) {
        std::uint64_t shafts = 0;
        for (std::size_t h = 0; h < _holes.size(); ++h) {
            if (DistanceToRegion(_holes[h].position, corridor) < _c.shaftRadius + ShaftMargin) {
                shafts |= Bit(static_cast<int>(h));
            }
        }
        return shafts;
    };
    for (auto& plate : _plates) {
        plate.fallStillShafts = shaftsIn(plate.fallStill);
        for (const auto& [pivot, corridor] : plate.fallHanging) {
            plate.fallHangingShafts[pivot] = shaftsIn(corridor);
        }
    }
}

// Remembers the answer for a pair of regions, since the search asks for the same pairs in many
// states. The callers pass regions stored in the plates, which do not change after Prepare.
bool BoardRules::Closer(const Region& a, const Region& b, double gap) const {
    const auto key =
        (static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&a)) * 0x9E3779B97F4A7C15ull) ^
        static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&b)) ^
        static_cast<std::uint64_t>(gap * 1000.0);
    const auto found = _closer.find(key);
    if (found != _closer.end()) {
        return found->second;
    }
    const bool closer = RegionsCloserThan(a, b, gap);
    _closer.emplace(key, closer);
    return closer;
}

// Only plates count; screws and blockers may remain.
bool BoardRules::Solved(const State& state) const {
    return PlatesLeft(state) == 0;
}

int BoardRules::PlatesLeft(const State& state) const {
    int left = 0;
    for (int p = 0; p < PlateCount(); ++p) {
        left += StatusOf(state, p) != Gone;
    }
    return left;
}

// A swinging plate occupies its whole sweep, not one position, since its angle at a given time is
// not tracked. Its pivot is the one of its holes that is filled.
const Region& BoardRules::Footprint(const State& state, int plate) const {
    const auto& p = _plates[static_cast<std::size_t>(plate)];
    if (StatusOf(state, plate) == Swinging) {
        for (int hole : p.holeList) {
            if (state.filled & Bit(hole)) {
                return p.swing.at(hole);
            }
        }
    }
    return p.still;
}

// Looks at plates of all layers, because a screw passes through each of them.
bool BoardRules::Blocked(const State& state, int hole) const {
    for (int p = 0; p < PlateCount(); ++p) {
        const auto& plate = _plates[static_cast<std::size_t>(p)];
        const auto status = StatusOf(state, p);
        if (status == Gone) {
            continue;
        }
        if (status == Still) {
            // A plate at rest leaves its own holes open, so a screw may go back through them.
            if ((plate.covers & Bit(hole)) && !(plate.holes & Bit(hole))) {
                return true;
            }
            continue;
        }
        // For a swinging plate even its own free holes are blocked, so it cannot gain a second
        // screw.
        for (int pivot : plate.holeList) {
            if ((state.filled & Bit(pivot)) && (plate.swingCovers.at(pivot) & Bit(hole))) {
                return true;
            }
        }
    }
    return false;
}

// Holds for taking a screw out as well as for putting one in; Apply asks about both ends of the
// move.
bool BoardRules::Tappable(const State& state, int hole) const {
    for (std::size_t b = 0; b < _blockers.size(); ++b) {
        if (!(state.cleared & (1u << b)) && (_blockers[b].inside & Bit(hole))) {
            return false;
        }
    }
    return true;
}

// Region that a falling plate may pass through, one hull per polygon, widening towards the bottom.
// With several effects the larger base and the larger slope apply; they are not added up.
Region BoardRules::Corridor(const Region& from) const {
    // Straight down, widened by what can push a falling plate sideways.
    double base = 0.1, slope = 0.05;
    if (_effects.wind) {
        base = std::max(base, 0.2);
        slope = std::max(slope, 0.4);
    }
    if (_effects.earthquake) {
        base = std::max(base, 0.4);
        slope = std::max(slope, 0.35);
    }
    Region corridor;
    for (const auto& polygon : from) {
        double top = -1e9;
        for (Vec2 p : polygon) {
            top = std::max(top, p.y);
        }
        // Measured from the highest point, so that the whole polygon ends at or below FloorY. For
        // a top at 3 the drop is 10 and the drift is 0.6 without effects, 4.2 with wind and 4.4
        // with wind and earthquake.
        const double drop = top - FloorY;
        const double drift = base + slope * drop;
        std::vector<Vec2> points = polygon;
        for (Vec2 p : polygon) {
            points.push_back({p.x - drift, p.y - drop});
            points.push_back({p.x + drift, p.y - drop});
        }
        corridor.push_back(ConvexHull(points));
    }
    return corridor;
}

// Takes the state after the move, so the moved screw counts in its new hole and other plates count
// with their new status.
bool BoardRules::SafeSwing(const State& after, int plate, int pivot) const {
    const auto& p = _plates[static_cast<std::size_t>(plate)];
    if (after.filled & p.swingShafts.at(pivot)) {
        return false;
    }
    for (int other = 0; other < PlateCount(); ++other) {
        if (other == plate || StatusOf(after, other) == Gone ||
            _plates[static_cast<std::size_t>(other)].layer != p.layer) {
            continue;
        }
        if (Closer(p.swing.at(pivot), Footprint(after, other), PlateGap)) {
            return false;
        }
    }
    return true;
}

// Plates still on the board are compared with PlateGap and only within the layer. Plates that fall
// in the same move are already Gone in the state, so their corridors are passed in separately.
bool BoardRules::SafeFall(const State& after, int plate, const Region& corridor, std::uint64_t shafts,
                          const std::vector<const Region*>& otherFalls) const {
    const auto& p = _plates[static_cast<std::size_t>(plate)];
    if (after.filled & shafts) {
        return false;
    }
    for (int other = 0; other < PlateCount(); ++other) {
        if (other == plate || StatusOf(after, other) == Gone ||
            _plates[static_cast<std::size_t>(other)].layer != p.layer) {
            continue;
        }
        if (Closer(corridor, Footprint(after, other), PlateGap)) {
            return false;
        }
    }
    // Corridors of the same move may come close but not overlap; the layer is not looked at.
    for (const auto* fall : otherFalls) {
        if (Closer(corridor, *fall, 0.0)) {
            return false;
        }
    }
    return true;
}

// Returns the state after the move, or nothing if the move is not allowed or a plate would lack
// room. The target is tested against the old state, so a hole under a plate stays blocked even if
// this very move would drop that plate.
std::optional<BoardRules::State> BoardRules::Apply(const State& state, Move move) const {
    if (!(state.filled & Bit(move.from)) || (state.filled & Bit(move.to)) ||
        _holes[static_cast<std::size_t>(move.to)].locked || !Tappable(state, move.from) ||
        !Tappable(state, move.to) || Blocked(state, move.to)) {
        return std::nullopt;
    }
    State after = state;
    after.filled = (state.filled & ~Bit(move.from)) | Bit(move.to);

    // Changes are collected first and judged later, once the new status of every plate is known.
    struct Change {
        int plate;
        PlateStatus to;
        int pivot;              // swinging: its pivot
        const Region* corridor; // falling: the way down
        std::uint64_t shafts;   // falling: screws in the way
    };
    std::vector<Change> changes;
    auto setStatus = [&](int plate, PlateStatus status) {
        // Plate 3, for example, uses bits 6 and 7; they are cleared before the new status goes in.
        after.plates = (after.plates & ~(std::uint64_t{3} << (2 * plate))) |
                       (static_cast<std::uint64_t>(status) << (2 * plate));
    };
    // Takes the state as an argument because the first pass asks about the state before the move.
    // A plate whose ice breaks now is then settled once, in the ice loop, and not twice.
    auto frozen = [&](int plate, const State& s) {
        const int ice = _plates[static_cast<std::size_t>(plate)].frozenBy;
        return ice >= 0 && !(s.cleared & (1u << ice));
    };
    // Derives the new status from the screws left in the plate's holes: two or more hold it, one
    // lets it swing, none lets it fall.
    auto settle = [&](int plate) {
        const auto& p = _plates[static_cast<std::size_t>(plate)];
        const auto status = StatusOf(state, plate);
        const std::uint64_t pins = after.filled & p.holes;
        const int count = std::popcount(pins);
        if (status == Gone || count >= 2) {
            return;
        }
        if (count == 1) {
            if (status == Still) {
                // With holes 1 and 2 in the plate and screws in 1 and 3, pins keeps only bit 1, so
                // the count is 1 and the pivot is hole 1.
                const int pivot = std::countr_zero(pins);
                changes.push_back({plate, Swinging, pivot, nullptr, 0});
            }
            return;
        }
        // A swinging plate had one screw, so if none is left the moved one was its pivot, and
        // move.from selects the right corridor. A plate released by ice may lose its support
        // without ever swinging and then falls from its resting shape.
        if (status == Swinging) {
            changes.push_back(
                {plate, Gone, -1, &p.fallHanging.at(move.from), p.fallHangingShafts.at(move.from)});
        } else {
            changes.push_back({plate, Gone, -1, &p.fallStill, p.fallStillShafts});
        }
    };
    for (int plate = 0; plate < PlateCount(); ++plate) {
        if (!frozen(plate, state)) {
            settle(plate);
        }
    }
    // The ice breaks when none of its holes holds a screw any more, and lets its plates go.
    for (std::size_t b = 0; b < _blockers.size(); ++b) {
        const auto& blocker = _blockers[b];
        if (blocker.ice && !(after.cleared & (1u << b)) && (after.filled & blocker.targets) == 0) {
            after.cleared |= 1u << b;
            for (int plate = 0; plate < PlateCount(); ++plate) {
                if (_plates[static_cast<std::size_t>(plate)].frozenBy == static_cast<int>(b)) {
                    settle(plate);
                }
            }
        }
    }
    // All statuses must be in place before the room is tested, so that a plate that starts to
    // swing is seen with its full sweep.
    for (const auto& change : changes) {
        setStatus(change.plate, change.to);
    }
    // Everything that starts to swing or fall must have room to do it.
    for (const auto& change : changes) {
        if (change.to == Swinging && !SafeSwing(after, change.plate, change.pivot)) {
            return std::nullopt;
        }
    }
    std::vector<const Region*> falls;
    for (const auto& change : changes) {
        if (change.to == Gone) {
            if (!SafeFall(after, change.plate, *change.corridor, change.shafts, falls)) {
                return std::nullopt;
            }
            // Each fall is tested against those accepted before it, which covers every pair once.
            falls.push_back(change.corridor);
        }
    }
    // Snow melts once enough plates of its layer have gone.
    std::map<int, int> goneByLayer;
    for (int plate = 0; plate < PlateCount(); ++plate) {
        if (StatusOf(after, plate) == Gone) {
            ++goneByLayer[_plates[static_cast<std::size_t>(plate)].layer];
        }
    }
    for (std::size_t b = 0; b < _blockers.size(); ++b) {
        const auto& blocker = _blockers[b];
        // A layer without fallen plates counts as zero. This runs after the checks above, so
        // melted snow frees its holes from the next move on.
        if (!blocker.ice && goneByLayer[blocker.layer] >= blocker.counter) {
            after.cleared |= 1u << b;
        }
    }
    return after;
}

// The tests here only skip pairs early that Apply would refuse anyway; Apply decides.
void BoardRules::Successors(const State& state, std::vector<std::pair<Move, State>>& out) const {
    out.clear();
    for (int from = 0; from < HoleCount(); ++from) {
        if (!(state.filled & Bit(from)) || !Tappable(state, from)) {
            continue;
        }
        for (int to = 0; to < HoleCount(); ++to) {
            if (state.filled & Bit(to)) {
                continue;
            }
            if (auto next = Apply(state, {from, to})) {
                out.emplace_back(Move{from, to}, *next);
            }
        }
    }
}

// Breadth-first search, so the first solved state taken from the queue is reached with the fewest
// moves. Found is set only then, and not when the queue runs empty or the state limit stops the
// search.
Solution Solve(const BoardRules& rules, long maxStates) {
    Solution solution;
    using State = BoardRules::State;
    // Serves as the visited set and as the way back: each state keeps the state and move that
    // first reached it.
    std::unordered_map<State, std::pair<State, Move>, BoardRules::StateHash> parent;
    std::deque<State> queue;
    const State start = rules.Start();
    // The start is its own parent with a dummy move; the walk back stops before reading it.
    parent.emplace(start, std::make_pair(start, Move{-1, -1}));
    queue.push_back(start);
    std::vector<std::pair<Move, State>> next;
    while (!queue.empty()) {
        const State state = queue.front();
        queue.pop_front();
        ++solution.expanded;
        if (rules.Solved(state)) {
            std::vector<State> path;
            // Walks from the solved state to the start, so moves and states come out last first
            // and are reversed together. PlatesLeft then has one entry per move, counted after
            // that move.
            for (State at = state; !(at == start); at = parent.at(at).first) {
                solution.moves.push_back(parent.at(at).second);
                path.push_back(at);
            }
            std::reverse(solution.moves.begin(), solution.moves.end());
            std::reverse(path.begin(), path.end());
            for (const auto& at : path) {
                solution.platesLeft.push_back(rules.PlatesLeft(at));
            }
            solution.found = true;
            break;
        }
        // Tested before a state is expanded, so the number reached can pass the limit by the
        // successors of one state.
        if (static_cast<long>(parent.size()) >= maxStates) {
            break;
        }
        rules.Successors(state, next);
        for (const auto& [move, after] : next) {
            // Emplace does nothing for a known state, so a state is queued once and moving a screw
            // back and forth cannot loop.
            if (parent.emplace(after, std::make_pair(state, move)).second) {
                queue.push_back(after);
            }
        }
    }
    solution.reached = static_cast<long>(parent.size());
    return solution;
}

} // namespace LevelTool
