/*
 * Checks the two hosts that drive an engine's frames: one without a window, and one that owns an
 * SDL window and passes its events on. Each run stops at a frame limit or on a quit request and
 * returns the number of game frames it ran. The window tests push made-up SDL events before a run,
 * then look at what behaviours, lifecycle listeners and event listeners were told. They are
 * skipped where no virtual display or GL window can be had.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <tuple>

#include "platform/core/Engine.h"
#include "platform/host/Host.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/XvfbDisplay.h"

namespace rf {
namespace {

// Notes what the application lifecycle tells behaviours.
class LifecycleNotes : public Behaviour {
  public:
    std::vector<std::string> notes;
    int updates = 0;
    void Update() override { ++updates; }
    void OnApplicationFocus(bool focused) override { notes.push_back(focused ? "focus" : "blur"); }
    void OnApplicationPause(bool paused) override { notes.push_back(paused ? "pause" : "resume"); }
};

class QuitAfter : public Behaviour {
  public:
    int frames = 3;
    void Update() override {
        // The count passes zero once, so a quit is asked for once even if updates go on.
        if (--frames == 0) Engine::current().requestQuit();
    }
};

TEST(HostHeadless, RunsFixedFramesAndStopsOnQuit) {
    Engine engine;
    std::vector<std::string> lifecycle;
    engine.onLifecycle([&](const std::string& e) { lifecycle.push_back(e); });
    auto o = engine.createObject("Notes");
    auto& notes = o->addComponent<LifecycleNotes>();
    HeadlessHost host(0.05);
    EXPECT_EQ(host.run(engine, 10), 10);
    EXPECT_EQ(notes.updates, 10);
    EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
    EXPECT_TRUE(engine.system<RenderSystem>() && engine.system<RenderSystem>()->headless());
    EXPECT_TRUE(lifecycle.empty());

    o->addComponent<QuitAfter>();
    // The quit request in the third update ends the run well before its limit of 100, and the
    // frame that asked is counted.
    EXPECT_EQ(host.run(engine, 100), 3);
    EXPECT_EQ(lifecycle, std::vector<std::string>{"quit"});
    // A negative frame time is replaced by 1/60 s.
    EXPECT_EQ(HeadlessHost(-1).frameTime(), 1.0 / 60.0);
}

class HostWindow : public ::testing::Test {
  protected:
    // A skip here keeps the test body from running, so host and notes are set whenever a test uses
    // them.
    void SetUp() override {
        if (!test::XvfbDisplay::get().ok()) GTEST_SKIP() << "no display: " << test::XvfbDisplay::get().why();
        HostOptions options;
        options.window.width = 320;
        options.window.height = 200;
        options.window.vsync = false;
        options.maxFrames = 3;
        host = std::make_unique<Host>(options);
        std::string error;
        if (!host->open(&error)) GTEST_SKIP() << "no GL window: " << error;
        notes = &engine.createObject("Notes")->addComponent<LifecycleNotes>();
        engine.onLifecycle([&](const std::string& e) { lifecycle.push_back(e); });
        host->run(engine);  // takes the window's own start-up events
        // The run's three frames leave updates at 3, and that count isn't reset here.
        notes->notes.clear();
        lifecycle.clear();
    }
    // SDL copies the event into its queue, so the local may go away. It waits there until the next
    // run.
    void pushWindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = host->window().id();
        SDL_PushEvent(&e);
    }
    Engine engine;
    std::unique_ptr<Host> host;
    LifecycleNotes* notes = nullptr;
    std::vector<std::string> lifecycle;
};

TEST_F(HostWindow, FocusAndMinimiseReachTheGame) {
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(host->run(engine), 3);
    EXPECT_EQ(notes->notes, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    // Lifecycle listeners hear only of the leaving; the restore and the regained focus reach
    // behaviours alone.
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"focus_lost", "pause"}));
    EXPECT_TRUE(engine.hasFocus());
    EXPECT_FALSE(host->minimised());
}

TEST_F(HostWindow, ListenersSeeEveryEventAndQuitEndsTheLoop) {
    std::vector<Uint32> seen;
    int id = host->addEventListener([&](const SDL_Event& e) { seen.push_back(e.type); });
    // Throws on each event, yet the first listener still gets the quit after the key, so one
    // failure stops neither the loop nor later events.
    host->addEventListener([&](const SDL_Event&) { throw std::runtime_error("a broken listener"); });
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_LEFT;
    SDL_PushEvent(&key);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(host->run(engine), 0);  // the quit arrives before the first frame
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(lifecycle, std::vector<std::string>{"quit"});
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[0], static_cast<Uint32>(SDL_KEYDOWN));
    EXPECT_EQ(seen[1], static_cast<Uint32>(SDL_QUIT));
    // The lambda refers to the local vector, while the host lives on in the fixture.
    host->removeEventListener(id);
}

TEST_F(HostWindow, InputWaitsForTheNextGameFrameAndAllOfItArrivesInOrder) {
    std::vector<std::pair<Uint32, uint64_t>> seen;  // event, frames run before it arrived
    host->addEventListener([&](const SDL_Event& e) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) seen.emplace_back(e.type, engine.time().frameCount);
    });
    const uint64_t before = engine.time().frameCount;
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {  // a tap quicker than a game frame
        SDL_Event key{};
        key.type = type;
        key.key.keysym.sym = SDLK_UP;
        SDL_PushEvent(&key);
    }
    EXPECT_EQ(host->run(engine), 3);
    ASSERT_EQ(seen.size(), 2u);
    // An unchanged frame count shows that both edges came before the first game frame of this run,
    // so neither was held back for a later one.
    EXPECT_EQ(seen[0], std::make_pair(static_cast<Uint32>(SDL_KEYDOWN), before));
    EXPECT_EQ(seen[1], std::make_pair(static_cast<Uint32>(SDL_KEYUP), before));
    EXPECT_EQ(notes->updates, 6) << "three game frames each run";
}

TEST_F(HostWindow, EngineOutlivingTheWindowDrawsNothing) {
    auto engine2 = std::make_unique<Engine>();
    host->run(*engine2);
    host.reset();  // window and GL context gone
    // The run gave this engine a render system tied to the window, and it doesn't turn headless
    // when the window goes.
    RenderSystem* rs = engine2->system<RenderSystem>();
    ASSERT_TRUE(rs);
    EXPECT_FALSE(rs->headless());
    engine2->frame(1.0 / 60.0);  // must not touch the dead context
    EXPECT_TRUE(rs->captureWindow().rgba.empty());
}

}  // namespace
}  // namespace rf

namespace rf {
namespace {

// A swap that does not wait for the display (no vsync, a virtual display) must not spin the
// machine: the game's window caps its display frames at the display's rate.
TEST(HostWindowFrameCap, TheDisplaysRateOrOneHundredAndTwentyWhenItDoesNotSay) {
    EXPECT_EQ(displayFrameCap(0), kUnknownDisplayRate);
    EXPECT_EQ(displayFrameCap(-1), 120);
    EXPECT_EQ(displayFrameCap(144), 144);
    if (!test::XvfbDisplay::get().ok()) GTEST_SKIP() << "no display: " << test::XvfbDisplay::get().why();
    // A given cap wins over the display's rate, so 30 is expected exactly. Without one,
    // capToDisplayRate yields some positive rate that depends on the display, and turning it off
    // yields 0.
    for (auto [cap, given, expectSome] : {std::tuple{true, 0, true}, {false, 0, false}, {true, 30, true}}) {
        SCOPED_TRACE(std::to_string(cap) + " " + std::to_string(given));
        HostOptions options;
        options.window.width = 160;
        options.window.height = 100;
        options.window.vsync = false;
        options.capToDisplayRate = cap;
        options.frameRateCap = given;
        Host host(options);
        std::string error;
        if (!host.open(&error)) GTEST_SKIP() << "no GL window: " << error;
        if (given > 0)
            EXPECT_EQ(host.frameRateCap(), given);
        else if (expectSome)
            EXPECT_GT(host.frameRateCap(), 0);
        else
            EXPECT_EQ(host.frameRateCap(), 0);
    }
}

}  // namespace
}  // namespace rf
