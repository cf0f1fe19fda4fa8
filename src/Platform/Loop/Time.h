#pragma once

namespace Platform {

// The loop's time values of the current frame.
struct TimeState {
    double time = 0;              // game time: scaled, capped per frame
    double unscaledTime = 0;      // sum of real frame deltas
    double deltaTime = 0;         // scaled and capped delta of this frame
    double unscaledDeltaTime = 0; // real delta of this frame
    double fixedTime = 0;         // game time of the last fixed step
    double fixedDeltaTime = 0.02;
    double fixedUnscaledTime = 0;
    double timeScale = 1;
    double maximumDeltaTime = 1.0 / 3.0;
    long long frameCount = 0;
    bool inFixedTimeStep = false;
};

// The engine's time, read from the running loop (zero when none runs).
class Time {
public:
    static float time();
    static float unscaledTime();
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedTime();
    static float fixedDeltaTime();
    static float timeScale();
    static float maximumDeltaTime();
    static float realtimeSinceStartup();
    static int frameCount();
    static bool inFixedTimeStep();

    static double timeAsDouble();
    static double unscaledTimeAsDouble();
    static double realtimeSinceStartupAsDouble();

    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float seconds);
    static void SetMaximumDeltaTime(float seconds);
};

} // namespace Platform
