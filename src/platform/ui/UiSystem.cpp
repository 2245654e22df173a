/*
 * Lays out what lies under each enabled outermost canvas and uses that one walk for drawing, hit
 * tests and queries, so the object visited last is drawn on top and wins the hit. processInput()
 * turns pointer events into button holds, clicks, slider values and scroll drags, with the state
 * of each pointer kept in pointers_ from down to up. Key bindings run after the pointers and press
 * buttons through the same holderDown() and holderUp(), which also tell the press observers.
 * drawList() rebuilds its commands when they are marked stale.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/input/KeyBinding.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StyledCommands.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiPointerTargets.h"

namespace rf {

namespace {

// Looks at this object alone and keeps the first enabled match; later ones are passed over because
// the loop is not cut short.
template <class T>
T* enabledComponent(const GameObject& o) {
    T* found = nullptr;
    o.forEachEnabled<T>([&](T& c) {
        if (!found) found = &c;
    });
    return found;
}

Color multiply(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A slider alone does not make its object take pointers. It is reached through something that
// does, such as an image on it or on a child, from which pressHandlerOf() climbs to the slider.
bool takesPointersHere(const GameObject& o) {
    bool takes = false;
    o.forEachEnabled<UiImage>([&](UiImage& i) { takes = takes || i.raycastTarget; });
    o.forEachEnabled<RawImage>([&](RawImage& r) { takes = takes || r.raycastTarget; });
    o.forEachEnabled<Label>([&](Label& l) { takes = takes || l.raycastTarget; });
    return takes || enabledComponent<Button>(o) || enabledComponent<ScrollView>(o);
}

// The nearest object at or above `from`, up to its canvas, with a component the test accepts.
template <class Test>
GameObject* nearestUp(GameObject* from, Test test) {
    // The climb ends at the outermost canvas, which is itself still tested. Without a canvas it
    // runs up to the root object.
    const Canvas* canvas = from ? canvasOf(*from) : nullptr;
    const GameObject* stop = canvas ? &canvas->gameObject() : nullptr;
    for (GameObject* o = from; o; o = o->parentObject()) {
        if (test(*o)) return o;
        if (o == stop) break;
    }
    return nullptr;
}

}  // namespace

bool takesPointers(const GameObject& o) {
    return takesPointersHere(o);
}

GameObject* pressHandlerOf(GameObject* hit) {
    return nearestUp(
        hit, [](GameObject& o) { return enabledComponent<Button>(o) || enabledComponent<Slider>(o); });
}

namespace {

// Buttons are passed over, so a drag begun on a button in a list reaches the list. A slider inside
// a list is met first and keeps the drag for itself.
GameObject* dragHandlerOf(GameObject* hit) {
    return nearestUp(
        hit, [](GameObject& o) { return enabledComponent<Slider>(o) || enabledComponent<ScrollView>(o); });
}

}  // namespace

GameObject* clippingScrollViewOf(GameObject* from) {
    return nearestUp(from, [](GameObject& o) {
        ScrollView* s = enabledComponent<ScrollView>(o);
        return s && s->clipContent;
    });
}

namespace {}  // namespace

UiSystem* UiSystem::current() {
    Engine* e = Engine::currentOrNull();
    return e ? e->system<UiSystem>() : nullptr;
}

void UiSystem::setWindowSize(Vec2 pixels) {
    // A zero, negative, infinite or NaN size is ignored and the last accepted one stays in force.
    if (pixels.x > 0 && pixels.y > 0 && std::isfinite(pixels.x) && std::isfinite(pixels.y))
        windowSize_ = pixels;
}

// --- layout walk -------------------------------------------------------------------------

void UiSystem::walk(const std::function<void(const Visit&)>& fn) const {
    std::vector<Canvas*> canvases;
    // A nested canvas is not a starting point, because the walk from the outermost one already
    // visits it; starting there too would draw and hit its content twice.
    for (Canvas* c : engine_.findObjectsOfType<Canvas>())
        if (c->enabled() && canvasOf(c->gameObject()) == c) canvases.push_back(c);
    // Lower sort orders are visited first and so end up underneath. The sort is stable, so
    // canvases with equal orders keep the order in which they were found.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });

    std::vector<const GameObject*> viewports;
    // Collected once per walk, so that visit() can tell from the object alone whether it clips its
    // children.
    for (ScrollView* s : engine_.findObjectsOfType<ScrollView>())
        if (s->enabled() && s->clipContent) viewports.push_back(&s->viewObject());

    for (Canvas* c : canvases) visit(c->gameObject(), *c, c->rootBox(), std::nullopt, viewports, fn);
}

void UiSystem::visit(GameObject& object, const Canvas& canvas, const UiBox& box, std::optional<UiRectF> clip,
                     const std::vector<const GameObject*>& viewports,
                     const std::function<void(const Visit&)>& fn) const {
    Visit v{&object, &canvas, box, canvas.canvasToWindow(box.canvasRect()), clip};
    fn(v);
    // Done after fn(v), so a viewport is clipped by those above it but not by itself. Nested ones
    // narrow the region: an outer 0..100 and an inner 50..150 leave 50..100 for the children.
    if (std::find(viewports.begin(), viewports.end(), &object) != viewports.end())
        clip = clip ? clip->intersect(v.rect) : v.rect;
    // Nothing a walk calls adds or removes objects, so the list is read in place.
    for (const auto& child : object.transform().children()) {
        // Skipping a child leaves out its whole subtree. activeSelf() is enough here, since the
        // objects between it and the canvas have passed the same test.
        if (!child || !child->activeSelf() || child->isMarkedForDestruction()) continue;
        const Transform& t = child->transform();
        visit(*child, canvas, childBox(box, child->getComponent<UiRect>(), t.localPosition(), t.localScale()),
              clip, viewports, fn);
    }
}

std::optional<UiRectF> UiSystem::windowRect(const GameObject& object) const {
    // Clipping plays no part in this result, so an object scrolled out of its list still has a
    // rectangle and counts as shown for isShown() and pressButton().
    if (!object.activeInHierarchy()) return std::nullopt;
    Canvas* canvas = canvasOf(object);
    std::optional<UiBox> box = uiBoxOf(object);
    if (!canvas || !box || !canvas->enabled()) return std::nullopt;
    return canvas->canvasToWindow(box->canvasRect());
}

std::optional<UiRectF> UiSystem::windowRect(const std::string& path) const {
    GameObject* o = engine_.find(path);
    return o ? windowRect(*o) : std::nullopt;
}

bool UiSystem::isShown(const std::string& path) const {
    return windowRect(path).has_value();
}

GameObject* UiSystem::hitTest(Vec2 p) const {
    GameObject* top = nullptr;
    walk([&](const Visit& v) {
        // Each match replaces the one before, and the walk goes in drawing order, so the topmost
        // object remains. A point outside the clip region misses even when it is inside the
        // object's own rectangle.
        if (v.rect.contains(p) && (!v.clip || v.clip->contains(p)) && takesPointers(*v.object))
            top = v.object;
    });
    return top;
}

std::vector<Label*> UiSystem::visibleLabels() const {
    std::vector<Label*> out;
    walk([&](const Visit& v) {
        // Labels scrolled fully out of view are left out; one that still shows in part is kept.
        if (v.clip && v.clip->intersect(v.rect).empty()) return;
        for (Label* l : v.object->getComponents<Label>())
            if (l->enabled()) out.push_back(l);
    });
    return out;
}

std::vector<std::string> UiSystem::visibleTexts() const {
    std::vector<std::string> out;
    for (Label* l : visibleLabels()) out.push_back(l->plainText());
    return out;
}

bool UiSystem::isTextShown(const std::string& text) const {
    for (const std::string& t : visibleTexts())
        if (t == text) return true;
    return false;
}

std::optional<std::string> UiSystem::labelText(const std::string& path) const {
    GameObject* o = engine_.find(path);
    if (!o || !windowRect(*o)) return std::nullopt;
    Label* l = enabledComponent<Label>(*o);
    if (!l) return std::nullopt;
    return l->plainText();
}

// --- drawing -----------------------------------------------------------------------------

const UiDrawList& UiSystem::drawList() const {
    // Building only reads the scene (and fills label layout caches).
    if (drawListStale_) const_cast<UiSystem*>(this)->buildDrawList();
    return drawList_;
}

const UiDrawList& UiSystem::buildDrawList() {
    drawListStale_ = false;
    drawList_.clear();
    // The walk sets this again if it meets the focused object; otherwise it stays empty. The ring
    // step comes after the walk because it needs that visit, and so that it follows the other
    // commands.
    focusVisit_.reset();
    walk([this](const Visit& v) { draw(v); });
    drawFocusRing();
    return drawList_;
}

void UiSystem::draw(const Visit& v) {
    // Recorded before the clip test, so the visit is known even when the focused object is
    // scrolled out of view.
    if (focusShown_ && v.object == focus_.get()) focusVisit_ = v;
    if (v.clip && v.clip->intersect(v.rect).empty()) return;
    const GameObject& o = *v.object;
    Button* button = enabledComponent<Button>(o);
    std::string path;  // only objects that draw need their path
    auto push = [&](UiDrawCommand cmd) {
        if (path.empty()) path = o.path();
        cmd.owner = path;
        if (v.clip) {
            cmd.clipped = true;
            cmd.clipMin = v.clip->min;
            cmd.clipMax = v.clip->max;
        }
        drawList_.commands.push_back(std::move(cmd));
    };
    // Canvas scale times the object's vertical scale, used for styling lengths: 2 and -0.5 give 1.
    // The sign is dropped so that a flipped object keeps positive lengths.
    const float unit = v.canvas->scaleFactor() * std::abs(v.box.scale.y);
    std::vector<UiDrawCommand> styled;
    auto drawImage = [&](const UiImage& img) {
        // The buffer is shared by the object's images and labels. Without clearing it, commands
        // already moved out for the previous one would be pushed again.
        styled.clear();
        appendImageCommands(img, v.rect, unit, button ? button->tint() : Color{}, styled);
        for (UiDrawCommand& cmd : styled) push(std::move(cmd));
    };
    auto drawRaw = [&](const RawImage& raw) {
        UiDrawCommand cmd;
        // Without a texture the object is still drawn, as a plain rectangle in its colour.
        cmd.kind = raw.texture ? UiDrawCommand::Kind::Image : UiDrawCommand::Kind::Rect;
        cmd.image = raw.texture;
        cmd.min = v.rect.min;
        cmd.max = v.rect.max;
        cmd.color = button ? multiply(raw.color, button->tint()) : raw.color;
        push(std::move(cmd));
    };
    auto drawLabel = [&](const Label& label) {
        TextLayoutOptions opt;
        opt.pixelSize = label.fontSize * v.canvas->scaleFactor() * std::abs(v.box.scale.y);
        opt.align = label.alignment;
        opt.wrap = label.wrap;
        opt.lineSpacing = label.lineSpacing;
        opt.bold = label.bold;
        styled.clear();
        appendLabelCommands(label, label.layout(v.rect, opt), opt.pixelSize, unit, styled);
        for (UiDrawCommand& cmd : styled) push(std::move(cmd));
    };
    // Commands follow the order of the components; with drawables of one kind only (the usual
    // case) the cached per-kind list already has that order.
    int kinds =
        !o.matchesOf<UiImage>().empty() + !o.matchesOf<RawImage>().empty() + !o.matchesOf<Label>().empty();
    // This counts kinds, not components: two labels alone give 1 and take the short path, while an
    // image with a label gives 2 and needs the ordered loop below.
    if (kinds <= 1) {
        o.forEachEnabled<UiImage>(drawImage);
        o.forEachEnabled<RawImage>(drawRaw);
        o.forEachEnabled<Label>(drawLabel);
        return;
    }
    for (auto& c : o.components()) {
        // This loop reads the plain component list, so it has to leave out empty, disabled and
        // dying entries itself.
        if (!c || !c->enabled() || c->isDestroyed() || c->isMarkedForDestruction()) continue;
        if (auto* img = dynamic_cast<UiImage*>(c.get()))
            drawImage(*img);
        else if (auto* raw = dynamic_cast<RawImage*>(c.get()))
            drawRaw(*raw);
        else if (auto* label = dynamic_cast<Label*>(c.get()))
            drawLabel(*label);
    }
}

// --- pointers ----------------------------------------------------------------------------

void UiSystem::pointerDown(int64_t id, Vec2 p) {
    // Nothing is hit here. The event waits in the Input, or in pending_ when there is none, until
    // processInput() handles it; using one route or the other keeps it from being handled twice.
    if (Input* in = input())
        in->touchDown(id, p);
    else
        pending_.push_back({PointerEvent::Kind::Down, id, p});
}
void UiSystem::pointerMove(int64_t id, Vec2 p) {
    if (Input* in = input())
        in->touchMove(id, p);
    else
        pending_.push_back({PointerEvent::Kind::Move, id, p});
}
void UiSystem::pointerUp(int64_t id, Vec2 p) {
    if (Input* in = input())
        in->touchUp(id, p);
    else
        pending_.push_back({PointerEvent::Kind::Up, id, p});
}

bool UiSystem::pressButton(const std::string& path) {
    std::optional<UiRectF> r = windowRect(path);
    if (!r) return false;
    // A path already held keeps its one pointer. A second press reports success without sending
    // another down, so a single release ends it.
    if (pathPresses_.count(path)) return true;
    int64_t id = nextPathPointer_++;
    pathPresses_[path] = {id, r->center()};
    pointerDown(id, r->center());
    return true;
}

bool UiSystem::releaseButton(const std::string& path) {
    auto it = pathPresses_.find(path);
    if (it == pathPresses_.end()) return false;
    auto [id, at] = it->second;
    pathPresses_.erase(it);
    // The centre is read again so that a button that moved while held is released over itself. If
    // it is no longer shown, the point stored at the press is used.
    if (std::optional<UiRectF> r = windowRect(path)) at = r->center();
    pointerUp(id, at);
    return true;
}

bool UiSystem::clickButton(const std::string& path) {
    // True means that both events were passed on, not that the button has clicked; anything drawn
    // over its centre that takes pointers gets them instead.
    return pressButton(path) && releaseButton(path);
}

Vec2 UiSystem::canvasPointFor(const GameObject& object, Vec2 windowPoint) {
    Canvas* c = canvasOf(object);
    return c ? c->windowToCanvas(windowPoint) : windowPoint;
}

void UiSystem::handle(const PointerEvent& e) {
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            onDown(e);
            return;
        case PointerEvent::Kind::Move:
            onMove(e);
            return;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            onUp(e);
            return;
    }
}

void UiSystem::onDown(const PointerEvent& e) {
    // A second down with the same id means the old gesture's up did not arrive. Cancelling it
    // first lets go of a held button without a click.
    if (pointers_.count(e.id)) onUp({PointerEvent::Kind::Cancel, e.id, e.position});
    PointerState s;
    s.downPosition = e.position;
    GameObject* hit = hitTest(e.position);
    GameObject* press = hit ? pressHandlerOf(hit) : nullptr;
    GameObject* drag = hit ? dragHandlerOf(hit) : nullptr;
    if (press) {
        s.pressObject = press->refAs<GameObject>();
        if (Button* b = enabledComponent<Button>(*press)) {
            // A button that does not respond remains the press target, so the press does not pass
            // to a handler above it, but without holding its release does nothing.
            if (b->responds()) {
                s.holding = true;
                s.eligibleForClick = true;
                pointers_[e.id] = s;  // a handler may look at the UI; keep the state in place first
                holderDown(*b);
            }
        } else if (Slider* sl = enabledComponent<Slider>(*press); sl && sl->responds()) {
            sl->setValueFromPointer(canvasPointFor(*press, e.position));
        }
    }
    if (drag) {
        s.dragObject = drag->refAs<GameObject>();
        if (ScrollView* sv = enabledComponent<ScrollView>(*drag)) sv->pointerDown();
    }
    // Stored even when nothing was hit, and now with the drag target, so that a later move or up
    // with this id finds its state.
    pointers_[e.id] = s;
}

void UiSystem::onMove(const PointerEvent& e) {
    auto it = pointers_.find(e.id);
    if (it == pointers_.end()) return;
    PointerState& s = it->second;
    GameObject* drag = s.dragObject.get();
    if (!drag) return;
    Slider* slider = enabledComponent<Slider>(*drag);
    ScrollView* scroll = slider ? nullptr : enabledComponent<ScrollView>(*drag);
    Vec2 cp = canvasPointFor(*drag, e.position);
    if (!s.dragging) {
        // Sliders follow at once; a scroll view waits until the pointer has clearly travelled.
        float threshold = slider ? 0.0f : dragThreshold;
        // Measured from the down point in window units, not from the last move, so slow movement
        // adds up. A slider's threshold of 0 lets any move through.
        if (glm::length(e.position - s.downPosition) < threshold) return;
        s.dragging = true;
        if (scroll && scroll->isActiveAndEnabled()) {
            // Begins at the down point, and drag() below brings the gesture to the current point
            // within the same event, so the distance covered while waiting is passed on as well.
            scroll->beginDrag(canvasPointFor(*drag, s.downPosition));
            // The list takes the gesture over from a button held inside it: no click.
            GameObject* press = s.pressObject.get();
            if (s.holding && press && press != drag) {
                // Cleared before the button is let go, so onUp() does not release it a second
                // time. A button on the scroll view's own object is exempt and keeps its hold.
                s.holding = false;
                s.eligibleForClick = false;
                if (Button* b = enabledComponent<Button>(*press)) holderUp(*b, false);
            }
        }
    }
    if (slider && slider->responds()) slider->setValueFromPointer(cp);
    if (scroll && scroll->isActiveAndEnabled()) scroll->drag(cp);
}

void UiSystem::onUp(const PointerEvent& e) {
    auto it = pointers_.find(e.id);
    if (it == pointers_.end()) return;
    PointerState s = it->second;
    // Removed before any handler runs; the copy in s carries the rest of this method, so changes
    // that handlers make to pointers_ do not touch it.
    pointers_.erase(it);
    GameObject* press = s.pressObject.get();
    if (s.holding && press) {
        if (Button* b = enabledComponent<Button>(*press)) {
            // A click needs a real up, a press not taken over by a list, and a release that
            // resolves to the same press object. Sliding off a button and letting go elsewhere
            // therefore clicks nothing.
            bool click = e.kind == PointerEvent::Kind::Up && s.eligibleForClick;
            if (click) {
                GameObject* hit = hitTest(e.position);
                click = hit && pressHandlerOf(hit) == press;
            }
            // Called with or without a click, so that the hold ends either way.
            holderUp(*b, click);
        }
    }
    if (s.dragging)
        if (GameObject* drag = s.dragObject.get())
            if (ScrollView* sv = enabledComponent<ScrollView>(*drag)) sv->endDrag();
}

namespace {

// Having a key in common is not enough; it must have gone down this frame. If one binding takes
// Enter and Space and the other Space, pressing Enter gives false and pressing Space gives true.
bool shareAKeyThatWentDown(const KeyBinding& a, const KeyBinding& b, const Input& in) {
    const std::vector<Key>& bKeys = b.keysIn(in);
    const std::vector<PadButton>& bPad = b.gamepadIn(in);
    for (Key k : a.keysIn(in))
        if (in.keyDown(k) && std::find(bKeys.begin(), bKeys.end(), k) != bKeys.end()) return true;
    for (PadButton p : a.gamepadIn(in))
        if (in.padButtonDown(p) && std::find(bPad.begin(), bPad.end(), p) != bPad.end()) return true;
    return false;
}

}  // namespace

// One press clicks one button: where bindings on screen take the same key that went down (a
// notice's OK over the panel beneath it), only the one drawn on top gets it.
std::vector<const KeyBinding*> UiSystem::bindingsDrawnUnderAnother(const std::vector<KeyBinding*>& bindings,
                                                                   const Input& in) const {
    std::vector<const KeyBinding*> fresh;
    for (const KeyBinding* kb : bindings) {
        // A binding already holding its button has had its press and no longer competes for this
        // one.
        if (!kb->enabled() || kb->holding || !kb->anyWentDown(in)) continue;
        Button* b = enabledComponent<Button>(kb->gameObject());
        if (b && b->responds()) fresh.push_back(kb);
    }
    std::vector<const KeyBinding*> under;
    // One candidate cannot be under another, so the layout walk is saved in the usual frame.
    if (fresh.size() < 2) return under;
    std::vector<Visit> order = visits();
    auto drawIndex = [&](const KeyBinding* kb) {
        for (size_t i = 0; i < order.size(); ++i)
            if (order[i].object == &kb->gameObject()) return static_cast<int>(i);
        // An object that is not in the walk ranks below those that are, so it loses a shared key
        // to a button on screen.
        return -1;
    };
    // With one key shared at draw positions 3, 7 and 9, the first two are listed and 9 acts.
    // Bindings on the same object tie, so neither blocks the other.
    for (const KeyBinding* a : fresh)
        for (const KeyBinding* b : fresh)
            if (a != b && drawIndex(a) < drawIndex(b) && shareAKeyThatWentDown(*a, *b, in)) {
                under.push_back(a);
                break;
            }
    return under;
}

void UiSystem::applyKeyBindings(const Input& in) {
    const std::vector<KeyBinding*> bindings = engine_.findObjectsOfType<KeyBinding>();
    // Settled before any button is pressed: a handler that opens or closes a panel during the loop
    // cannot change which binding gets this key.
    const std::vector<const KeyBinding*> under = bindingsDrawnUnderAnother(bindings, in);
    for (KeyBinding* kb : bindings) {
        if (!kb->enabled()) continue;
        Button* b = enabledComponent<Button>(kb->gameObject());
        bool held = kb->anyHeld(in);
        if (!kb->holding && kb->anyWentDown(in)) {
            if (!b || !b->responds()) continue;
            if (std::find(under.begin(), under.end(), kb) != under.end()) continue;
            // Marks the press as taken, so the following frames only wait for the release and do
            // not press again.
            kb->holding = true;
            holderDown(*b);
            if (held) continue;
            // Pressed and let go within one frame: a tap.
        } else if (!kb->holding || held) {
            continue;
        }
        kb->holding = false;
        // A key has no position to test, so letting go always asks for a click, unlike a pointer
        // released away from its button.
        if (b) holderUp(*b, true);
    }
}

void UiSystem::holderDown(Button& b) {
    // Read before the call because a press handler may disable the button; observers would
    // otherwise miss a press that did take effect.
    bool responded = b.responds();
    b.holderDown();
    if (responded)
        for (auto& fn : pressObservers_) fn(b.gameObject(), true);
}

void UiSystem::holderUp(Button& b, bool click) {
    // Read first for the same reason: a click may close the panel the button is on, and the
    // observers must still hear of the release.
    bool responded = b.responds();
    b.holderUp(click);
    if (responded)
        for (auto& fn : pressObservers_) fn(b.gameObject(), false);
}

// --- frame steps -------------------------------------------------------------------------

void UiSystem::processInput() {
    // The order matters: the window size comes first, so this frame's hits are tested against the
    // current layout, then Input events, then the local queue, then keys and focus navigation.
    Input* in = input();
    if (in) {
        in->beginFrameFor(engine_.time().frameCount);
        // Copied only when the version changes, so a size given to setWindowSize() directly is not
        // overwritten each frame.
        if (in->windowSizeVersion() != seenInputWindowVersion_) {
            seenInputWindowVersion_ = in->windowSizeVersion();
            setWindowSize(in->windowSize());
        }
        // Handlers may feed the input (a script pressing another button): those wait a frame.
        std::vector<PointerEvent> events = in->pointerEvents();
        for (const PointerEvent& e : events) handle(e);
    }
    std::vector<PointerEvent> own;
    // Emptying pending_ before the loop keeps events queued by handlers out of it; they wait for
    // the next call.
    own.swap(pending_);
    for (const PointerEvent& e : own) handle(e);
    if (in && !keysHeldBack_) applyKeyBindings(*in);
    if (in) {
        // A pointer press turns the focus mark off, even while keys are held back. Events from the
        // local queue do not count here.
        for (const PointerEvent& e : in->pointerEvents())
            if (e.kind == PointerEvent::Kind::Down) focusShown_ = false;
        if (!keysHeldBack_) navigate(*in);
    }
}

void UiSystem::afterLateUpdate() {
    // Unscaled time lets scroll views keep their pace while game time is slowed or stopped.
    float dt = engine_.time().unscaledDeltaTime;
    for (ScrollView* s : engine_.findObjectsOfType<ScrollView>())
        if (s->enabled()) s->afterFrame(dt);
}

void UiSystem::sceneUnloaded() {
    // State tied to the old scene's objects is dropped without releases or clicks. A finger still
    // down is then ignored until its next down, because onMove() and onUp() find no entry for it,
    // and releaseButton() returns false for presses made earlier.
    keysHeldBack_ = false;
    pointers_.clear();
    pathPresses_.clear();
    focus_ = {};
    focusShown_ = false;
    activated_ = {};
    activating_ = false;
}

}  // namespace rf
