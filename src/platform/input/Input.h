#pragma once
#include <bitset>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/input/BindingTable.h"
#include "platform/input/Keys.h"

union SDL_Event;

namespace rf {

// The mouse is one more pointer, with this id.
constexpr int64_t kMousePointerId = -1;

// A pointer going down, moving, lifting or being cancelled (focus lost), in window pixels
// (origin top-left). The UI consumes these each frame.
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int64_t id = 0;
    Vec2 position{0, 0};
};

struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended };
    int64_t id = 0;
    Vec2 position{0, 0};
    Phase phase = Phase::Began;
    Vec2 deltaPosition{0, 0};  // movement since the last frame, window pixels
    bool finger = false;       // a real finger on a touch screen (not the mouse, not a script)
};

// Device input: keyboard, pointers (mouse and touches), gamepads and tilt. Fed from SDL events
// in the window and from scripts when headless; everything that arrives between two frames
// takes effect at the next frame's input step, so a whole frame sees one consistent state.
// "Down" and "up" queries are true during the frame in which the change took effect.
class Input : public EngineSystem {
  public:
    // With an engine, the input step runs once per engine frame however often it is asked for.
    explicit Input(Engine* engine = nullptr) : engine_(engine) {}

    // The input of the running engine; an idle input (nothing held) when there is none.
    static Input& current();

    // --- keyboard ----------------------------------------------------------------------
    bool key(Key k) const { return keys_.test(index(k)); }
    bool keyDown(Key k) const { return keysDown_.test(index(k)); }
    bool anyKeyDown() const { return keysDown_.any(); }
    bool keyUp(Key k) const { return keysUp_.test(index(k)); }
    // The back key this frame: Escape (Android's back arrives as Escape) or a gamepad's Back.
    bool backKeyDown() const { return keyDown(Key::Escape) || padButtonDown(PadButton::Back); }

    // --- pointers ------------------------------------------------------------------------
    // Fingers on the screen, the mouse (while its left button is held) counting as one; a touch
    // that lifted this frame is still listed, with phase Ended.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    // Real fingers on a touch screen only: gestures such as the three-finger toggle count these,
    // so the mouse, held keys and scripted presses never make one.
    int fingerCount() const;
    const std::vector<Touch>& touches() const { return touches_; }
    const Touch* touch(int64_t id) const;
    Vec2 mousePosition() const { return mousePosition_; }
    // The mouse's movement since the last frame in window pixels; a press somewhere else is a
    // jump, not movement, and is left out.
    Vec2 mouseDelta() const { return mouseDelta_; }
    const std::vector<PointerEvent>& pointerEvents() const { return pointerEvents_; }

    // --- gamepads (any connected pad) ---------------------------------------------------------
    int gamepadCount() const { return static_cast<int>(pads_.size()); }
    bool padButton(PadButton b) const;
    bool padButtonDown(PadButton b) const { return padDown_.test(index(b)); }
    bool anyPadButtonDown() const { return padDown_.any(); }
    bool padButtonUp(PadButton b) const { return padUp_.test(index(b)); }
    // The axis of the pad that pushes it furthest.
    float padAxis(PadAxis a) const;

    // --- tilt ----------------------------------------------------------------------------
    // Sideways tilt in -1..1 (positive: the right side tipped down, which leans the bike
    // forward). Held tilt keys give ±1 (Up/W +1, Down/S -1 unless set otherwise); else the
    // left stick past its dead zone; else the tilt sensor; else 0.
    float tiltX() const;
    // The acceleration reading: x as tiltX(), y and z from the sensor (0 without one).
    Vec3 acceleration() const;
    bool hasTiltSensor() const { return sensor_.has_value(); }
    void setTiltKeys(std::vector<Key> positive, std::vector<Key> negative);
    float stickDeadZone = 0.2f;

    // --- bindings ------------------------------------------------------------------------
    // What each named control (the presets of `KeyBinding`) answers to; the tilt keys follow
    // the "leanForward" (+1) and "leanBack" (-1) keys unless setTiltKeys() chose others.
    BindingTable& bindings() { return bindings_; }
    const BindingTable& bindings() const { return bindings_; }

    // --- window --------------------------------------------------------------------------
    Vec2 windowSize() const { return windowSize_; }
    uint64_t windowSizeVersion() const { return windowSizeVersion_; }

    // --- feeding -------------------------------------------------------------------------
    void handleSdlEvent(const SDL_Event& event);
    // Opens the accelerometers SDL knows (after SDL_Init with SDL_INIT_SENSOR); gamepads open
    // themselves as SDL reports them. Call closeSdlDevices() before SDL_Quit.
    void openSdlDevices();
    void closeSdlDevices();

    // Scripted input (headless runs, tests, the autopilot).
    void pressKey(Key k);
    void releaseKey(Key k);
    void pressPadButton(PadButton b, int pad = 0);
    void releasePadButton(PadButton b, int pad = 0);
    void setPadAxis(PadAxis a, float value, int pad = 0);
    void connectPad(int pad);
    void disconnectPad(int pad);  // its held buttons are released
    void touchDown(int64_t id, Vec2 position);
    void fingerDown(int64_t id, Vec2 position);  // a touch from a real touch screen
    void touchMove(int64_t id, Vec2 position);
    void touchUp(int64_t id, Vec2 position);
    void setTilt(float x);  // acts as the tilt sensor
    void clearTilt();
    void setWindowSize(Vec2 pixels);
    // Every held key, button and pointer lets go (the window lost focus).
    void releaseEverything();

    // --- frame ---------------------------------------------------------------------------
    void processInput() override;
    // Applies what arrived since the last input step.
    void beginFrame();
    // beginFrame() once per frame number.
    void beginFrameFor(uint64_t frame);

  private:
    struct Pending {
        enum Kind {
            KeyDown,
            KeyUp,
            PadDown,
            PadUp,
            PadAxisSet,
            PadConnect,
            PadDisconnect,
            PointerDown,
            PointerMove,
            PointerUp,
            Sensor,
            SensorClear,
            WindowResize,
            ReleaseAll
        } kind;
        int code = 0;
        int pad = 0;
        int64_t id = 0;
        Vec2 position{0, 0};
        Vec3 vector{0, 0, 0};
    };
    struct Pad {
        std::bitset<kPadButtonCount> held;
        float axes[kPadAxisCount] = {0, 0, 0, 0, 0, 0};
    };

    static size_t index(Key k) { return static_cast<size_t>(k); }
    static size_t index(PadButton b) { return static_cast<size_t>(b); }
    void queue(Pending p) { pending_.push_back(p); }
    void apply(const Pending& p);
    void setPadButton(int pad, PadButton b, bool held);
    void pointerDown(int64_t id, Vec2 pos, bool finger = false);
    void pointerMove(int64_t id, Vec2 pos);
    void pointerUp(int64_t id, Vec2 pos, bool cancel);

    Engine* engine_ = nullptr;
    std::optional<uint64_t> lastFrame_;
    std::vector<Pending> pending_;

    std::bitset<kKeyCount> keys_, keysDown_, keysUp_;
    std::map<int, Pad> pads_;
    std::bitset<kPadButtonCount> padDown_, padUp_;
    std::vector<Touch> touches_;
    std::vector<PointerEvent> pointerEvents_;
    Vec2 mousePosition_{0, 0};
    Vec2 mouseAtFrameStart_{0, 0}, mouseDelta_{0, 0};
    std::optional<Vec3> sensor_;
    BindingTable bindings_;
    std::optional<std::vector<Key>> tiltPositiveKeys_, tiltNegativeKeys_;
    Vec2 windowSize_{1280, 720};
    uint64_t windowSizeVersion_ = 0;

    // SDL handles by instance id (opened and closed as SDL reports devices).
    std::map<int, void*> sdlPads_;
    std::vector<void*> sdlSensors_;
};

}  // namespace rf
