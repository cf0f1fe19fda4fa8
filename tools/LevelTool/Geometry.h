#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

// Plane geometry of the level tool: points, convex polygons and the few queries the rules need (distance
// from a point, overlap of two polygons, the hull of a point set). Everything is in board units.
namespace LevelTool {

struct Vec2 {
    double x = 0;
    double y = 0;
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(double s) const { return {x * s, y * s}; }
    double Dot(Vec2 o) const { return x * o.x + y * o.y; }
    double Cross(Vec2 o) const { return x * o.y - y * o.x; }
    double Length() const { return std::sqrt(x * x + y * y); }
};

inline double Distance(Vec2 a, Vec2 b) {
    return (a - b).Length();
}

inline Vec2 Rotate(Vec2 v, double degrees) {
    const double r = degrees * 3.14159265358979323846 / 180.0;
    const double c = std::cos(r);
    const double s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// A convex polygon, corners counter-clockwise.
using Polygon = std::vector<Vec2>;
// A region made of convex pieces.
using Region = std::vector<Polygon>;

// The convex hull (Andrew's monotone chain), counter-clockwise.
Polygon ConvexHull(std::vector<Vec2> points);

// A box of the given full size, turned by degrees about its centre.
Polygon BoxPolygon(Vec2 center, Vec2 size, double degrees);
// A circle as a polygon around it (its corners lie outside the circle, so it covers the circle).
Polygon CirclePolygon(Vec2 center, double radius, int corners = 16);

// 0 inside or on the edge, else the distance to the nearest edge.
double DistanceToPolygon(Vec2 point, const Polygon& polygon);
// Signed: negative inside (minus the distance to the nearest edge), positive outside.
double SignedDistanceToPolygon(Vec2 point, const Polygon& polygon);
double DistanceToRegion(Vec2 point, const Region& region);

// True when the polygons come closer than the gap (0: they touch or overlap).
bool PolygonsCloserThan(const Polygon& a, const Polygon& b, double gap);
bool RegionsCloserThan(const Region& a, const Region& b, double gap);

} // namespace LevelTool
