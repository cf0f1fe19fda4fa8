/*
 * Plays a burst of particles that an attractor pulls to itself, and checks when they start to
 * move, when they arrive and how they are counted. Setup wires the emitter, the attractor and a
 * hit counter together, then each test moves the clock by hand and looks at positions and counts.
 */
#include "Platform/UI/ParticleAttractor.h"

#include "Platform/Render/ParticleSystem.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// A burst at the origin drawn to an attractor at (100, 0); the frames run on the manual clock.
class ParticleAttractorTest : public TestSupport::LoopFixture {
protected:
    // The base setup runs first, before any object is created. With no steady rate, the burst's 4
    // particles are all there are, and a delay of 0.2 of a 2 second life holds them for 0.4
    // seconds.
    void SetUp() override {
        LoopFixture::SetUp();
        emitterObject = Platform::SceneObject::Create("Emitter");
        emitter = emitterObject->AddComponent<Platform::ParticleSystem>();
        emitter->main.startLifetime = 2.0f;
        emitter->rateOverTime = 0.0f;
        emitter->burstCount = 4;
        targetObject = Platform::SceneObject::Create("Target");
        targetObject->transform().SetPosition({100.0f, 0.0f, 0.0f});
        attractor = targetObject->AddComponent<Platform::UI::ParticleAttractor>();
        attractor->SetParticleSystem(emitter);
        attractor->delayRate = 0.2f;
        attractor->maxSpeed = 2.0f;
        attractor->onAttracted().AddListener([this] { ++hits; });
    }
    // Gives -1 when no particle is alive.
    float FirstX() const {
        std::array<Platform::Particle, 8> buffer{};
        return emitter->GetParticles(buffer) > 0 ? buffer[0].position.x : -1.0f;
    }

    std::shared_ptr<Platform::SceneObject> emitterObject;
    std::shared_ptr<Platform::SceneObject> targetObject;
    std::shared_ptr<Platform::ParticleSystem> emitter;
    std::shared_ptr<Platform::UI::ParticleAttractor> attractor;
    int hits = 0;
};

// The checks fall at 0.3, 0.8, 2.1 and 3.1 seconds: before the 0.4 second delay ends, on the way,
// just past the 2 second life, and well after it.
TEST_F(ParticleAttractorTest, ParticlesWaitTheirDelayThenArriveByTheEndOfTheirLifeOnceEach) {
    emitter->Play();
    AdvanceSeconds(0.3f);
    EXPECT_LT(FirstX(), 10.0f) << "not pulled before a fifth of its life";
    EXPECT_EQ(0, hits);
    AdvanceSeconds(0.5f);
    const float pulled = FirstX();
    EXPECT_GT(pulled, 10.0f) << "on its way";
    EXPECT_LT(pulled, 100.0f);
    AdvanceSeconds(1.3f);
    EXPECT_EQ(4, hits) << "every particle arrives before it would die, and is counted once";
    EXPECT_EQ(0, emitter->particleCount()) << "an arrived particle is taken out";
    AdvanceSeconds(1.0f);
    EXPECT_EQ(4, hits);
    EXPECT_EQ(4, attractor->attractedCount());
}

TEST_F(ParticleAttractorTest, WithItsEmitterGoneItDoesNothing) {
    emitter->Play();
    Platform::Destroy(emitterObject);
    // The fixture's own references are dropped as well, so that they do not keep the emitter alive
    // while the attractor runs on.
    emitterObject.reset();
    emitter.reset();
    AdvanceSeconds(2.5f);
    EXPECT_EQ(0, hits);
    EXPECT_EQ(nullptr, attractor->particleSystem());
}

} // namespace
