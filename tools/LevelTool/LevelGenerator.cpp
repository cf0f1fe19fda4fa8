/*
 * Generates levels by random trial: boards are laid out on a lattice, solved on the rules model,
 * ranked by difficulty and then played in the engine before one is accepted. The public MakeLevel
 * seeds a random stream and asks PlanFor for the board plans, easing them round by round; the
 * private overload collects candidates through MakeBoard and picks one by its place in the run of
 * ten. EffectsFor is the shared idea of which effects a board gets: planning, solving, scoring and
 * the final check all ask it, so a change there shifts all of them. The random stream is passed by
 * reference through every step, so adding or removing a single draw changes everything generated
 * after it.
 */
#include "LevelTool/LevelGenerator.h"

#include "Scripts/Gameplay/Effects/EnvironmentalEffect.h"
#include "Scripts/Gameplay/IceBlocker.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/SnowBlocker.h"
#include "Scripts/PlatformCore/Settings/GameplaySettingsBase.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <set>

namespace LevelTool {

using namespace ZiBPlatform::Gameplay;
using Effect = EnvironmentalEffect::EffectNames;

namespace {

// The lattice of hole points: 5 columns, 8 rows, 1.1 apart, inside the camera's view with room for the
// plates around them.
constexpr int Columns = 5;
constexpr int Rows = 8;
constexpr double Spacing = 1.1;
// Full width of a bar, and the margin added around a square. Parallel bars on neighbouring lattice
// lines stay 1.1 - 0.6 = 0.5 apart, well over the 0.1 gap MakeBoard demands within a layer.
constexpr double PlateWidth = 0.6;

// Indexes run along a row, then up to the next. Index 7 is column 2, row 1, at x = -2.2 + 2.2 = 0
// and y = -3.85 + 1.1 = -2.75. The lattice is centred on the origin, spanning 2.2 to each side and
// 3.85 up and down.
Vec2 Point(int index) {
    return {-2.2 + Spacing * (index % Columns), -3.85 + Spacing * (index / Columns)};
}
int Index(int column, int row) {
    return row * Columns + column;
}

// One possible plate position: its outline for overlap tests and the lattice points it covers.
// Bars name their two ends in mustHole; squares and circles leave it empty, which MakeBoard reads
// as a sign to draw all their holes by chance.
struct Placement {
    bool circle = false;
    Vec2 center;
    Vec2 size;
    double degrees = 0;
    std::vector<int> points;   // lattice points under it
    std::vector<int> mustHole; // points that always get a plate hole
    Polygon shape;
};

// Lists every bar of two or three points along rows and columns, every two-point diagonal, and a
// square and a circle for every lattice cell. The bounds tests in the loops keep each shape's
// points on the lattice.
std::vector<Placement> AllPlacements() {
    std::vector<Placement> all;
    // Points must come in order from one end to the other, since the first and last alone fix
    // centre, length and angle.
    auto bar = [&](std::vector<int> points) {
        Placement p;
        const Vec2 a = Point(points.front());
        const Vec2 b = Point(points.back());
        p.center = (a + b) * 0.5;
        // Half a width is added past each end hole: two neighbouring points give 1.1 + 0.6 = 1.7,
        // three in a row 2.8.
        p.size = {Distance(a, b) + PlateWidth, PlateWidth};
        p.degrees = std::atan2(b.y - a.y, b.x - a.x) * 180.0 / 3.14159265358979323846;
        // Has to be read before the next statement moves the points away.
        p.mustHole = {points.front(), points.back()};
        p.points = std::move(points);
        p.shape = BoxPolygon(p.center, p.size, p.degrees);
        all.push_back(std::move(p));
    };
    for (int r = 0; r < Rows; ++r) {
        for (int c = 0; c < Columns; ++c) {
            if (c + 1 < Columns) {
                bar({Index(c, r), Index(c + 1, r)});
            }
            if (r + 1 < Rows) {
                bar({Index(c, r), Index(c, r + 1)});
            }
            if (c + 2 < Columns) {
                bar({Index(c, r), Index(c + 1, r), Index(c + 2, r)});
            }
            if (r + 2 < Rows) {
                bar({Index(c, r), Index(c, r + 1), Index(c, r + 2)});
            }
            if (c + 1 < Columns && r + 1 < Rows) {
                bar({Index(c, r), Index(c + 1, r + 1)});
                bar({Index(c, r + 1), Index(c + 1, r)});
                const std::vector<int> corners = {Index(c, r), Index(c + 1, r), Index(c, r + 1),
                                                  Index(c + 1, r + 1)};
                const Vec2 center = (Point(corners[0]) + Point(corners[3])) * 0.5;
                Placement square;
                square.center = center;
                square.size = {Spacing + PlateWidth, Spacing + PlateWidth};
                square.points = corners;
                square.shape = BoxPolygon(center, square.size, 0);
                all.push_back(square);
                Placement circle;
                circle.circle = true;
                circle.center = center;
                // The size is the diameter. The cell's corners lie about 0.78 from the centre, so
                // a radius of 1.05 leaves some 0.27 of plate beyond each hole.
                circle.size = {2.1, 2.1};
                circle.points = corners;
                circle.shape = CirclePolygon(center, 1.05);
                all.push_back(circle);
            }
        }
    }
    return all;
}

LocalVector2 L2(Vec2 v) {
    return LocalVector2(static_cast<float>(v.x), static_cast<float>(v.y));
}

// Both ends are included, and lo must not exceed hi, so callers check for an empty list before
// picking an index from it.
int Pick(std::mt19937_64& random, int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
}
bool Chance(std::mt19937_64& random, double p) {
    return std::uniform_real_distribution<double>(0, 1)(random) < p;
}

// A blocker's box around lattice points: 0.45 beyond them on every side, so other points stay clear of it.
Polygon BlockerBox(const std::vector<int>& points, Vec2& center, Vec2& size) {
    // The start values are inside out so that the first point replaces all four; the list must
    // therefore hold at least one point.
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (int p : points) {
        x0 = std::min(x0, Point(p).x);
        x1 = std::max(x1, Point(p).x);
        y0 = std::min(y0, Point(p).y);
        y1 = std::max(y1, Point(p).y);
    }
    center = {(x0 + x1) / 2, (y0 + y1) / 2};
    // One point gives a box of 0.9 by 0.9, two side by side 2.0 by 0.9. The next lattice point,
    // 1.1 away, stays 0.65 outside the edge.
    size = {x1 - x0 + 0.9, y1 - y0 + 0.9};
    return BoxPolygon(center, size, 0);
}

} // namespace

// Joins two sources: the schedule, worked out from the level number and the settings, and the
// effects the board lists itself. An empty board thus yields the schedule's part alone, which
// PlanFor makes use of.
BoardEffects EffectsFor(int levelNumber, const GameboardModel& board, Schedule schedule) {
    const ZiBPlatform::Core::Settings::GameplaySettingsBase settings;
    // Travel play counts the level from 0 and from the start-after level; replay mode takes the replay
    // level's number as it is, from the first.
    const bool replay = schedule == Schedule::Replay;
    const int index = replay ? levelNumber : levelNumber - 1;
    const int cycle = settings.ShowEnviromentEveryLevel;
    // With a cycle of 10 and every = 3, travel play has the effect on levels 4 and 14 (index 3 and
    // 13), replay mode on levels 3 and 13. Replay also skips the start-after test.
    auto scheduled = [&](bool enabled, int startAfter, int every) {
        if (!enabled || (settings.EnviromentModifiersLimitedToReplayMode && !replay) ||
            (!replay && index < startAfter)) {
            return false;
        }
        // A cycle of 0 means no repetition: the effect comes on the one index equal to every. With
        // -1 the position is 0 on every level, so an effect whose every is 0 comes each time.
        const int position = cycle == 0 ? index : cycle == -1 ? 0 : index % cycle;
        return position == every;
    };
    BoardEffects effects;
    effects.wind =
        scheduled(settings.WindEnabled, settings.WindStartAfterLevel, settings.WindShowEveryXLevel);
    effects.earthquake = scheduled(settings.EarthquakeEnabled, settings.EarthquakeStartAfterLevel,
                                   settings.EarthquakeShowEveryXLevel);
    // A listed effect ignores the cycle, the start level and the replay-mode limit, but a setting
    // that turns the effect off still wins.
    for (auto effect : board.EnvironmentalEffects) {
        effects.wind = effects.wind || (effect == Effect::Wind && settings.WindEnabled);
        effects.earthquake =
            effects.earthquake || (effect == Effect::Earthquake && settings.EarthquakeEnabled);
    }
    return effects;
}

// The union over all schedules. Boards are planned and solved for it, so a solution allows for
// each effect that some schedule may bring.
BoardEffects EffectsFor(int levelNumber, const GameboardModel& board) {
    BoardEffects effects;
    for (auto schedule : Schedules) {
        const auto of = EffectsFor(levelNumber, board, schedule);
        effects.wind = effects.wind || of.wind;
        effects.earthquake = effects.earthquake || of.earthquake;
    }
    return effects;
}

// Depends on the level number and the options alone, with no random draw, so each round of
// MakeLevel starts from the same plans. Size is settled first; the loop further down then caps it
// for effects and adds blockers.
std::vector<BoardPlan> LevelGenerator::PlanFor(int n) const {
    const auto& o = _options;
    auto plan = [&](int plates, int layers, int freeHoles, int hidden) {
        BoardPlan p;
        p.plates = plates;
        p.layers = layers;
        p.freeHoles = freeHoles;
        p.hiddenHoles = hidden;
        return p;
    };
    std::vector<BoardPlan> boards;
    if (n == 1) {
        boards.push_back(plan(1, 1, 2, 0));
    } else if (n == 2) {
        boards.push_back(plan(2, 1, 2, 0));
    } else if (n <= 4) {
        boards.push_back(plan(3, 2, 2, 0));
    } else if (n <= 10) {
        // Levels 5 to 7 get three plates, 8 to 10 four. Odd levels also get one hidden hole.
        boards.push_back(plan(3 + (n - 5) / 3, 2, 2, n % 2));
    } else if (n < o.TwoBoardsFrom) {
        // A plate more every four levels: 11 to 14 have five, 15 to 18 six. Odd levels have two
        // hidden holes, even ones one.
        boards.push_back(plan(5 + (n - 11) / 4, 3, 2, 1 + n % 2));
    } else {
        // Two boards: the first a little lighter than the second. They keep growing, a plate more every 14
        // levels up to six and a layer more from 51 and 71, so later plates cover each other more. Boards
        // of more than seven plates outgrow the solver's limit: the last levels grow by blockers and hidden
        // holes instead.
        const int base = std::min(4 + (n - o.TwoBoardsFrom) / 14, 6);
        const int layers = n < 51 ? 3 : n < 71 ? 4 : 5;
        // Each comparison adds 1 when it holds, so the count steps up by one at 61 and by one at
        // SnowOnBothFrom.
        const int hidden = 1 + (n >= 61) + (n >= o.SnowOnBothFrom);
        boards.push_back(plan(base, layers, 2, hidden));
        boards.push_back(plan(base + 1, layers, 2, hidden + n % 2));
    }
    // A scheduled effect pushes every plate of the level about as it swings or falls; its wide margins leave
    // room for a few plates, one to a layer, and a bigger plan would only spend its rounds easing off.
    const bool scheduledEffect = EffectsFor(n, GameboardModel{}).Any();
    for (std::size_t b = 0; b < boards.size(); ++b) {
        auto& board = boards[b];
        const bool last = b + 1 == boards.size();
        // From 61 on they get a plate more (where it fits; a board eases off by itself where it does not).
        const int effectPlates = 3 + (n >= 61 ? 1 : 0);
        if (scheduledEffect && n >= o.TwoBoardsFrom) {
            // min can only shrink the plan. Below 61 the first board is held to three plates and
            // the second to four; from 61 on to four and five.
            board.plates = std::min(board.plates, effectPlates + (b > 0 ? 1 : 0));
            board.layers = board.plates;
        }
        // Snow goes to the last board until SnowOnBothFrom. Multiples of three go without it below
        // level 60, which gives the player a break: 57 has none, 60 may have it.
        if (n >= o.SnowFrom && (last || n >= o.SnowOnBothFrom) && (n % 3 != 0 || n >= 60)) {
            board.snow = 1;
        }
        // Ice starts on the first board while snow starts on the last, so a two-board level meets
        // them on separate boards until either both-boards limit is reached.
        if (n >= o.IceFrom && (n % 4 == 1 || n >= 70) && (b == 0 || n >= o.IceOnBothFrom)) {
            board.ice = 1;
        }
        // The two remainders set the rhythm: of the levels past the start limits, 52 and 59 list
        // wind, and 50 and 61 an earthquake.
        if (n >= o.ListedWindFrom && n % 7 == 3 && last) {
            board.listWind = true;
        }
        if (n >= o.ListedEarthquakeFrom && n % 11 == 6 && last) {
            board.listEarthquake = true;
        }
        // A board that lists an effect has the same few plates as a scheduled one, a layer each.
        if (board.listWind || board.listEarthquake) {
            board.plates = std::min(board.plates, effectPlates + 1);
            board.layers = board.plates;
        }
        // Few layouts of an effect board with blockers on both boards solve; small boards are quick to try.
        if ((scheduledEffect || board.listWind || board.listEarthquake) && n >= o.IceOnBothFrom) {
            board.attempts = 240;
        }
    }
    return boards;
}

// Builds a whole random layout per attempt and drops it at the first step that fails; nothing is
// repaired. The first layout that solves within the plan is returned, and an empty result means
// all attempts were used up. The random stream runs on between attempts, so calling again with the
// same plan tries other layouts.
std::optional<BoardResult> LevelGenerator::MakeBoard(int levelNumber, const BoardPlan& plan,
                                                     std::mt19937_64& random, int attempts) const {
    // Built once and then left unchanged, so the Placement pointers kept in Chosen stay valid.
    static const std::vector<Placement> placements = AllPlacements();
    const RulesConstants constants = RulesConstants::FromConfiguration();
    for (int attempt = 0; attempt < attempts; ++attempt) {
        // Plates, each on a layer, none overlapping another of its layer.
        struct Chosen {
            const Placement* placement;
            int layer;
            std::vector<int> holes;
        };
        std::vector<Chosen> chosen;
        // The limit on tries ends the search when the plates already placed leave no room for
        // another; such a layout is dropped below.
        for (int tries = 0; tries < 400 && static_cast<int>(chosen.size()) < plan.plates; ++tries) {
            const auto& candidate = placements[static_cast<std::size_t>(
                Pick(random, 0, static_cast<int>(placements.size()) - 1))];
            // Layers in use first so every one gets plates.
            const int layer = static_cast<int>(chosen.size()) < plan.layers
                                  ? static_cast<int>(chosen.size())
                                  : Pick(random, 0, plan.layers - 1);
            bool clear = true;
            for (const auto& other : chosen) {
                if (other.layer == layer &&
                    PolygonsCloserThan(other.placement->shape, candidate.shape, 0.1)) {
                    clear = false;
                }
                // The same place twice would look like one plate.
                if (Distance(other.placement->center, candidate.center) < 0.05 &&
                    other.placement->circle == candidate.circle &&
                    other.placement->degrees == candidate.degrees) {
                    clear = false;
                }
            }
            if (!clear) {
                continue;
            }
            Chosen plate{&candidate, layer, candidate.mustHole};
            // Bars already have their end holes, so the chance of a half applies to the middle
            // point of a three-point bar. Points of squares and circles each get a hole three
            // times in four.
            for (int point : candidate.points) {
                if (std::find(plate.holes.begin(), plate.holes.end(), point) == plate.holes.end() &&
                    (candidate.mustHole.empty() ? Chance(random, 0.75) : Chance(random, 0.5))) {
                    plate.holes.push_back(point);
                }
            }
            // Every plate must start on two screws, so one with fewer than two holes is of no use.
            if (plate.holes.size() < 2) {
                continue;
            }
            chosen.push_back(std::move(plate));
        }
        if (static_cast<int>(chosen.size()) < plan.plates) {
            continue;
        }
        // Where a screw may stand: every plate over the point has a hole there.
        auto coveredBy = [&](int point) {
            std::vector<int> plates;
            for (std::size_t i = 0; i < chosen.size(); ++i) {
                const auto& pts = chosen[i].placement->points;
                if (std::find(pts.begin(), pts.end(), point) != pts.end()) {
                    plates.push_back(static_cast<int>(i));
                }
            }
            return plates;
        };
        auto hasHole = [&](int plate, int point) {
            const auto& holes = chosen[static_cast<std::size_t>(plate)].holes;
            return std::find(holes.begin(), holes.end(), point) != holes.end();
        };
        auto open = [&](int point) {
            for (int plate : coveredBy(point)) {
                if (!hasHole(plate, point)) {
                    return false;
                }
            }
            return true;
        };
        // A set merges holes that several plates share over one point, and its fixed order makes
        // the later shuffle depend on the random stream alone.
        std::set<int> boardHoles;
        for (const auto& plate : chosen) {
            boardHoles.insert(plate.holes.begin(), plate.holes.end());
        }
        std::set<int> screws;
        bool screwable = true;
        std::vector<int> order(chosen.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = static_cast<int>(i);
        }
        // Plates take turns in random order, as the early ones choose their screws freely while
        // later ones often find some in place already.
        std::shuffle(order.begin(), order.end(), random);
        for (int plate : order) {
            std::vector<int> options;
            int have = 0;
            // A screw holds every plate with a hole at its point. If one plate was given screws at
            // 6 and 7, another with holes at 7 and 12 already has one and needs just one more.
            for (int point : chosen[static_cast<std::size_t>(plate)].holes) {
                if (screws.count(point)) {
                    ++have;
                } else if (open(point)) {
                    options.push_back(point);
                }
            }
            std::shuffle(options.begin(), options.end(), random);
            while (have < 2 && !options.empty()) {
                screws.insert(options.back());
                options.pop_back();
                ++have;
            }
            if (have < 2) {
                screwable = false;
                break;
            }
            // Now and then a plate gets one screw beyond the two it needs, provided it has an open
            // hole left.
            if (!options.empty() && Chance(random, 0.2)) {
                screws.insert(options.back());
            }
        }
        if (!screwable) {
            continue;
        }
        // Free points in the open, and points under plates that open up once the plates have gone.
        std::vector<int> freePoints, hiddenPoints;
        // Points with a plate hole are passed over, since they have a board hole already. What
        // remains is either bare board or covered by solid plate.
        for (int point = 0; point < Columns * Rows; ++point) {
            if (boardHoles.count(point)) {
                continue;
            }
            (coveredBy(point).empty() ? freePoints : hiddenPoints).push_back(point);
        }
        std::shuffle(freePoints.begin(), freePoints.end(), random);
        std::shuffle(hiddenPoints.begin(), hiddenPoints.end(), random);
        // The planned number is an upper limit: with too few points the board simply gets fewer
        // extra holes and is not rejected. The same goes for the hidden ones.
        for (int i = 0; i < plan.freeHoles && i < static_cast<int>(freePoints.size()); ++i) {
            boardHoles.insert(freePoints[static_cast<std::size_t>(i)]);
        }
        for (int i = 0; i < plan.hiddenHoles && i < static_cast<int>(hiddenPoints.size()); ++i) {
            boardHoles.insert(hiddenPoints[static_cast<std::size_t>(i)]);
        }

        GameboardModel model;
        model.Name = fmt::format("Level{}", levelNumber);
        std::vector<int> holePoints(boardHoles.begin(), boardHoles.end());
        // The shuffle has to come before the ids are given out, because an id is the hole's
        // position in this list. holeId looks points up in the same list, so its order must not
        // change afterwards.
        std::shuffle(holePoints.begin(), holePoints.end(), random);
        auto holeId = [&](int point) {
            return static_cast<int>(std::find(holePoints.begin(), holePoints.end(), point) -
                                    holePoints.begin());
        };
        for (std::size_t i = 0; i < holePoints.size(); ++i) {
            GameboardHoleModel hole;
            hole.Id = static_cast<int>(i);
            hole.Position = L2(Point(holePoints[i]));
            model.ScrewHoles.push_back(hole);
        }
        for (int point : screws) {
            ScrewModel screw;
            screw.Position = L2(Point(point));
            model.Screws.push_back(screw);
        }
        for (const auto& plate : chosen) {
            PhysicsPieceModel piece;
            piece.AddressableID =
                plate.placement->circle ? PhysicsPiece::CircleTemplateKey : PhysicsPiece::BoxTemplateKey;
            piece.Position = L2(plate.placement->center);
            piece.Rotation = LocalVector3(0, 0, static_cast<float>(plate.placement->degrees));
            piece.LayerIndex = plate.layer;
            piece.Size = L2(plate.placement->size);
            // No kick of its own when it hangs from one screw: the swing is gravity's alone.
            piece.FreeTorqueDirection = FreeTorqueDirection::None;
            for (int point : plate.holes) {
                PhysicsPieceHoleModel hole;
                // Plate holes are stored in the plate's own unturned frame. For an upright bar
                // over points 0 and 5 the upper hole lies (0, 0.55) from the centre; turned back
                // by 90 degrees it becomes (0.55, 0).
                hole.Position = L2(Rotate(Point(point) - plate.placement->center, -plate.placement->degrees));
                piece.PhysicsPieceHoles.push_back(hole);
            }
            model.PhysicsPieces.push_back(std::move(piece));
        }
        // Blockers over one or two lattice points that hold a screw (ice) or any board hole (snow).
        auto blockerPoints = [&](const std::vector<int>& pool, std::vector<int>& points) {
            if (pool.empty()) {
                return false;
            }
            const int first =
                pool[static_cast<std::size_t>(Pick(random, 0, static_cast<int>(pool.size()) - 1))];
            points = {first};
            const int c = first % Columns, r = first / Columns;
            if (Chance(random, 0.5) && c + 1 < Columns && boardHoles.count(Index(c + 1, r))) {
                points.push_back(Index(c + 1, r));
            }
            return true;
        };
        bool blockersPlaced = true;
        std::vector<int> screwed(screws.begin(), screws.end());
        std::vector<int> covered; // points under some blocker already
        for (int i = 0; i < plan.ice && blockersPlaced; ++i) {
            std::vector<int> points;
            blockersPlaced = blockerPoints(screwed, points);
            if (!blockersPlaced) {
                break;
            }
            std::vector<int> targets;
            // The ice refers to one or two screws that lie outside its own box. If it covers every
            // screw there is nothing left to refer to, and the layout is dropped.
            for (int point : screwed) {
                if (std::find(points.begin(), points.end(), point) == points.end()) {
                    targets.push_back(point);
                }
            }
            std::shuffle(targets.begin(), targets.end(), random);
            targets.resize(
                std::min<std::size_t>(targets.size(), static_cast<std::size_t>(Pick(random, 1, 2))));
            if (targets.empty()) {
                blockersPlaced = false;
                break;
            }
            IceBlockerModel ice;
            ice.AddressableID = IceBlocker::AddressableKey;
            Vec2 center, size;
            BlockerBox(points, center, size);
            ice.Position = L2(center);
            ice.BackgroundScale = L2(size);
            for (int target : targets) {
                ice.GameboardHoleIds.push_back(holeId(target));
            }
            model.IceBlockers.push_back(ice);
            covered.insert(covered.end(), points.begin(), points.end());
        }
        for (int i = 0; i < plan.snow && blockersPlaced; ++i) {
            // Snow may start at any board hole, with or without a screw, apart from the points the
            // ice was placed over.
            std::vector<int> pool;
            for (int point : holePoints) {
                if (std::find(covered.begin(), covered.end(), point) == covered.end()) {
                    pool.push_back(point);
                }
            }
            std::vector<int> points;
            blockersPlaced = blockerPoints(pool, points);
            if (!blockersPlaced) {
                break;
            }
            SnowBlockerModel snow;
            snow.AddressableID = SnowBlocker::AddressableKey;
            Vec2 center, size;
            BlockerBox(points, center, size);
            snow.Position = L2(center);
            snow.BackgroundScale = L2(size);
            snow.InfoCardPosition = LocalVector2(0, 0);
            snow.LayerIndex = Pick(random, 0, plan.layers - 1);
            snow.StartCounter = Pick(random, 1, 2);
            // Picking a plate and taking its layer means the layer has at least one plate, and
            // fuller layers come up more often. The counter is then cut to the plates there: a
            // counter of 2 on a layer with one plate becomes 1.
            if (plan.snowOnPlatedLayer) {
                snow.LayerIndex =
                    chosen[static_cast<std::size_t>(Pick(random, 0, static_cast<int>(chosen.size()) - 1))]
                        .layer;
                const auto onLayer = std::count_if(chosen.begin(), chosen.end(), [&](const auto& plate) {
                    return plate.layer == snow.LayerIndex;
                });
                snow.StartCounter = std::min(snow.StartCounter, static_cast<int>(onLayer));
            }
            model.SnowBlockers.push_back(snow);
        }
        if (!blockersPlaced) {
            continue;
        }
        // The effects must be in the model before the rules are built, because EffectsFor reads
        // the board's own list.
        if (plan.listWind) {
            model.EnvironmentalEffects.push_back(Effect::Wind);
        }
        if (plan.listEarthquake) {
            model.EnvironmentalEffects.push_back(Effect::Earthquake);
        }
        try {
            const auto rules = BoardRules::FromModel(model, EffectsFor(levelNumber, model), constants);
            auto solution = Solve(rules, _options.MaxStates);
            if (!solution.found) {
                continue;
            }
            // A board solved by fewer moves than it has plates would have plates fall on their own.
            if (static_cast<int>(solution.moves.size()) < plan.plates) {
                continue;
            }
            // 60 plus 8 per move, with the moves' share rounded up to a full ten: 12 moves give
            // 96, rounded to 100, so 160. The limit of 300 is reached at 30 moves.
            model.AllowedTime =
                std::min(300, 60 + 10 * ((static_cast<int>(solution.moves.size()) * 8 + 9) / 10));
            return BoardResult{std::move(model), std::move(solution)};
        } catch (const InconsistentBoardError&) {
            continue;
        }
    }
    return std::nullopt;
}

// Compares board by board for one schedule and describes the first difference; an empty result
// means they agree. Boards are numbered from 1 in the text.
std::optional<std::string> EffectsMismatch(const ZiBPlatform::Managers::LevelData& level, Schedule schedule,
                                           const PlayResult& play) {
    // The solver's margins are only as good as its idea of the effects: the engine must run those it expects.
    for (std::size_t b = 0; b < level.Gameboards.size(); ++b) {
        // The play may hold fewer entries than the level has boards, so the index is checked
        // before it is used.
        if (b >= play.effects.size()) {
            return fmt::format("board {} reported no effects", b + 1);
        }
        const auto expected = EffectsFor(level.LevelNumber, level.Gameboards[b], schedule);
        const auto ran = play.effects[b];
        if (ran.wind != expected.wind || ran.earthquake != expected.earthquake) {
            return fmt::format("board {} ran wind {} and earthquake {}, the tool expected wind {} and "
                               "earthquake {}",
                               b + 1, ran.wind, ran.earthquake, expected.wind, expected.earthquake);
        }
    }
    return std::nullopt;
}

// Adds up the boards, taking solutions and Gameboards as parallel lists. A board with 10 moves,
// 999 expanded states, one blocker and wind scores 10 + 2 * 3 + 1.5 + 1 = 18.5. The logarithm
// keeps a long search from drowning the move count, and the + 1 keeps it defined at zero states.
double LevelGenerator::Difficulty(const std::vector<Solution>& solutions,
                                  const ZiBPlatform::Managers::LevelData& level) {
    double score = 0;
    for (std::size_t b = 0; b < solutions.size(); ++b) {
        const auto& board = level.Gameboards[b];
        score += static_cast<double>(solutions[b].moves.size()) +
                 2.0 * std::log10(static_cast<double>(solutions[b].expanded) + 1.0) +
                 1.5 * static_cast<double>(board.SnowBlockers.size() + board.IceBlockers.size()) +
                 (EffectsFor(level.LevelNumber, board).Any() ? 1.0 : 0.0);
    }
    return std::round(score * 100.0) / 100.0;
}

// Gives the engine player the same form that RecordedMoves rebuilds from a solution file, so the
// check made here and a later replay feed it alike.
std::vector<std::vector<RecordedMove>> LevelGenerator::Recorded(const std::vector<Solution>& solutions,
                                                                const ZiBPlatform::Managers::LevelData&) {
    std::vector<std::vector<RecordedMove>> boards;
    for (const auto& solution : solutions) {
        std::vector<RecordedMove> moves;
        for (std::size_t m = 0; m < solution.moves.size(); ++m) {
            moves.push_back({solution.moves[m].from, solution.moves[m].to, solution.platesLeft[m]});
        }
        boards.push_back(std::move(moves));
    }
    return boards;
}

// The stream is seeded once and runs on through all rounds, so round 5, which has the full plan
// again, sees other layouts than round 1. An empty result means that all eight rounds failed.
std::optional<GeneratedLevel>
LevelGenerator::MakeLevel(int n, const std::function<void(const std::string&)>& log) const {
    // Each level has its own random stream: one level can be made again alone.
    std::mt19937_64 random(static_cast<std::uint64_t>(_options.Seed) * 1000003ull +
                           static_cast<std::uint64_t>(n));
    // Where the plan finds nothing that solves and passes (the effects' wider safety margins make crowded
    // boards unsolvable), each further round takes one plate off every board.
    // The last rounds also keep the snow to a layer with plates enough to melt it.
    for (int round = 0; round < 8; ++round) {
        // Runs 0, 1, 2, 3 and then once more, the second time with the snow rule switched on.
        const int relief = round % 4;
        auto plans = PlanFor(n);
        for (auto& plan : plans) {
            // No plan is eased below two plates, and a plan of one stays at one: 6 plates with
            // relief 3 become 3, 4 become 2. The layers are not reduced, so some can end up
            // without a plate, which is why the later rounds tie snow to a plate's layer.
            plan.plates = std::max(std::min(plan.plates, 2), plan.plates - relief);
            plan.snowOnPlatedLayer = round >= 4;
        }
        if (auto level = MakeLevel(n, plans, random, log)) {
            return level;
        }
        log(fmt::format("level {}: nothing passed in round {}", n, round + 1));
    }
    return std::nullopt;
}

// Works in three steps: collect candidates, sort them by difficulty, then play them in the engine,
// starting with the one wanted for this level number. The first to pass every play is returned; an
// empty result sends the caller on to its next round.
std::optional<GeneratedLevel>
LevelGenerator::MakeLevel(int n, const std::vector<BoardPlan>& plans, std::mt19937_64& random,
                          const std::function<void(const std::string&)>& log) const {
    // The last runs choose the hardest among more candidates: their boards cannot grow by more plates.
    const int wanted = _options.Candidates * (n >= _options.SnowOnBothFrom  ? 6
                                              : n >= _options.IceOnBothFrom ? 2
                                                                            : 1);
    std::vector<GeneratedLevel> candidates;
    // Up to three tries for each candidate wanted. Falling short is accepted, and the choice is
    // then made among those found.
    for (int c = 0; c < wanted * 3 && static_cast<int>(candidates.size()) < wanted; ++c) {
        GeneratedLevel level;
        level.level.LevelNumber = n;
        bool made = true;
        for (std::size_t b = 0; b < plans.size() && made; ++b) {
            // A board that finds nothing at its plan tries one plate fewer before the candidate is given
            // up, so an effect that makes crowded boards unsolvable costs that board a plate, not the level.
            auto board = MakeBoard(n, plans[b], random, plans[b].attempts);
            if (!board && plans[b].plates > 2) {
                auto lighter = plans[b];
                --lighter.plates;
                board = MakeBoard(n, lighter, random, lighter.attempts);
            }
            if (!board) {
                made = false;
                break;
            }
            // Replaces the name MakeBoard gave, since MakeBoard does not know which board of the
            // level it is making.
            board->model.Name =
                plans.size() > 1 ? fmt::format("Level{}-{}", n, b + 1) : fmt::format("Level{}", n);
            level.level.Gameboards.push_back(std::move(board->model));
            level.solutions.push_back(std::move(board->solution));
        }
        if (!made) {
            continue;
        }
        level.difficulty = Difficulty(level.solutions, level.level);
        for (std::size_t b = 0; b < plans.size(); ++b) {
            // Every board carries the difficulty of the whole level. Going through whole
            // hundredths keeps the decimal exact: 18.5 becomes 1850 / 100.
            level.level.Gameboards[b].PuzzleDifficulty =
                Platform::Decimal(static_cast<long long>(std::lround(level.difficulty * 100))) /
                Platform::Decimal(100);
        }
        candidates.push_back(std::move(level));
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.difficulty < b.difficulty; });
    // Within each run of ten levels the choice moves from the easier candidates to the harder ones; level 1
    // takes the easiest, and the last runs, whose boards are as big as they get, the hardest.
    const double quantile = n == 1                        ? 0.0
                            : n >= _options.IceOnBothFrom ? 1.0
                                                          : static_cast<double>((n - 1) % 10) / 9.0;
    const int chosen = static_cast<int>(std::lround(quantile * static_cast<double>(candidates.size() - 1)));
    std::vector<int> tryOrder;
    // Moves outward from the wanted candidate, trying the easier neighbour first: with five
    // candidates and index 2 the order is 2, 1, 3, 0, 4. The search in tryOrder drops the double
    // that d = 0 produces.
    for (int d = 0; d < static_cast<int>(candidates.size()); ++d) {
        for (int index : {chosen - d, chosen + d}) {
            if (index >= 0 && index < static_cast<int>(candidates.size()) &&
                std::find(tryOrder.begin(), tryOrder.end(), index) == tryOrder.end()) {
                tryOrder.push_back(index);
            }
        }
    }
    for (int index : tryOrder) {
        auto& candidate = candidates[static_cast<std::size_t>(index)];
        const auto moves = Recorded(candidate.solutions, candidate.level);
        std::string refusal;
        PlayResult replaySeedPlay;
        // A candidate has to win under every schedule with both seeds, and with the expected
        // effects each time. One refusal ends both loops, as a single bad play is enough to reject
        // it.
        for (auto schedule : Schedules) {
            for (auto seed : {_options.ReplaySeed, _options.SecondSeed}) {
                EnginePlayer player(static_cast<std::uint64_t>(seed), schedule);
                auto play = player.Play(candidate.level, moves);
                if (!play.completed) {
                    refusal = fmt::format("{} schedule, seed {}: {}", NameOf(schedule), seed, play.failure);
                } else if (auto mismatch = EffectsMismatch(candidate.level, schedule, play)) {
                    refusal = fmt::format("{} schedule: {}", NameOf(schedule), *mismatch);
                } else if (schedule == Schedule::Travel && seed == _options.ReplaySeed) {
                    // Of all the plays, the travel one with the replay seed is kept; its game time
                    // is what DescribeLevel reports.
                    replaySeedPlay = std::move(play);
                }
                if (!refusal.empty()) {
                    break;
                }
            }
            if (!refusal.empty()) {
                break;
            }
        }
        if (refusal.empty()) {
            candidate.play = std::move(replaySeedPlay);
            return std::move(candidate);
        }
        // The index logged is the position after sorting, so a higher number means a harder
        // candidate.
        log(fmt::format("level {}: candidate {} refused by the engine: {}", n, index, refusal));
    }
    return std::nullopt;
}

} // namespace LevelTool
