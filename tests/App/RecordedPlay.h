#pragma once

#include "Platform/Input/Touchscreen.h"
#include "Platform/Loop/Application.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Render/Camera.h"
#include "Platform/Scene/Transform.h"
#include "Scripts/Gameplay/Gameboard.h"
#include "Scripts/Gameplay/GameboardHole.h"
#include "Scripts/Gameplay/PhysicsPiece.h"
#include "Scripts/Gameplay/RecordedLevels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

namespace RunnerTests {

// A finger's tap at a world point: pressed at the screen point the camera shows it at, released on the
// next frame, as the platform's touch input hands it to whoever reads it.
inline void TapAt(Platform::Application& app, const Platform::Camera& camera, Platform::Vector3 world) {
    const auto screen = camera.WorldToScreenPoint(world);
    Platform::Touchscreen::Press({screen.x, screen.y});
    app.RunFrames(1);
    Platform::Touchscreen::Release();
    app.RunFrames(1);
}

// The board keeps that many plates, none of them still swinging or falling fast.
inline bool Settled(const ZiBPlatform::Gameplay::Gameboard& board, std::size_t platesLeft) {
    if (board.ActivePhysicsPieces.size() != platesLeft) {
        return false;
    }
    for (const auto& piece : board.ActivePhysicsPieces) {
        auto body = piece->GetComponent<Platform::RigidBody2D>();
        if (body && body->simulated() &&
            (body->velocity().magnitude() > 0.2f || std::abs(body->angularVelocity()) > 0.3f)) {
            return false;
        }
    }
    return true;
}

// A recorded board's moves, each a tap on the hole holding the screw and one on the hole it goes to; after
// each move but the last the plates it frees are let fall and settle.
inline void PlayRecordedMoves(Platform::Application& app, const Platform::Camera& camera,
                              ZiBPlatform::Gameplay::Gameboard& board,
                              const std::vector<GameplayTests::RecordedMove>& moves) {
    for (std::size_t m = 0; m < moves.size(); ++m) {
        const auto& move = moves[m];
        const int before = board.MovesTaken;
        TapAt(app, camera,
              board.GameboardHoles.at(static_cast<std::size_t>(move.From))->transform().position());
        ASSERT_TRUE(board.ScrewIsSelected()) << "move " << m + 1;
        TapAt(app, camera,
              board.GameboardHoles.at(static_cast<std::size_t>(move.To))->transform().position());
        ASSERT_EQ(before + 1, board.MovesTaken) << "move " << m + 1;
        if (m + 1 == moves.size()) {
            break;
        }
        const auto left = static_cast<std::size_t>(move.PlatesLeft);
        app.RunUntil([&] { return Settled(board, left); }, 300);
        ASSERT_EQ(left, board.ActivePhysicsPieces.size()) << "move " << m + 1;
        app.RunFrames(50);
    }
}

} // namespace RunnerTests
