/*
 * Paints two pictures in code, the pointing glove and the tilted phone, and moves the glove over
 * the button being taught. The shapes are distance functions, negative inside, so the smaller of
 * two joins them and subtracting a number grows the outline. Each Update asks target() for the
 * button, then turns the button's box and the parent's box into an anchored position. The
 * fingertip fraction ties both halves together: the painting puts the tip there and Update uses it
 * as the pivot.
 */
#include "level/TutorialHand.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/animation/Animator.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/PaintedPicture.h"
#include "platform/ui/ProceduralImages.h"
#include "platform/ui/UiRect.h"

namespace rf {

namespace {

using paint::circle;
using paint::ellipse;
using paint::Rgb;
using paint::stroke;

// The glove and cuff coordinates are pixels of this square, so changing the size alone would shift
// the tip away from kFingertip: its x of 0.42 is 54 / 128.
constexpr int kSize = 128;
// Where the fingertip sits in the picture, as a fraction (x right, y up as UI layout has it).
constexpr Vec2 kFingertip{0.42f, 0.03f};

// The glove pointing down, fingertip at the bottom.
float glove(Vec2 p) {
    float d = stroke(p, {54, 118}, {54, 58}, 11.0f);  // index finger
    d = std::min(d, ellipse(p, {70, 46}, {30, 25}));  // back of the hand
    d = std::min(d, circle(p, {70, 70}, 12.0f));      // curled fingers
    d = std::min(d, circle(p, {86, 66}, 11.0f));
    d = std::min(d, circle(p, {98, 56}, 10.0f));
    d = std::min(d, stroke(p, {42, 48}, {30, 70}, 9.0f));  // thumb
    return d;
}

float cuff(Vec2 p) {
    return stroke(p, {56, 16}, {90, 22}, 13.0f);
}

Image handPicture() {
    paint::Canvas c(kSize, kSize);
    const Rgb outline{0.10f, 0.10f, 0.14f};
    // The fills go from back to front. This one is the joined shape grown by 4.5 pixels, and what
    // the later fills leave uncovered of it is the dark rim.
    c.fill([](Vec2 p) { return std::min(glove(p), cuff(p)) - 4.5f; }, outline);
    c.fill(glove, [](Vec2 p) {
        // A little shade towards the palm side so the glove reads as round.
        const float t = std::clamp((p.x - 30.0f) / 80.0f, 0.0f, 1.0f);
        return paint::mix(Rgb{1.0f, 1.0f, 1.0f}, Rgb{0.80f, 0.84f, 0.90f}, t);
    });
    c.fill([](Vec2 p) { return stroke(p, {62, 66}, {66, 74}, 1.6f); }, Rgb{0.55f, 0.58f, 0.65f});
    c.fill(cuff, Rgb{0.95f, 0.78f, 0.18f});
    return c.finish();
}

// A phone held level, tipped both ways by the two curved arrows above it.
Image tiltPicture() {
    paint::Canvas c(256, 144);
    const Rgb ink{1.0f, 0.82f, 0.24f};
    auto body = [](Vec2 p) {
        // Rounded box: half extents 62 by 30 plus a corner radius of 10 give a body 144 by 80
        // pixels around (128, 92).
        const Vec2 q = glm::abs(p - Vec2(128, 92)) - Vec2(62, 30);
        return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - 10.0f;
    };
    c.fill([&](Vec2 p) { return body(p) - 4.0f; }, Rgb{0.10f, 0.10f, 0.14f});
    c.fill(body, Rgb{0.92f, 0.94f, 0.97f});
    c.fill(
        [](Vec2 p) {
            const Vec2 q = glm::abs(p - Vec2(128, 92)) - Vec2(46, 20);
            return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - 4.0f;
        },
        Rgb{0.22f, 0.55f, 0.86f});
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 centre{128, 100};
        auto arc = [=](Vec2 p) {
            const Vec2 d = p - centre;
            // A band 5 pixels to each side of radius 86, so it covers 81 to 91 pixels from the
            // centre.
            const float ring = std::abs(glm::length(d) - 86.0f) - 5.0f;
            const float angle = std::atan2(-d.y, d.x * side);  // 0 = out to the side, up is positive
            // Outside the wedge the distance is held at 6 or more, which counts as outside the
            // shape and cuts the ring down to an arc.
            return (angle > 0.55f && angle < 1.25f) ? ring : std::max(ring, 6.0f);
        };
        c.fill(arc, ink);
        // Just below the arc's lower end at 0.55, so the arrowhead joins on there.
        const float a = 0.5f;
        const Vec2 tip = centre + 86.0f * Vec2(side * std::cos(a), -std::sin(a));
        c.fill(
            [=](Vec2 p) {
                // The left triangle mirrors the right one's offsets and swaps the last two
                // corners, which keeps both winding the same way.
                return paint::polygon(
                    p, side > 0
                           ? std::vector<Vec2>{tip + Vec2(-14, -6), tip + Vec2(14, -8), tip + Vec2(4, 14)}
                           : std::vector<Vec2>{tip + Vec2(14, -6), tip + Vec2(-4, 14), tip + Vec2(-14, -8)});
            },
            ink);
    }
    return c.finish();
}

std::function<Image()> paintedOnce(Image (*paint)()) {
    return [paint] {
        // One map serves every function made here, so it is keyed by the painter: each picture is
        // painted at its first request and copied from the map afterwards.
        static std::map<Image (*)(), Image> painted;
        auto it = painted.find(paint);
        if (it == painted.end()) it = painted.emplace(paint, paint()).first;
        return it->second;
    };
}

}  // namespace

void registerTutorialPictures() {
    registerProceduralImage("tutorialHand", paintedOnce(handPicture));
    registerProceduralImage("tutorialTilt", paintedOnce(tiltPicture));
}

// The booleans are tested in a fixed order, so throttle wins if several are set. The "tilt"
// boolean picks the object in `lean`.
GameObject* TutorialHand::target() const {
    const Animator* anim = gameObject().getComponent<Animator>();
    if (!anim) return nullptr;
    if (anim->getBool("throttle")) return throttle.get();
    if (anim->getBool("brake")) return brake.get();
    if (anim->getBool("tilt")) return lean.get();
    if (anim->getBool("jump")) return jump.get();
    return nullptr;
}

void TutorialHand::Update() {
    GameObject* button = target();
    UiRect* rect = gameObject().getComponent<UiRect>();
    GameObject* parent = gameObject().parentObject();
    // Without a button, a rect or a parent the hand stays where it is and the tap's phase stands
    // still.
    if (!button || !rect || !parent) return;
    const std::optional<UiBox> aim = uiBoxOf(*button);
    const std::optional<UiBox> frame = uiBoxOf(*parent);
    if (!aim || !frame) return;
    // The phase runs from 0 to 1 once per tap. Lift is 1 at phase 0, 0.5 at 0.15, 0 at 0.3 when
    // the tip touches, and 0.5 again at 0.65.
    phase_ = std::fmod(phase_ + Time::unscaledDeltaTime() * tapsPerSecond, 1.0f);
    // Quick down onto the button, slower back up.
    const float lift = phase_ < 0.3f ? 1.0f - phase_ / 0.3f : (phase_ - 0.3f) / 0.7f;
    const UiRectF target = aim->canvasRect();
    // A little above the middle: 15 units up on a button 100 units high.
    const Vec2 touch{target.center().x, target.center().y + target.height() * 0.15f};
    rect->anchorMin = rect->anchorMax = Vec2(0, 0);
    rect->pivot = kFingertip;
    // The anchors sit at the parent's lower left corner, so that corner is taken off the local
    // point: with a minimum of (-400, -300), the point (100, 50) becomes (500, 350).
    rect->anchoredPosition = frame->toLocal(touch + Vec2(0, tapHeight * lift)) - frame->local.min;
}

void TutorialHand::describe(TypeBuilder<TutorialHand>& t) {
    t.field("throttle", &TutorialHand::throttle)
        .field("brake", &TutorialHand::brake)
        .field("lean", &TutorialHand::lean)
        .field("jump", &TutorialHand::jump)
        .field("tapHeight", &TutorialHand::tapHeight)
        .field("tapsPerSecond", &TutorialHand::tapsPerSecond);
}

}  // namespace rf
