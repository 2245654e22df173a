#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiRect.h"

namespace rf {

class Button;
class Canvas;
class KeyBinding;
class Label;

// The UI of one engine: lays out every active canvas on the window, turns pointer events and
// key bindings into button, slider and scroll view events before Update, runs scroll views
// after LateUpdate, and builds the draw list for the renderer at render time.
//
// Pointers hit the topmost element under them that takes pointers (images and raw images with
// raycastTarget, buttons, scroll views, labels with raycastTarget); the event goes to the nearest
// button or slider at or above it, a drag to the nearest scroll view or slider. Elements under
// an inactive object are neither drawn nor hit.
class UiSystem : public EngineSystem {
  public:
    explicit UiSystem(Engine& engine) : engine_(engine) {}
    // The UI system of the running engine, or nullptr.
    static UiSystem* current();

    void setWindowSize(Vec2 pixels);
    Vec2 windowSize() const { return windowSize_; }

    // --- pointers, in window pixels (origin top-left); handled in the next input step ------
    void pointerDown(int64_t id, Vec2 position);
    void pointerMove(int64_t id, Vec2 position);
    void pointerUp(int64_t id, Vec2 position);
    // A finger on the centre of the object named by path (as Engine::find takes it): whatever
    // lies on top there gets it, as with a real finger. False when the object is not shown.
    bool pressButton(const std::string& path);
    bool releaseButton(const std::string& path);
    // Press and lift in the same input step (a tap).
    bool clickButton(const std::string& path);

    // --- what is shown --------------------------------------------------------------------
    std::vector<Label*> visibleLabels() const;
    std::vector<std::string> visibleTexts() const;  // without markup
    bool isTextShown(const std::string& plainText) const;
    // The label text of the object at path (markup removed); nullopt when it is not shown.
    std::optional<std::string> labelText(const std::string& path) const;
    bool isShown(const std::string& path) const;
    // Rectangles in window pixels: min = top-left, max = bottom-right.
    std::optional<UiRectF> windowRect(const std::string& path) const;
    std::optional<UiRectF> windowRect(const GameObject& object) const;
    // The topmost object taking pointers at a window point, or nullptr.
    GameObject* hitTest(Vec2 windowPoint) const;

    // The draw list as of the last render step, built on the first ask after that step.
    const UiDrawList& drawList() const;
    const UiDrawList& buildDrawList();

    // Told of every press and release a button takes from a finger, the mouse or a key binding
    // (the ride recorder listens here).
    using PressObserver = std::function<void(const GameObject& button, bool pressed)>;
    void addPressObserver(PressObserver fn) { pressObservers_.push_back(std::move(fn)); }

    // While set, keys and gamepad buttons neither press the buttons bound to them nor move or
    // click the focus: a page waiting for the player to pick a key to bind holds them.
    void setKeysHeldBack(bool held) { keysHeldBack_ = held; }
    bool keysHeldBack() const { return keysHeldBack_; }

    // --- keyboard and gamepad focus (canvases with `navigation`) -----------------------------
    // Arrow keys, the d-pad and the left stick move a focus ring between the buttons a pointer
    // at their centre would reach (buttons in a scroll view count while the view itself can be
    // reached, and scroll into view when focused); Return or the pad's A button clicks it. The
    // first move shows the ring on the `defaultFocus` button or the one nearest the top-left;
    // a pointer going down hides it until the next move. Escape stays the game's back key.

    // The focused button while its ring shows, else nullptr; and its path ("" for none).
    GameObject* focusedButton() const;
    std::string focusedPath() const;
    // Shows the ring on the button at path; false when it cannot take the focus now.
    bool setFocus(const std::string& path);
    // The window-pixel rectangles of the buttons that can take the focus now, by path.
    std::vector<std::pair<std::string, UiRectF>> focusableButtons() const;
    // How far the left stick must lean to move the focus, how long it waits before repeating
    // a held direction, and the time between repeats (seconds of unscaled time).
    float stickThreshold = 0.5f;
    float stickRepeatDelay = 0.4f;
    float stickRepeatInterval = 0.15f;

    // Pointer travel (window pixels) before a press turns into a scroll drag.
    float dragThreshold = 10.0f;

    void processInput() override;
    void afterLateUpdate() override;
    void render() override { drawListStale_ = true; }
    void sceneUnloaded() override;

    // One UI object as a layout walk meets it.
    struct Visit {
        GameObject* object = nullptr;
        const Canvas* canvas = nullptr;
        UiBox box;
        UiRectF rect;  // window pixels
        std::optional<UiRectF> clip;
    };

  private:
    struct PointerState {
        Vec2 downPosition{0, 0};
        Ref<GameObject> pressObject;
        Ref<GameObject> dragObject;
        bool holding = false;  // the press object's button counts this pointer as a holder
        bool eligibleForClick = false;
        bool dragging = false;
    };

    struct FocusCandidate {
        GameObject* object = nullptr;
        UiRectF rect;
        bool preferred = false;
    };

    Input* input() const { return engine_.system<Input>(); }
    std::vector<Visit> visits() const;
    std::vector<FocusCandidate> focusCandidates() const;
    bool navigationOn() const;
    void navigate(const Input& input);
    int readFocusMove(const Input& input);
    void moveFocusTo(GameObject& button);
    void drawFocusRing();
    void walk(const std::function<void(const Visit&)>& fn) const;
    void visit(GameObject& object, const Canvas& canvas, const UiBox& box, std::optional<UiRectF> clip,
               const std::vector<const GameObject*>& viewports,
               const std::function<void(const Visit&)>& fn) const;
    void draw(const Visit& v);
    void handle(const PointerEvent& e);
    void onDown(const PointerEvent& e);
    void onMove(const PointerEvent& e);
    void onUp(const PointerEvent& e);
    void applyKeyBindings(const Input& input);
    std::vector<const KeyBinding*> bindingsDrawnUnderAnother(const std::vector<KeyBinding*>& bindings,
                                                             const Input& input) const;
    static Vec2 canvasPointFor(const GameObject& object, Vec2 windowPoint);
    void holderDown(Button& b);
    void holderUp(Button& b, bool click);

    Engine& engine_;
    Vec2 windowSize_{1280, 720};
    uint64_t seenInputWindowVersion_ = 0;
    UiDrawList drawList_;
    bool drawListStale_ = false;
    std::vector<PointerEvent> pending_;  // when there is no Input system
    std::map<int64_t, PointerState> pointers_;
    std::map<std::string, std::pair<int64_t, Vec2>> pathPresses_;
    int64_t nextPathPointer_ = int64_t(1) << 40;
    std::vector<PressObserver> pressObservers_;

    Ref<GameObject> focus_;
    bool focusShown_ = false;
    bool keysHeldBack_ = false;
    Vec2 focusCentre_{0, 0};     // where the focused button last was (window pixels)
    Ref<GameObject> activated_;  // the button Return or A holds down
    bool activating_ = false;
    int stickMove_ = 0;  // FocusMove the stick holds
    float stickWait_ = 0.0f;
    std::optional<Visit> focusVisit_;  // the focused button as the last draw walk met it
};

}  // namespace rf
