// Keyboard and gamepad focus of the UI system: which buttons can take it, moving it, clicking
// with it and drawing its ring.
#include <algorithm>
#include <cmath>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerTargets.h"
#include "platform/ui/UiSystem.h"

namespace rf {

namespace {

// Every enabled Button on the object is visited, but only the first one that responds is kept; the
// result is null when none does.
Button* respondingButton(const GameObject& o) {
    Button* found = nullptr;
    o.forEachEnabled<Button>([&](Button& b) {
        if (!found && b.responds()) found = &b;
    });
    return found;
}

// The topmost visit taking pointers at p, honouring clips unless asked not to.
GameObject* topmostAt(const std::vector<UiSystem::Visit>& visits, Vec2 p) {
    // The list runs from the bottom element to the top one, so it is searched backwards and the
    // first match wins.
    for (auto it = visits.rbegin(); it != visits.rend(); ++it)
        if (it->rect.contains(p) && (!it->clip || it->clip->contains(p)) && takesPointers(*it->object))
            return it->object;
    return nullptr;
}

}  // namespace

std::vector<UiSystem::Visit> UiSystem::visits() const {
    std::vector<Visit> out;
    walk([&](const Visit& v) { out.push_back(v); });
    return out;
}

// One active canvas with the flag is enough to turn navigation on.
bool UiSystem::navigationOn() const {
    for (Canvas* c : engine_.findObjectsOfType<Canvas>())
        if (c->navigation && c->isActiveAndEnabled()) return true;
    return false;
}

// Tests each button against a single snapshot of the layout, as if a finger came down on its
// centre. Results keep the order of the layout walk, which decides between several preferred
// buttons in navigate().
std::vector<UiSystem::FocusCandidate> UiSystem::focusCandidates() const {
    std::vector<FocusCandidate> out;
    std::vector<Visit> all = visits();
    // A finger cannot land off the window (a panel slid out of sight keeps its buttons there).
    const UiRectF window{{0, 0}, windowSize_};
    for (const Visit& v : all) {
        const Canvas* own = canvasOf(*v.object);
        // The flag counts on either canvas: the one the walk carries or the one canvasOf finds for
        // the object.
        if (!v.canvas->navigation && !(own && own->navigation)) continue;
        Button* b = respondingButton(*v.object);
        if (!b || v.rect.empty()) continue;
        Vec2 centre = v.rect.center();
        bool reachable;
        if (!v.clip || v.clip->contains(centre)) {
            GameObject* hit = window.contains(centre) ? topmostAt(all, centre) : nullptr;
            // The finger may land on an image or label inside the button, so the handler of the
            // hit is compared, not the hit itself.
            reachable = hit && pressHandlerOf(hit) == v.object;
        } else {
            // Scrolled out of its list: it counts while the list itself can be reached where the
            // button would come into view.
            UiRectF inner = *v.clip;
            if (inner.empty()) continue;
            // Pulls the centre to a point one pixel inside the clip. With a clip from y 100 to 300
            // and a centre at y 450, p.y becomes 299. The inner max keeps the upper bound from
            // dropping below the lower one when the clip is under two pixels wide.
            Vec2 p = glm::clamp(centre, inner.min + Vec2(1.0f),
                                glm::max(inner.min + Vec2(1.0f), inner.max - Vec2(1.0f)));
            GameObject* hit = window.contains(p) ? topmostAt(all, p) : nullptr;
            GameObject* list = clippingScrollViewOf(v.object);
            // Any element of the same scroll view will do as the hit; something lying over the
            // list belongs to another view or to none, and rules the button out.
            reachable = hit && list && clippingScrollViewOf(hit) == list;
        }
        if (reachable) out.push_back({v.object, v.rect, b->defaultFocus});
    }
    return out;
}

std::vector<std::pair<std::string, UiRectF>> UiSystem::focusableButtons() const {
    std::vector<std::pair<std::string, UiRectF>> out;
    for (const FocusCandidate& c : focusCandidates()) out.emplace_back(c.object->path(), c.rect);
    return out;
}

GameObject* UiSystem::focusedButton() const {
    // focus_ outlives a hidden ring, so the next move can resume there while callers get nullptr.
    return focusShown_ ? focus_.get() : nullptr;
}

std::string UiSystem::focusedPath() const {
    GameObject* o = focusedButton();
    return o ? o->path() : std::string();
}

bool UiSystem::setFocus(const std::string& path) {
    GameObject* target = engine_.find(path);
    if (!target) return false;
    // Only a current candidate is accepted; on failure the earlier focus stays as it was.
    for (const FocusCandidate& c : focusCandidates())
        if (c.object == target) {
            moveFocusTo(*target);
            return true;
        }
    return false;
}

void UiSystem::moveFocusTo(GameObject& button) {
    focus_ = button.refAs<GameObject>();
    focusShown_ = true;
    // The list is asked to scroll before the centre is read, so a shift made by reveal() is
    // included. Without a rectangle the earlier centre stays.
    if (GameObject* list = clippingScrollViewOf(&button))
        if (ScrollView* s = list->getComponent<ScrollView>()) s->reveal(button);
    if (std::optional<UiRectF> r = windowRect(button)) focusCentre_ = r->center();
}

// Keys and the d-pad go first and return before the stick state is touched; of two pressed
// together, the earlier row of the table wins. The stick part counts time down, so this must run
// once per input step.
int UiSystem::readFocusMove(const Input& in) {
    struct Way {
        FocusMove move;
        Key key;
        PadButton pad;
    };
    static const Way ways[] = {{FocusMove::Left, Key::Left, PadButton::DPadLeft},
                               {FocusMove::Right, Key::Right, PadButton::DPadRight},
                               {FocusMove::Up, Key::Up, PadButton::DPadUp},
                               {FocusMove::Down, Key::Down, PadButton::DPadDown}};
    for (const Way& w : ways)
        if (in.keyDown(w.key) || in.padButtonDown(w.pad)) return static_cast<int>(w.move);

    // The stick moves once when it leans past the threshold, then repeats while held.
    float x = in.padAxis(PadAxis::LeftX), y = in.padAxis(PadAxis::LeftY);  // pad y runs down
    int stick = static_cast<int>(FocusMove::None);
    // The stronger axis decides and a tie goes sideways. With a threshold of 0.5, x = 0.4 and y =
    // -0.7 give Up.
    if (std::max(std::abs(x), std::abs(y)) >= stickThreshold) {
        if (std::abs(x) >= std::abs(y))
            stick = static_cast<int>(x > 0 ? FocusMove::Right : FocusMove::Left);
        else
            stick = static_cast<int>(y > 0 ? FocusMove::Down : FocusMove::Up);
    }
    // A new direction counts at once and starts the long delay. Letting go also lands here, so a
    // second flick the same way moves again without waiting.
    if (stick != stickMove_) {
        stickMove_ = stick;
        stickWait_ = stickRepeatDelay;
        return stick;
    }
    if (stick == static_cast<int>(FocusMove::None)) return stick;
    stickWait_ -= engine_.time().unscaledDeltaTime;
    if (stickWait_ > 0) return static_cast<int>(FocusMove::None);
    // Adding the interval instead of assigning it carries the overshoot along: 0.01 s left minus a
    // 0.03 s frame is -0.02, and the next wait becomes 0.13 s. The floor replaces a zero or
    // negative interval.
    stickWait_ += std::max(stickRepeatInterval, 0.01f);
    return stick;
}

void UiSystem::navigate(const Input& in) {
    if (!navigationOn()) {
        // Forgetting the button too makes navigation start afresh when it comes back, instead of
        // on a button remembered from before.
        focus_ = {};
        focusShown_ = false;
        activating_ = false;
        activated_ = {};
        stickMove_ = 0;
        return;
    }
    auto move = static_cast<FocusMove>(readFocusMove(in));
    const bool activateDown = in.keyDown(Key::Return) || in.padButtonDown(PadButton::A);
    const bool activateHeld = in.key(Key::Return) || in.padButton(PadButton::A);
    // Spares the layout walk when there is nothing to move, press, release or keep up to date. The
    // stick has been read by then, so its timer still runs.
    if (move == FocusMove::None && !activateDown && !activating_ && !focusShown_) return;

    // rects runs parallel to candidates, so an index from the focus helpers fits both; -1 stands
    // for none.
    std::vector<FocusCandidate> candidates = focusCandidates();
    std::vector<UiRectF> rects;
    for (const FocusCandidate& c : candidates) rects.push_back(c.rect);
    auto indexOf = [&](const GameObject* o) {
        for (size_t i = 0; i < candidates.size(); ++i)
            if (candidates[i].object == o) return static_cast<int>(i);
        return -1;
    };

    int current = focusShown_ ? indexOf(focus_.get()) : -1;
    if (focusShown_ && current < 0) {
        // The focused button went away (hidden, switched off, covered): its nearest neighbour
        // takes over.
        current = nearestFocus(rects, focusCentre_);
        if (current >= 0)
            moveFocusTo(*candidates[current].object);
        else
            focusShown_ = false;
    } else if (current >= 0) {
        // Buttons can move or scroll, so the centre is refreshed while the button is still there;
        // it is the starting point for finding a neighbour once it goes away.
        focusCentre_ = rects[current].center();
    }

    if (move != FocusMove::None) {
        int next = -1;
        if (current < 0) {
            // The ring shows again where a pointer hid it, else on the default button.
            next = focusShown_ ? -1 : indexOf(focus_.get());
            for (size_t i = 0; i < candidates.size() && next < 0; ++i)
                if (candidates[i].preferred) next = static_cast<int>(i);
            if (next < 0) next = topLeftFocus(rects);
        } else {
            next = nextFocus(rects, rects[current], move);
            // With no button that way the focus stays put, and moveFocusTo() below reveals it
            // again.
            if (next < 0) next = current;
        }
        if (next >= 0) {
            moveFocusTo(*candidates[next].object);
            current = next;
        }
    }

    // Comes after the move, so an arrow and Return in the same step press the newly focused
    // button. Without a ring there is nothing to press.
    if (activateDown && !activating_ && current >= 0) {
        if (Button* b = respondingButton(*candidates[current].object)) {
            // The flag is kept apart from the reference, which can go null if the object is
            // destroyed while the key is still down.
            activating_ = true;
            activated_ = candidates[current].object->refAs<GameObject>();
            holderDown(*b);
        }
    }
    // Not an else branch: a key pressed and lifted within one step presses above and releases
    // here, which makes a full click.
    if (activating_ && !activateHeld) {
        activating_ = false;
        GameObject* held = activated_.get();
        activated_ = {};
        if (held)
            if (Button* b = held->getComponent<Button>()) {
                // Like a finger lifted off the button: a click only while it is still the one
                // in focus.
                bool click = focusShown_ && focus_.get() == held;
                if (b->isHeld()) holderUp(*b, click);
            }
    }
}

void UiSystem::drawFocusRing() {
    // focusVisit_ comes from the draw walk, so the ring has to be drawn after it.
    if (!focusShown_ || !focusVisit_) return;
    const Visit& v = *focusVisit_;
    if (v.clip && v.clip->intersect(v.rect).empty()) return;
    const float unit = v.canvas->scaleFactor();
    // Fallback for other images: a 160 by 64 button gets a radius of 12. A pill, circle or ring
    // image gets half the shorter side, here 32, and an explicit corner radius is scaled from
    // canvas units to pixels.
    float radius = std::min(v.rect.width(), v.rect.height()) * (12.0f / 64.0f);
    if (UiImage* img = v.object->getComponent<UiImage>()) {
        const std::string& name = img->imageName();
        if (name == "pill" || name == "circle" || name == "ring")
            radius = std::min(v.rect.width(), v.rect.height()) * 0.5f;
        else if (img->cornerRadius >= 0 && (name == "roundedRect" || name.empty()))
            radius = img->cornerRadius * unit;
        else if (name.empty())
            radius = 0;
    }
    // A gentle breathing of the glow, on unscaled time so it runs in a paused game.
    float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(engine_.time().realtimeSinceStartup * 4.0));
    // Box and corner radius grow by the same amount, which keeps the ring parallel to the button's
    // edge. The fill has zero alpha, so the button shows through.
    auto ring = [&](float grow, float width, float softness, Color colour) {
        UiDrawCommand cmd;
        cmd.kind = UiDrawCommand::Kind::Shape;
        cmd.min = v.rect.min - Vec2(grow);
        cmd.max = v.rect.max + Vec2(grow);
        cmd.cornerRadius = radius + grow;
        cmd.color = {colour.r, colour.g, colour.b, 0.0f};
        cmd.outlineColor = colour;
        cmd.outlineWidth = width;
        cmd.softness = softness;
        cmd.owner = "focus:" + v.object->path();
        if (v.clip) {
            // The ring may stand out of a list as far as it stands out of the button.
            cmd.clipped = true;
            cmd.clipMin = v.clip->min - Vec2(grow + softness);
            cmd.clipMax = v.clip->max + Vec2(grow + softness);
        }
        drawList_.commands.push_back(std::move(cmd));
    };
    // The glow is queued first so that the crisp ring lies over it. Its alpha swings between 0.45
    // and 0.80, about once every 1.6 seconds.
    ring(7.0f * unit, 6.0f * unit, 6.0f * unit, {1.0f, 0.82f, 0.29f, 0.45f + 0.35f * pulse});  // glow
    ring(4.0f * unit, 3.5f * unit, 0.0f, {1.0f, 0.97f, 0.85f, 0.95f});                         // ring
}

}  // namespace rf
