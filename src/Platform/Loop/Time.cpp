#include "Platform/Loop/Time.h"

#include "Platform/Loop/Application.h"

namespace Platform {

namespace {
const TimeState* Current() {
    auto* app = Application::TryCurrent();
    return app ? &app->TimeValues() : nullptr;
}
} // namespace

float Time::time() {
    return static_cast<float>(timeAsDouble());
}

double Time::timeAsDouble() {
    auto* t = Current();
    if (!t) {
        return 0;
    }
    return t->inFixedTimeStep ? t->fixedTime : t->time;
}

float Time::unscaledTime() {
    return static_cast<float>(unscaledTimeAsDouble());
}

double Time::unscaledTimeAsDouble() {
    auto* t = Current();
    if (!t) {
        return 0;
    }
    return t->inFixedTimeStep ? t->fixedUnscaledTime : t->unscaledTime;
}

float Time::deltaTime() {
    auto* t = Current();
    if (!t) {
        return 0;
    }
    return static_cast<float>(t->inFixedTimeStep ? t->fixedDeltaTime : t->deltaTime);
}

float Time::unscaledDeltaTime() {
    auto* t = Current();
    return t ? static_cast<float>(t->unscaledDeltaTime) : 0.f;
}

float Time::fixedTime() {
    auto* t = Current();
    return t ? static_cast<float>(t->fixedTime) : 0.f;
}

float Time::fixedDeltaTime() {
    auto* t = Current();
    return t ? static_cast<float>(t->fixedDeltaTime) : 0.02f;
}

float Time::timeScale() {
    auto* t = Current();
    return t ? static_cast<float>(t->timeScale) : 1.f;
}

float Time::maximumDeltaTime() {
    auto* t = Current();
    return t ? static_cast<float>(t->maximumDeltaTime) : 1.f / 3.f;
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}

double Time::realtimeSinceStartupAsDouble() {
    auto* app = Application::TryCurrent();
    return app ? app->RealtimeSinceStartup() : 0;
}

int Time::frameCount() {
    auto* t = Current();
    return t ? static_cast<int>(t->frameCount) : 0;
}

bool Time::inFixedTimeStep() {
    auto* t = Current();
    return t && t->inFixedTimeStep;
}

void Time::SetTimeScale(float scale) {
    if (auto* app = Application::TryCurrent()) {
        app->TimeValues().timeScale = scale < 0 ? 0 : scale;
    }
}

void Time::SetFixedDeltaTime(float seconds) {
    if (auto* app = Application::TryCurrent(); app && seconds > 0) {
        app->TimeValues().fixedDeltaTime = seconds;
    }
}

void Time::SetMaximumDeltaTime(float seconds) {
    if (auto* app = Application::TryCurrent(); app && seconds > 0) {
        app->TimeValues().maximumDeltaTime = seconds;
    }
}

} // namespace Platform
