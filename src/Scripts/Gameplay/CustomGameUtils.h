#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Runtime/Color32.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Scripts/Gameplay/Models/LocalColor32.h"
#include "Scripts/Gameplay/Models/LocalVector2.h"
#include "Scripts/Gameplay/Models/LocalVector3.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace ZiBPlatform::Gameplay {

class FrontBlockerBase;
class Gameboard;
class PhysicsPiece;

// Board helpers: conversions between the board records' values and the engine's, and the off-screen
// test for falling plates and boulders, and the overlap queries for one board's plates or front blockers
// around a world point. Main thread only: the queries share one collider buffer.
class CustomGameUtils {
public:
    // Rounded to 4 decimals, as the records' constructors do; z is dropped.
    static LocalVector2 ToLocalVector2(Platform::Vector3 v) { return {v.x, v.y}; }
    static LocalVector2 ToLocalVector2(Platform::Vector2 v) { return {v.x, v.y}; }
    static LocalVector3 ToLocalVector3(Platform::Vector3 v) { return {v.x, v.y, v.z}; }
    static LocalColor32 ToLocalColor32(Platform::Color32 c) { return {c.r, c.g, c.b, c.a}; }
    // A position (z = 0).
    static Platform::Vector3 ToVector3(LocalVector2 v) { return {v.X, v.Y, 0.0f}; }
    // A scale (z = 1).
    static Platform::Vector3 ToVector3Scale(LocalVector2 v) { return {v.X, v.Y, 1.0f}; }
    static Platform::Vector2 ToVector2(LocalVector2 v) { return {v.X, v.Y}; }
    // Euler angles.
    static Platform::Vector3 ToVector3(LocalVector3 v) { return {v.X, v.Y, v.Z}; }
    static Platform::Color32 ToColor32(LocalColor32 c) { return {c.R, c.G, c.B, c.A}; }

    // True when the collider's world bounds and the screen rectangle (world units) do not overlap;
    // touching edges count as outside.
    static bool IsColliderOutsideScreen(const Platform::Collider2D& collider, Platform::Rect screenRect);

    // A query sees at most this many colliders.
    static constexpr std::size_t OverlapBufferSize = 100;
    // The plates (front blockers) of this board whose colliders touch the circle of the configured
    // detect radius x scale around the point: one entry per collider hit, so an element may be listed
    // more than once. Empty without a gameplay configuration.
    static std::vector<std::shared_ptr<PhysicsPiece>>
    GetOverlappingPhysicsPieces(const Gameboard& board, Platform::Vector2 point, float scale);
    static std::vector<std::shared_ptr<FrontBlockerBase>>
    GetOverlappingPhysicsPieceBlockers(const Gameboard& board, Platform::Vector2 point, float scale);

private:
    template <class T>
    static std::vector<std::shared_ptr<T>> Overlapping(const Gameboard& board, Platform::Vector2 point,
                                                       float scale, bool blockers);

    static std::array<std::shared_ptr<Platform::Collider2D>, OverlapBufferSize> OverlapColliders;
};

} // namespace ZiBPlatform::Gameplay
