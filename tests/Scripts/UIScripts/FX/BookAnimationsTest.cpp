/*
 * Plays a book instantiated from its template through sizing, intro and page turns, and compares
 * its parts at chosen times. SetUp records the sounds sent over the bus and makes the book;
 * Initialize must come before PlayIntro, and the page turn sequence exists only once the intro has
 * ended. Open runs those steps for tests that start with an open book. Poses are read from the
 * live parts, so a test has to save the ones it wants to compare later before it moves anything.
 */
#include "Scripts/UIScripts/FX/BookAnimations.h"

#include "Core/CoreTestFixture.h"
#include "Core/Events/CoreEvents.h"
#include "Core/Managers/Audio/AudioTypeId.h"
#include "Core/TalvirUtils/Extensions.h"
#include "Platform/Runtime/Quaternion.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Templates.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Platform/Tween/Tweens.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Platform::Vector2;
using Platform::Vector3;
using Platform::UI::RectTransform;
using VIDazedize::Events::CoreEvents;
using VIDazedize::Managers::EventListener;
using VIDazedize::Settings::Audio::AudioTypeId;
using VIDazedize::Utils::Extensions;
using ZiBPlatform::UI::FX::BookAnimations;

class BookAnimationsTest : public CoreTests::CoreTestFixture {
protected:
    void SetUp() override {
        CoreTestFixture::SetUp();
        // The template has to be registered before Instantiate can find it by its key, and the
        // audio listener is in place before the book exists, so no sound it sends is missed.
        BookAnimations::RegisterTemplate();
        Bus().AddEventListener(CoreEvents::Audio::Trigger_AudioPlay,
                               EventListener(this, "audio", [this](const Platform::ArgsPtr& a) {
                                   // The sound type is the only argument read here, so the same
                                   // call also disposes the argument list.
                                   sounds.push_back(Extensions::GetNextArgAndDispose<AudioTypeId>(a));
                               }));
        root = Platform::Templates::Instantiate(BookAnimations::TemplateKey);
        book = root->GetComponent<BookAnimations>();
    }
    void TearDown() override {
        // The test's own references go first, then running tweens, then the templates; the base
        // fixture, which supplies the bus and the clock, goes last.
        root.reset();
        book.reset();
        Platform::Tweens::KillAll();
        Platform::Templates::Clear();
        CoreTestFixture::TearDown();
    }

    // A copy of the values a page turn changes on a part, so it stays as it was while the part
    // moves on.
    struct Pose {
        Vector3 position;
        Vector3 angles;
        Vector2 size;
        Vector2 pivot;
    };
    static Pose PoseOf(const RectTransform& rect) {
        return {rect.transform().localPosition(), rect.transform().localEulerAngles(), rect.sizeDelta(),
                rect.pivot()};
    }
    // Folds an angle of 0 to 360 degrees into a signed one, so a small turn either way reads as
    // near zero: 350 becomes -10, while 180 stays 180.
    static float AngleZ(const RectTransform& rect) {
        float z = rect.transform().localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    static void ExpectPose(const Pose& expected, const RectTransform& rect, const char* part) {
        const Pose actual = PoseOf(rect);
        EXPECT_NEAR(expected.position.x, actual.position.x, 0.01f) << part;
        EXPECT_NEAR(expected.position.y, actual.position.y, 0.01f) << part;
        // Angles are compared by where they send the x axis, not number by number, because 0 and
        // 360 degrees, or two different Euler triples, can be the same rotation. The distance of
        // 1e-3 allows about 0.06 degrees.
        EXPECT_NEAR(0.0f,
                    Vector3::Distance(Platform::Quaternion::Euler(expected.angles) * Vector3(1, 0, 0),
                                      Platform::Quaternion::Euler(actual.angles) * Vector3(1, 0, 0)),
                    1e-3f)
            << part;
        EXPECT_NEAR(expected.size.x, actual.size.x, 0.01f) << part;
        EXPECT_NEAR(expected.size.y, actual.size.y, 0.01f) << part;
        EXPECT_NEAR(expected.pivot.x, actual.pivot.x, 1e-4f) << part;
    }
    // Counts one sound type only, so other sounds the book may send do not disturb the checks.
    int NotebookSounds() const {
        int count = 0;
        for (auto sound : sounds) {
            count += sound == AudioTypeId::Transition_Notebook_SE ? 1 : 0;
        }
        return count;
    }
    // Initialised, intro played and the book opened (0.8 s + 1.25 s).
    void Open() {
        book->Initialize();
        book->PlayIntro();
        // 0.15 s more than the 2.05 s of intro and opening, so the page turn sequence has been
        // built when this returns.
        AdvanceSeconds(2.2);
    }

    std::shared_ptr<Platform::SceneObject> root;
    std::shared_ptr<BookAnimations> book;
    std::vector<AudioTypeId> sounds;
};

TEST_F(BookAnimationsTest, SizingFollowsTheBookContainer) {
    // Chosen for round results: 600 by 800 has a diagonal of 1000, so the clip becomes 2000
    // square, and a page is half the container's width, 300, at its full height of 800.
    book->_bookContainer->SetSizeDelta({600, 800});
    book->_page->SetSizeDelta({480, 400});
    // Saved first because Initialize scales the shadows in place. Their factor is the new page
    // height over the old one, 800 / 400 = 2, and applies to width and height alike.
    const Vector2 cast = book->_castShadow->sizeDelta();
    const Vector2 curl = book->_curlShadow->sizeDelta();
    const Vector2 turning = book->_turningShadow->sizeDelta();
    book->Initialize();
    EXPECT_EQ(Vector2(2000, 2000), book->_clipRect->sizeDelta()) << "twice the container's diagonal";
    EXPECT_EQ(Vector2(300, 800), book->_page->sizeDelta());
    EXPECT_EQ(Vector2(300, 800), book->_pageContentPrev->sizeDelta());
    EXPECT_EQ(cast * 2.0f, book->_castShadow->sizeDelta()) << "a page of 400 grown to 800";
    EXPECT_EQ(curl * 2.0f, book->_curlShadow->sizeDelta());
    EXPECT_EQ(turning * 2.0f, book->_turningShadow->sizeDelta());
}

TEST_F(BookAnimationsTest, TheIntroDropsTheCoverThenOpensTheBookWithOneSound) {
    // The resting place, taken before the intro lifts the cover; the drop is measured against it
    // and has to end on it.
    const Vector3 place = book->_coverGroup->transform().localPosition();
    book->Initialize();
    EXPECT_FALSE(book->_smokeParticles->activeSelf());
    EXPECT_FALSE(book->_buttonContainer->gameObject().activeSelf());
    EXPECT_EQ(0.0f, book->_buttonContainer->alpha());
    EXPECT_EQ(0.0f, book->_bookContainer->GetComponent<Platform::UI::CanvasGroup>()->alpha());
    EXPECT_TRUE(book->_coverGroup->gameObject().activeSelf()) << "the closed cover is on screen";
    EXPECT_EQ(1.0f, book->_coverGroup->alpha());
    EXPECT_FALSE(book->_coverOpenFull->activeSelf());
    EXPECT_EQ(nullptr, book->pageTurnSequence());
    // A turn asked for before the book is open is ignored; it neither builds the sequence nor is
    // kept for later.
    book->PageNext(); // nothing to turn yet
    EXPECT_EQ(nullptr, book->pageTurnSequence());

    book->PlayIntro();
    // The steps add up: 0.1, 0.3, 0.55, 0.85, 1.45, 1.9 and 2.2 s since PlayIntro. The opening
    // starts at 0.8 s, so the later comments count from there, for example 1.45 - 0.8 = 0.65 s.
    AdvanceSeconds(0.1);
    EXPECT_GT(book->_coverGroup->transform().localPosition().y, place.y + 100.0f) << "dropping from above";
    EXPECT_LT(book->_coverGroup->transform().localScale().x, 1.0f);
    AdvanceSeconds(0.2); // 0.3 s
    EXPECT_TRUE(book->_smokeParticles->activeSelf());
    AdvanceSeconds(0.25); // 0.55 s
    EXPECT_NEAR(place.y, book->_coverGroup->transform().localPosition().y, 0.01f) << "landed";
    EXPECT_TRUE(book->_coverOpenRight->gameObject().activeSelf());
    // Silent at 0.55 s although the cover has landed: the sound belongs to the opening, not to the
    // drop.
    EXPECT_EQ(0, NotebookSounds());
    AdvanceSeconds(0.3); // 0.85 s: the book starts opening
    EXPECT_EQ(1, NotebookSounds());
    EXPECT_FALSE(book->_smokeParticles->activeSelf());
    EXPECT_EQ(1.0f, book->_bookContainer->GetComponent<Platform::UI::CanvasGroup>()->alpha());
    AdvanceSeconds(0.6); // 0.65 s into the opening: the closed cover is turning edge on
    EXPECT_GT(book->_coverClosed->transform().localEulerAngles().y, 45.0f);
    EXPECT_EQ(nullptr, book->pageTurnSequence()) << "only once the opening has ended";
    AdvanceSeconds(0.45); // 1.1 s in
    // By now the full open cover has replaced the right half, and the buttons are active; their
    // alpha is checked only at the next step, when the fade is over.
    EXPECT_FALSE(book->_coverOpenRight->gameObject().activeSelf());
    EXPECT_TRUE(book->_coverOpenFull->activeSelf());
    EXPECT_TRUE(book->_buttonContainer->gameObject().activeSelf());
    AdvanceSeconds(0.3); // 1.4 s in
    EXPECT_FALSE(book->_coverGroup->gameObject().activeSelf());
    EXPECT_NEAR(1.0f, book->_buttonContainer->alpha(), 1e-4f);
    ASSERT_NE(nullptr, book->pageTurnSequence());
    // The sequence is built without being started; it waits for PageNext.
    EXPECT_FALSE(book->pageTurnSequence()->IsPlaying());
    EXPECT_EQ(1, NotebookSounds()) << "once per intro";
    EXPECT_EQ(1.0f, book->_page->GetComponent<Platform::UI::CanvasGroup>()->alpha());
}

TEST_F(BookAnimationsTest, APageTurnGoesFromTheTemplatePosesToNeutralAndBack) {
    Open();
    ASSERT_NE(nullptr, book->pageTurnSequence());
    // The order matters: the poses and the names below use the same indexes, so template_[0] is
    // the clip, template_[4] the curl shadow and template_[5] the turning shadow.
    const RectTransform* parts[] = {book->_clipRect.get(),        book->_page.get(),
                                    book->_pageContentPrev.get(), book->_castShadow.get(),
                                    book->_curlShadow.get(),      book->_turningShadow.get()};
    std::vector<Pose> template_;
    for (const auto* part : parts) {
        // Taken after Open, so the sizes are those Initialize has already scaled, and the factors
        // checked below are relative to them.
        template_.push_back(PoseOf(*part));
    }
    const float turningAlpha = book->_turningShadow->GetComponent<Platform::UI::Image>()->color().a;

    book->PageNext();
    // The extra 0.05 s carries the turn past its end, so the final values are read and not those
    // of the last frame before it.
    AdvanceSeconds(book->_duration + 0.05);
    EXPECT_NEAR(0.0f, book->_clipRect->transform().localPosition().x, 0.01f);
    EXPECT_NEAR(template_[0].position.y, book->_clipRect->transform().localPosition().y, 0.01f)
        << "the mask moves along x only";
    EXPECT_NEAR(0.0f, AngleZ(*book->_clipRect), 0.01f);
    EXPECT_EQ(Vector3::zero(), book->_page->transform().localPosition());
    EXPECT_NEAR(1.0f, book->_page->pivot().x, 1e-4f);
    EXPECT_NEAR(0.0f, book->_pageContentPrev->pivot().x, 1e-4f);
    // The absolute value is needed because a half turn may come back as 180 or, a rounding step
    // above it, as nearly -180.
    EXPECT_NEAR(180.0f, std::abs(AngleZ(*book->_curlShadow)), 0.01f);
    EXPECT_NEAR(template_[4].size.x * 2.0f, book->_curlShadow->sizeDelta().x, 0.01f);
    EXPECT_NEAR(template_[5].size.x / 3.0f, book->_turningShadow->sizeDelta().x, 0.01f);
    EXPECT_NEAR(0.0f, book->_castShadow->GetComponent<Platform::UI::Image>()->color().a, 1e-4f);
    EXPECT_NEAR(1.0f, book->_turningShadow->GetComponent<Platform::UI::Image>()->color().a, 1e-4f);

    // Back at once after a forward turn: from the neutral pose to the template poses.
    book->PagePrev();
    // Shortly after the start the pivot is still near its end value of 1, which shows that the
    // turn runs back from there and does not jump to the template pose first.
    AdvanceSeconds(0.05);
    EXPECT_GT(book->_page->pivot().x, 0.9f) << "running backwards from the end";
    // Together with the 0.05 s above this covers the whole way back plus the same margin as the
    // forward turn.
    AdvanceSeconds(book->_duration);
    const char* names[] = {"clip", "page", "under", "cast", "curl", "turning"};
    for (std::size_t i = 0; i < template_.size(); ++i) {
        ExpectPose(template_[i], *parts[i], names[i]);
    }
    EXPECT_NEAR(turningAlpha, book->_turningShadow->GetComponent<Platform::UI::Image>()->color().a, 1e-4f);
    EXPECT_TRUE(book->pageTurnSequence()->IsActive()) << "kept to be replayed";
    // A second forward turn after a full round trip must reach the same neutral pose, so playing
    // backwards leaves nothing shifted.
    book->PageNext();
    AdvanceSeconds(book->_duration + 0.05);
    EXPECT_EQ(Vector3::zero(), book->_page->transform().localPosition());
}

} // namespace
