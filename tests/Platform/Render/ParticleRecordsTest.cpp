/*
 * Checks particles as records that can be read out, changed and written back, then the colours
 * they start with, and last the named styles of rich text. GetParticles copies live particles into
 * a buffer and SetParticles makes the buffer's first entries the new live set, so what is left out
 * or has no lifetime disappears. Start colours come from a plain colour or a random point on a
 * gradient.
 */
#include "Platform/Render/ParticleSystem.h"
#include "Platform/Runtime/RandomSource.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RichText.h"
#include "Support/LoopFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>

namespace {

class ParticleRecordsTest : public TestSupport::LoopFixture {
protected:
    // The rate is zero, so the particles come from the burst alone and their number is known as
    // soon as Play returns.
    std::shared_ptr<Platform::ParticleSystem> Burst(int count, float lifetime) {
        object = Platform::SceneObject::Create("Emitter");
        object->transform().SetPosition({2.0f, 3.0f, 0.0f});
        auto emitter = object->AddComponent<Platform::ParticleSystem>();
        emitter->main.startLifetime = lifetime;
        emitter->rateOverTime = 0.0f;
        emitter->burstCount = count;
        emitter->Play();
        return emitter;
    }
    std::shared_ptr<Platform::SceneObject> object;
};

TEST_F(ParticleRecordsTest, RecordsWrittenBackStayWhereTheyWereAndDieAtZeroLifetime) {
    auto emitter = Burst(3, 1.0f);
    std::array<Platform::Particle, 8> buffer{};
    ASSERT_EQ(3, emitter->GetParticles(buffer));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(buffer[i].placed);
        EXPECT_FLOAT_EQ(1.0f, buffer[i].remainingLifetime);
    }
    // The placed flag is not touched by the test; writing back a changed position is enough to
    // hold the particle there.
    buffer[0].position = {10.0f, 20.0f, 0.0f};
    buffer[0].rotation = 35.0f;
    buffer[1].remainingLifetime = 0.0f;
    emitter->SetParticles(buffer, 3);
    ASSERT_EQ(2, emitter->particleCount()) << "a record written back with no lifetime left dies";
    RunFrames(3);
    // The middle record died, so two are left: live[0] is the one moved by hand and live[1] is the
    // former buffer[2].
    const auto& live = emitter->particles();
    EXPECT_EQ(Platform::Vector3(10.0f, 20.0f, 0.0f), live[0].position) << "a placed particle does not drift";
    EXPECT_FLOAT_EQ(35.0f, live[0].rotation);
    EXPECT_LT(live[0].remainingLifetime, 1.0f) << "it still ages";
    EXPECT_NE(Platform::Vector3(2.0f, 3.0f, 0.0f), live[1].position) << "an unplaced one drifts out";
}

TEST_F(ParticleRecordsTest, ReadingIntoASmallBufferCopiesWhatFitsAndWritingIsHeldToTheCount) {
    auto emitter = Burst(5, 1.0f);
    std::array<Platform::Particle, 2> small{};
    EXPECT_EQ(2, emitter->GetParticles(small));
    // The count is larger than the buffer and is cut to 2. The five particles are replaced by
    // these two, not added to.
    emitter->SetParticles(small, 9);
    EXPECT_EQ(2, emitter->particleCount()) << "never more than the buffer holds";
    // A negative count is taken as zero and leaves no particles.
    emitter->SetParticles(small, -1);
    EXPECT_EQ(0, emitter->particleCount());
}

TEST_F(ParticleRecordsTest, ARandomColourStartPicksAlongTheGradientAndAPlainOneKeepsItsColour) {
    Platform::RandomSource::SetSeed(7);
    // An empty burst, so the 20 particles emitted below are the whole set.
    auto emitter = Burst(0, 1.0f);
    const Platform::Color from(1.0f, 0.0f, 0.0f);
    const Platform::Color to(0.0f, 0.0f, 1.0f);
    emitter->main.startColor =
        Platform::ParticleStartColor::RandomColor(Platform::ParticleGradient{{{0.0f, from}, {1.0f, to}}});
    emitter->Emit(20);
    std::set<float> reds;
    for (const auto& particle : emitter->particles()) {
        // Between pure red and pure blue the two channels add up to 1: a quarter of the way along
        // gives 0.75 and 0.25.
        EXPECT_NEAR(1.0f, particle.startColor.r + particle.startColor.b, 1e-4f) << "on the ramp";
        reds.insert(particle.startColor.r);
    }
    EXPECT_GT(reds.size(), 10u) << "picked at random";
    // Clears the gradient's particles, so that index 1 below is one with the plain colour.
    emitter->Clear();
    emitter->main.startColor = Platform::ParticleStartColor{};
    emitter->main.startColor.color = Platform::Color(0.2f, 0.4f, 0.6f);
    emitter->Emit(2);
    EXPECT_EQ(Platform::Color(0.2f, 0.4f, 0.6f), emitter->particles()[1].startColor);
    // The random source is shared, so the fixed seed must not carry over into other tests.
    Platform::RandomSource::Reset();
}

// Halfway between the keys at 0.25 and 0.75 the grey is 0.5. Before the first key and after the
// last their colours hold, and a gradient without keys gives white.
TEST(ParticleGradientTest, EvaluatesBetweenAndHoldsBeyondItsKeys) {
    const Platform::ParticleGradient gradient{
        {{0.25f, Platform::Color(0.0f, 0.0f, 0.0f)}, {0.75f, Platform::Color(1.0f, 1.0f, 1.0f)}}};
    EXPECT_EQ(Platform::Color(0.0f, 0.0f, 0.0f), gradient.Evaluate(0.0f));
    EXPECT_NEAR(0.5f, gradient.Evaluate(0.5f).r, 1e-5f);
    EXPECT_EQ(Platform::Color(1.0f, 1.0f, 1.0f), gradient.Evaluate(1.0f));
    EXPECT_EQ(Platform::Color::white(), Platform::ParticleGradient{}.Evaluate(0.3f));
}

TEST(RichTextNamedStyleTest, TheCurrencyStylesColourTheirTextAndCloseCleanly) {
    struct Case {
        const char* name;
        bool coloured;
    };
    for (const Case c :
         {Case{"Coins", true}, Case{"Major", true}, Case{"Minor", true}, Case{"Normal", false}}) {
        // The style sits inside a green tag, so closing it must bring back green and not the
        // default colour.
        const std::string text =
            std::string("<color=#00FF00>a<style=\"") + c.name + "\">+25</style>b</color>";
        const auto runs = Platform::UI::RichText::Parse(text, 10.0f);
        const auto* style = Platform::UI::RichText::FindStyle(c.name);
        ASSERT_NE(nullptr, style) << c.name;
        // Joined together, the runs must give the text without its tags, however it was split.
        std::string plain;
        for (const auto& run : runs) {
            plain += run.text;
        }
        EXPECT_EQ("a+25b", plain) << c.name;
        for (const auto& run : runs) {
            if (run.text == "+25") {
                // Normal carries no colour of its own, so its text keeps the outer green. The
                // explicit optional gives both branches the same type.
                EXPECT_EQ(c.coloured ? style->color
                                     : std::optional<Platform::Color>(Platform::Color(0, 1, 0)),
                          run.color)
                    << c.name;
                EXPECT_EQ(c.coloured, run.bold) << c.name;
            } else {
                EXPECT_EQ(Platform::Color(0, 1, 0), run.color) << c.name << ": the outer colour comes back";
                EXPECT_FALSE(run.bold);
            }
        }
    }
    EXPECT_EQ("<style=\"Fancy\">x", Platform::UI::RichText::StripTags("<style=\"Fancy\">x"))
        << "an unknown style stays in the text";
}

} // namespace
