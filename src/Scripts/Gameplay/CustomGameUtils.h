#pragma once

#include "Platform/Physics/Collider2D.h"
#include "Platform/Runtime/Color32.h"
#include "Platform/Runtime/Rect.h"
#include "Platform/Runtime/Vector2.h"
#include "Platform/Runtime/Vector3.h"
#include "Scripts/Gameplay/Models/LocalColor32.h"
#include "Scripts/Gameplay/Models/LocalVector2.h"
#include "Scripts/Gameplay/Models/LocalVector3.h"

namespace ZiBPlatform::Gameplay {

// Board helpers: conversions between the board records' values and the engine's, and the off-screen
// test for falling plates and boulders. Main thread only.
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
};

} // namespace ZiBPlatform::Gameplay
