// Authors the two pachinko boards: a staggered grid of nails above a row of equal landing zones, each nail
// linked to the nails half a step up-left and up-right of it, each zone to the bottom-row nails a ball
// deflected into it falls from. Before writing, every zone is checked to be reachable: from evenly spaced
// points of its spawn range, the nail a ball meets first must lead, by some path, into the zone.
//   zib-pachinko-board-tool [DIR]   writes PachinkoSilverBoard.json and PachinkoGoldBoard.json into DIR
#include "Platform/Json/JsonSerializer.h"
#include "Scripts/CRMs/Pachinko/PachinkoBoardLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

using ZiBPlatform::CRM::Pachinko::PachinkoBoardLayout;

namespace {

struct Shape {
    std::string name;
    int rows = 11;
    float topY = 2.1f;
    float rowSpacing = 0.38f;
    float nailSpacing = 0.4f;
    bool firstRowWide = true; // the first row starts at the left bound, else half a step in
    int zones = 5;
    float nailRadius = 0.07f;
    float ballRadius = 0.15f;
    float maxHorizontalSpeed = 0.6f;
};

PachinkoBoardLayout Author(const Shape& shape) {
    PachinkoBoardLayout layout;
    layout.Name = shape.name;
    layout.BallRadius = shape.ballRadius;
    layout.HorizontalVelocityMaxValue = shape.maxHorizontalSpeed;
    const float limit = layout.BallVerticalLimit;
    const float half = shape.nailSpacing / 2;
    std::vector<std::vector<int>> rows(static_cast<size_t>(shape.rows));
    for (int k = 0; k < shape.rows; ++k) {
        const bool wide = (k % 2 == 0) == shape.firstRowWide;
        const float start = wide ? -limit : -limit + half;
        for (float x = start; x <= limit + 1e-4f; x += shape.nailSpacing) {
            PachinkoBoardLayout::Nail nail;
            nail.X = std::round(x * 1000) / 1000;
            nail.Y = std::round((shape.topY - static_cast<float>(k) * shape.rowSpacing) * 1000) / 1000;
            nail.Radius = shape.nailRadius;
            rows[static_cast<size_t>(k)].push_back(static_cast<int>(layout.Nails.size()));
            layout.Nails.push_back(nail);
        }
    }
    const auto at = [&layout](const std::vector<int>& row, float x) {
        for (int index : row) {
            if (std::fabs(layout.Nails[static_cast<size_t>(index)].X - x) < 1e-3f) {
                return index;
            }
        }
        return -1;
    };
    for (size_t k = 1; k < rows.size(); ++k) {
        for (int index : rows[k]) {
            auto& nail = layout.Nails[static_cast<size_t>(index)];
            if (int up = at(rows[k - 1], nail.X - half); up >= 0) {
                nail.LeftTopNails.push_back(up);
            }
            if (int up = at(rows[k - 1], nail.X + half); up >= 0) {
                nail.RightTopNails.push_back(up);
            }
        }
    }
    const float width = 2 * limit / static_cast<float>(shape.zones);
    for (int z = 0; z < shape.zones; ++z) {
        PachinkoBoardLayout::Zone zone;
        zone.MinX = -limit + width * static_cast<float>(z);
        zone.MaxX = zone.MinX + width;
        zone.SpawnMinX = std::max(zone.MinX + 0.1f, -limit + 0.05f);
        zone.SpawnMaxX = std::min(zone.MaxX - 0.1f, limit - 0.05f);
        for (int index : rows.back()) {
            const float x = layout.Nails[static_cast<size_t>(index)].X;
            if (x + half >= zone.MinX && x + half < zone.MaxX) {
                zone.LeftTopNails.push_back(index);
            }
            if (x - half > zone.MinX && x - half <= zone.MaxX) {
                zone.RightTopNails.push_back(index);
            }
        }
        layout.Zones.push_back(zone);
    }
    return layout;
}

// Whether the zone leads up to the nail, reached with that side (0 left, 1 right), as the ball's path
// search walks: from a zone's left top nails leaving right, from its right top nails leaving left.
bool Reaches(const PachinkoBoardLayout& layout, const PachinkoBoardLayout::Zone& zone, int start, int side) {
    std::set<std::pair<int, int>> seen;
    std::function<bool(int, int)> visit = [&](int nail, int direction) {
        if (!seen.insert({nail, direction}).second) {
            return false;
        }
        if (nail == start && direction == side) {
            return true;
        }
        const auto& node = layout.Nails[static_cast<size_t>(nail)];
        for (int up : node.LeftTopNails) {
            if (visit(up, 1)) {
                return true;
            }
        }
        for (int up : node.RightTopNails) {
            if (visit(up, 0)) {
                return true;
            }
        }
        return false;
    };
    for (int nail : zone.LeftTopNails) {
        if (visit(nail, 1)) {
            return true;
        }
    }
    for (int nail : zone.RightTopNails) {
        if (visit(nail, 0)) {
            return true;
        }
    }
    return false;
}

int Check(const PachinkoBoardLayout& layout) {
    std::vector<int> byHeight(layout.Nails.size());
    for (size_t i = 0; i < byHeight.size(); ++i) {
        byHeight[i] = static_cast<int>(i);
    }
    std::stable_sort(byHeight.begin(), byHeight.end(), [&layout](int a, int b) {
        return layout.Nails[static_cast<size_t>(a)].Y > layout.Nails[static_cast<size_t>(b)].Y;
    });
    int failures = 0;
    for (size_t z = 0; z < layout.Zones.size(); ++z) {
        const auto& zone = layout.Zones[z];
        for (int step = 0; step <= 20; ++step) {
            const float x =
                zone.SpawnMinX + (zone.SpawnMaxX - zone.SpawnMinX) * static_cast<float>(step) / 20;
            int start = -1;
            for (int index : byHeight) {
                const auto& nail = layout.Nails[static_cast<size_t>(index)];
                if (std::fabs(nail.X - x) < layout.BallRadius + nail.Radius + 0.001f) {
                    start = index;
                    break;
                }
            }
            const int side = start >= 0 && layout.Nails[static_cast<size_t>(start)].X > x ? 0 : 1;
            if (start < 0 || !Reaches(layout, zone, start, side)) {
                std::fprintf(stderr, "%s: zone %zu cannot be reached from x = %.3f\n", layout.Name.c_str(), z,
                             x);
                ++failures;
            }
        }
    }
    return failures;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ZIB_PACHINKO_DIR;
    Shape silver;
    silver.name = "Silver";
    Shape gold;
    gold.name = "Gold";
    gold.rows = 10;
    gold.topY = 2.05f;
    gold.rowSpacing = 0.41f;
    gold.firstRowWide = false;
    gold.nailRadius = 0.08f;
    gold.ballRadius = 0.14f;
    const std::pair<Shape, const char*> boards[] = {{silver, "PachinkoSilverBoard.json"},
                                                    {gold, "PachinkoGoldBoard.json"}};
    int failures = 0;
    for (const auto& [shape, file] : boards) {
        const auto layout = Author(shape);
        layout.Validate();
        failures += Check(layout);
        Platform::JsonSerializerSettings settings;
        settings.formatting = Platform::Formatting::Indented;
        std::ofstream out(dir + "/" + file);
        out << Platform::JsonSerializer::Serialize(layout, settings) << "\n";
        std::printf("%s: %zu nails, %zu zones -> %s/%s\n", layout.Name.c_str(), layout.Nails.size(),
                    layout.Zones.size(), dir.c_str(), file);
    }
    return failures == 0 ? 0 : 1;
}
