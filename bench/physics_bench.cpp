// One physics step of a worst-case board through our layer, against the same bodies built in raw Box2D.
// The board: 20 box plates (2 x 0.6) with four holes each, one or two of them pinned by a screw (a
// hinge to the world and a static shaft circle the pinned plate ignores), the other holes' hinges off;
// plates on five layers, pairs across layers ignored; 11 boulders (dynamic circles) dropped through
// them. Each board is played for 150 steps (3 s, the busiest part of its life) and then built again
// outside the timing. "allocs" counts heap allocations per step; Box2D's own pools are not counted.
#include "Platform/Loop/Application.h"
#include "Platform/Physics/BoxCollider2D.h"
#include "Platform/Physics/CircleCollider2D.h"
#include "Platform/Physics/HingeJoint2D.h"
#include "Platform/Physics/Physics2D.h"
#include "Platform/Physics/RigidBody2D.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"

#include "AllocationCounter.h"
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <array>
#include <memory>
#include <vector>

using namespace Platform;

namespace {

// Our layer's bodies keep the engine's default mass of 1 (auto mass off); the raw bodies get the same.
void SetUnitMass(b2Body& body) {
    b2MassData mass;
    body.GetMassData(&mass);
    mass.I *= 1.0f / mass.mass;
    mass.mass = 1.0f;
    body.SetMassData(&mass);
}

constexpr int kPlates = 20;
constexpr int kBoulders = 11;
constexpr int kLayers = 5;
constexpr int kStepsPerBoard = 150;
constexpr float kStep = 0.02f;
constexpr Vector2 kPlateSize{2.0f, 0.6f};
constexpr std::array<Vector2, 4> kHoles = {{{-0.8f, 0.15f}, {0.8f, 0.15f}, {-0.8f, -0.15f}, {0.8f, -0.15f}}};
constexpr float kShaftRadius = 0.12f;
constexpr float kBoulderRadius = 0.3f;

// Where everything stands: plates on a 4 x 5 grid, overlapping their neighbours, turned a little; the
// layers are spread so that no two plates of one layer start overlapping, as a real board is laid out.
struct Layout {
    Vector2 position;
    float degrees;
    int pins; // 1: swings, 2: hangs still
    int layer;
};

Layout PlateLayout(int i) {
    int column = i % 4;
    int row = i / 4;
    return {{-2.7f + 1.8f * column, 4.0f - 0.9f * row},
            static_cast<float>((i * 37) % 60 - 30),
            i % 2 == 0 ? 1 : 2,
            (column + 2 * row) % kLayers};
}

Vector2 BoulderStart(int i) {
    return {-3.0f + 0.6f * i, 6.5f + 0.4f * (i % 3)};
}

Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * b2_pi / 180.0f;
    float c = std::cos(r);
    float s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

void ReportAllocations(benchmark::State& state, long long allocations) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// ---- through our layer ----

std::shared_ptr<SceneObject> BuildBoard() {
    auto board = SceneObject::Create("Board");
    auto plates = SceneObject::Create("Plates", &board->transform());
    std::vector<std::shared_ptr<Collider2D>> plateColliders;
    for (int i = 0; i < kPlates; ++i) {
        Layout layout = PlateLayout(i);
        auto plate = SceneObject::Create("Plate", &plates->transform());
        plate->transform().SetPosition({layout.position.x, layout.position.y, 0.0f});
        plate->transform().SetEulerAngles({0.0f, 0.0f, layout.degrees});
        plate->AddComponent<RigidBody2D>();
        auto box = plate->AddComponent<BoxCollider2D>();
        box->SetSize(kPlateSize + Vector2(-0.05f, -0.05f));
        box->SetEdgeRadius(0.025f);
        auto holes = SceneObject::Create("Holes", &plate->transform());
        for (std::size_t h = 0; h < kHoles.size(); ++h) {
            auto hole = SceneObject::Create("Hole", &holes->transform());
            hole->transform().SetLocalPosition({kHoles[h].x, kHoles[h].y, 0.0f});
            auto hinge = plate->AddComponent<HingeJoint2D>();
            hinge->SetAutoConfigureConnectedAnchor(false);
            Vector3 world = hole->transform().position();
            hinge->SetConnectedAnchor({world.x, world.y});
            hinge->SetAnchor(kHoles[h]);
            bool pinned = static_cast<int>(h) < layout.pins;
            hinge->SetEnabled(pinned);
            if (pinned) {
                auto screw = SceneObject::Create("Screw", &board->transform());
                screw->transform().SetPosition(world);
                auto shaft = screw->AddComponent<CircleCollider2D>();
                shaft->SetRadius(kShaftRadius);
                Physics2D::IgnoreCollision(shaft, box);
            }
        }
        plate->SetLayer(8);
        for (int j = 0; j < i; ++j) {
            if (PlateLayout(j).layer != layout.layer) {
                Physics2D::IgnoreCollision(box, plateColliders[static_cast<std::size_t>(j)]);
            }
        }
        plateColliders.push_back(box);
    }
    auto obstacles = SceneObject::Create("Obstacles", &board->transform());
    for (int i = 0; i < kBoulders; ++i) {
        auto boulder = SceneObject::Create("Boulder", &obstacles->transform());
        Vector2 start = BoulderStart(i);
        boulder->transform().SetPosition({start.x, start.y, 0.0f});
        boulder->AddComponent<RigidBody2D>();
        boulder->AddComponent<CircleCollider2D>()->SetRadius(kBoulderRadius);
    }
    return board;
}

void BM_BoardStepOurLayer(benchmark::State& state) {
    Application app;
    Physics2D::Reset();
    Physics2D::SetSimulationMode(SimulationMode2D::Script);
    auto board = BuildBoard();
    Physics2D::Simulate(kStep); // warm
    int played = 1;
    long long allocations = 0;
    for (auto _ : state) {
        if (played == kStepsPerBoard) {
            state.PauseTiming();
            DestroyImmediate(board);
            board = BuildBoard();
            Physics2D::Simulate(kStep);
            played = 1;
            state.ResumeTiming();
        }
        long long before = BenchSupport::allocations.load(std::memory_order_relaxed);
        Physics2D::Simulate(kStep);
        allocations += BenchSupport::allocations.load(std::memory_order_relaxed) - before;
        ++played;
    }
    ReportAllocations(state, allocations);
    DestroyImmediate(board);
    Physics2D::Reset();
}
BENCHMARK(BM_BoardStepOurLayer);

// ---- the same board in raw Box2D ----

struct RawBoard {
    std::unique_ptr<b2World> world;
};

constexpr uint16 kBoulderBit = 1 << 6;
constexpr uint16 kShaftBit = 1 << 7;

RawBoard BuildRawBoard() {
    RawBoard raw;
    raw.world = std::make_unique<b2World>(b2Vec2(0.0f, -9.8f));
    b2World& world = *raw.world;
    // Every body is discrete, as the board's are.
    world.SetContinuousPhysics(false);
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    for (int i = 0; i < kPlates; ++i) {
        Layout layout = PlateLayout(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {layout.position.x, layout.position.y};
        def.angle = layout.degrees * b2_pi / 180.0f;
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox((kPlateSize.x - 0.05f) * 0.5f, (kPlateSize.y - 0.05f) * 0.5f);
        box.m_radius = b2_polygonRadius + 0.025f;
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        // Layers by category; each plate shares a negative group with its shafts so they never touch.
        fixture.filter.categoryBits = static_cast<uint16>(1 << layout.layer);
        fixture.filter.maskBits = static_cast<uint16>((1 << layout.layer) | kBoulderBit | kShaftBit);
        fixture.filter.groupIndex = static_cast<int16>(-(i + 1));
        body->CreateFixture(&fixture);
        SetUnitMass(*body);
        for (int h = 0; h < layout.pins; ++h) {
            Vector2 world2 = layout.position + Rotate(kHoles[static_cast<std::size_t>(h)], layout.degrees);
            b2RevoluteJointDef joint;
            joint.bodyA = body;
            joint.bodyB = ground;
            joint.localAnchorA = {kHoles[static_cast<std::size_t>(h)].x,
                                  kHoles[static_cast<std::size_t>(h)].y};
            joint.localAnchorB = {world2.x, world2.y};
            joint.referenceAngle = -def.angle;
            world.CreateJoint(&joint);
            b2BodyDef shaftDef;
            shaftDef.position = {world2.x, world2.y};
            b2Body* shaft = world.CreateBody(&shaftDef);
            b2CircleShape circle;
            circle.m_radius = kShaftRadius;
            b2FixtureDef shaftFixture;
            shaftFixture.shape = &circle;
            shaftFixture.filter.categoryBits = kShaftBit;
            shaftFixture.filter.groupIndex = static_cast<int16>(-(i + 1));
            shaft->CreateFixture(&shaftFixture);
        }
    }
    for (int i = 0; i < kBoulders; ++i) {
        Vector2 start = BoulderStart(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = {start.x, start.y};
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kBoulderRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        fixture.filter.categoryBits = kBoulderBit;
        body->CreateFixture(&fixture);
        SetUnitMass(*body);
    }
    return raw;
}

void BM_BoardStepRawBox2D(benchmark::State& state) {
    auto raw = BuildRawBoard();
    raw.world->Step(kStep, Physics2D::velocityIterations, Physics2D::positionIterations);
    int played = 1;
    long long allocations = 0;
    for (auto _ : state) {
        if (played == kStepsPerBoard) {
            state.PauseTiming();
            raw = BuildRawBoard();
            raw.world->Step(kStep, Physics2D::velocityIterations, Physics2D::positionIterations);
            played = 1;
            state.ResumeTiming();
        }
        long long before = BenchSupport::allocations.load(std::memory_order_relaxed);
        raw.world->Step(kStep, Physics2D::velocityIterations, Physics2D::positionIterations);
        allocations += BenchSupport::allocations.load(std::memory_order_relaxed) - before;
        ++played;
    }
    ReportAllocations(state, allocations);
}
BENCHMARK(BM_BoardStepRawBox2D);

} // namespace

BENCHMARK_MAIN();
