/*
 * Builds convex outlines and answers how far points, polygons and regions lie from each other. A
 * region is a list of polygons, and its answers come from asking each polygon in turn. The point
 * tests expect corners in counterclockwise order, which the hull and the box supply.
 */
#include "LevelTool/Geometry.h"

#include <limits>

namespace LevelTool {

// Sorts by x, then y, and walks the points forth for the lower chain and back for the upper one.
// Fewer than three points come back sorted, as no area can be formed.
Polygon ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3) {
        return points;
    }
    Polygon hull(points.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // A turn of zero is dropped too, so duplicates and points along a straight edge leave no
        // corner: of (0,0), (1,0), (2,0) the middle one goes.
        while (k >= 2 && (hull[k - 1] - hull[k - 2]).Cross(points[i] - hull[k - 2]) <= 0) {
            --k;
        }
        hull[k++] = points[i];
    }
    // The bound t stops the upper chain from removing corners of the finished lower one.
    for (std::size_t i = points.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && (hull[k - 1] - hull[k - 2]).Cross(points[i - 1] - hull[k - 2]) <= 0) {
            --k;
        }
        hull[k++] = points[i - 1];
    }
    // The walk back ends on the starting point, so the last entry repeats the first.
    hull.resize(k - 1);
    return hull;
}

Polygon BoxPolygon(Vec2 center, Vec2 size, double degrees) {
    const double hx = size.x / 2;
    const double hy = size.y / 2;
    Polygon box;
    for (Vec2 corner : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}}) {
        box.push_back(center + Rotate(corner, degrees));
    }
    return box;
}

Polygon CirclePolygon(Vec2 center, double radius, int corners) {
    // The corners sit on a slightly larger circle so that every edge stays outside the true one.
    const double outer = radius / std::cos(3.14159265358979323846 / corners);
    Polygon circle;
    for (int i = 0; i < corners; ++i) {
        circle.push_back(center + Rotate({outer, 0}, 360.0 * i / corners));
    }
    return circle;
}

namespace {

double SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const double length2 = ab.Dot(ab);
    // A segment of zero length is treated as its start point, avoiding a division by zero.
    double t = length2 > 0 ? (p - a).Dot(ab) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return Distance(p, a + ab * t);
}

bool Inside(Vec2 p, const Polygon& polygon) {
    if (polygon.size() < 3) {
        return false;
    }
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[(i + 1) % polygon.size()];
        // A point on an edge gives 0 and counts as inside.
        if ((b - a).Cross(p - a) < 0) {
            return false;
        }
    }
    return true;
}

double EdgeDistance(Vec2 p, const Polygon& polygon) {
    double best = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        best = std::min(best, SegmentDistance(p, polygon[i], polygon[(i + 1) % polygon.size()]));
    }
    return best;
}

// The gap between the polygons along one axis (negative when their shadows overlap).
double AxisGap(const Polygon& a, const Polygon& b, Vec2 axis) {
    double minA = std::numeric_limits<double>::max(), maxA = -minA, minB = minA, maxB = -minA;
    for (Vec2 p : a) {
        minA = std::min(minA, p.Dot(axis));
        maxA = std::max(maxA, p.Dot(axis));
    }
    for (Vec2 p : b) {
        minB = std::min(minB, p.Dot(axis));
        maxB = std::max(maxB, p.Dot(axis));
    }
    // Spans 0 to 2 and 5 to 6 give 3; spans 0 to 2 and 1 to 4 give -1.
    return std::max(minB - maxA, minA - maxB);
}

} // namespace

double DistanceToPolygon(Vec2 point, const Polygon& polygon) {
    return Inside(point, polygon) ? 0.0 : EdgeDistance(point, polygon);
}

double SignedDistanceToPolygon(Vec2 point, const Polygon& polygon) {
    const double edge = EdgeDistance(point, polygon);
    return Inside(point, polygon) ? -edge : edge;
}

double DistanceToRegion(Vec2 point, const Region& region) {
    // An empty region keeps this huge value, so it reads as far from everything.
    double best = std::numeric_limits<double>::max();
    for (const auto& polygon : region) {
        best = std::min(best, DistanceToPolygon(point, polygon));
    }
    return best;
}

// Errs towards true at corners: squares set apart by 0.3 in both x and y are about 0.42 apart, yet
// a gap of 0.4 answers true.
bool PolygonsCloserThan(const Polygon& a, const Polygon& b, double gap) {
    // Separating axes of two convex polygons; the largest axis gap is a lower bound of their distance,
    // exact enough for the margins the rules use.
    for (const Polygon* polygon : {&a, &b}) {
        for (std::size_t i = 0; i < polygon->size(); ++i) {
            const Vec2 edge = (*polygon)[(i + 1) % polygon->size()] - (*polygon)[i];
            const double length = edge.Length();
            if (length <= 0) {
                continue;
            }
            const Vec2 axis{-edge.y / length, edge.x / length};
            if (AxisGap(a, b, axis) >= gap) {
                return false;
            }
        }
    }
    return true;
}

bool RegionsCloserThan(const Region& a, const Region& b, double gap) {
    for (const auto& first : a) {
        for (const auto& second : b) {
            if (PolygonsCloserThan(first, second, gap)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace LevelTool
