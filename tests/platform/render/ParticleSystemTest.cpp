/*
 * Steps particle systems by hand and counts or measures what they hold, then checks how settings
 * are read from JSON. The fixture puts a system on an inactive object, fills in its settings and
 * wakes it; a test then advances time through simulate, so results depend on fixed steps and not
 * on a clock. readParticleSettings takes a preset name or an object of settings and throws
 * std::invalid_argument for broken ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/render/particles/ParticleSystem.h"

namespace rf {
namespace {

using json = nlohmann::json;

class RenderParticles : public ::testing::Test {
  protected:
    // Settings go in before the object wakes, as content loading does.
    ParticleSystem& make(const ParticleSettings& s) {
        auto o = engine.createObject("Fx");
        // On an active object the component could wake before its settings are there, and
        // playOnAwake would be read too early.
        o->setActive(false);
        auto& ps = o->addComponent<ParticleSystem>();
        ps.settings = s;
        o->setActive(true);
        return ps;
    }
    // A base for the tests to adjust: particles live 10 s, longer than the runs here, and the cap
    // is far off, so a count shows emission alone.
    static ParticleSettings steady(float rate) {
        ParticleSettings s;
        s.rate = rate;
        s.lifetime = {10, 10};
        s.maxParticles = 100000;
        s.playOnAwake = false;
        return s;
    }
    // The small margin stops rounding in the summed t from adding a step: 0.5 s in steps of 0.1
    // gives five.
    static void run(ParticleSystem& ps, float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) ps.simulate(dt);
    }
    Engine engine;
};

TEST_F(RenderParticles, EmitsAtItsRateOnlyWhilePlaying) {
    ParticleSystem& ps = make(steady(30));
    run(ps, 1.0f);
    EXPECT_TRUE(ps.particles().empty());
    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    run(ps, 2.0f);
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 60, 1);
    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());  // what is in flight lives on
    run(ps, 1.0f);
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 60, 1);
    ps.clear();
    EXPECT_FALSE(ps.isAlive());
}

TEST_F(RenderParticles, ParticlesDieAtTheEndOfTheirLifetime) {
    ParticleSettings s = steady(0);
    s.bursts = {{0.0f, 25}};
    s.lifetime = {0.5f, 0.5f};
    s.looping = false;
    s.duration = 2.0f;
    ParticleSystem& ps = make(s);
    ps.play();
    ps.simulate(0.1f);
    EXPECT_EQ(ps.particles().size(), 25u);
    // Five more steps bring the age to about 0.6 s, past the lifetime of 0.5. The cycle lasts 2 s
    // and does not loop, so no second burst hides the deaths.
    run(ps, 0.5f, 0.1f);
    EXPECT_TRUE(ps.particles().empty());
}

TEST_F(RenderParticles, BurstsFireOncePerCycleAndEvenOnLongFrames) {
    ParticleSettings s = steady(0);
    s.duration = 1.0f;
    s.bursts = {{0.0f, 10}, {0.5f, 5}};
    ParticleSystem& ps = make(s);
    ps.play();
    run(ps, 3.0f);  // three cycles
    EXPECT_EQ(ps.particles().size(), 45u);
    // Removes the 45 counted above, so the 15 below are one cycle's bursts alone, 10 at the start
    // and 5 halfway.
    ps.clear();
    ps.stop();
    ps.play();
    ps.simulate(0.25f);  // the longest step simulated at once; cycles 0.5 and 1.0 s apart still count
    ps.simulate(0.25f);
    ps.simulate(0.25f);
    ps.simulate(0.25f);
    EXPECT_EQ(ps.particles().size(), 15u);
}

TEST_F(RenderParticles, OneShotEffectStopsAfterItsDuration) {
    ParticleSettings s = steady(100);
    s.looping = false;
    s.duration = 0.5f;
    ParticleSystem& ps = make(s);
    ps.play();
    run(ps, 2.0f);
    EXPECT_FALSE(ps.isPlaying());
    // Emission ends after half a second, 100 * 0.5 = 50; had it gone on there would be about 200.
    EXPECT_NEAR(static_cast<int>(ps.particles().size()), 50, 1);
}

TEST_F(RenderParticles, CapsCountAndFollowsGravity) {
    ParticleSettings s = steady(1000);
    s.maxParticles = 40;
    s.speed = {0, 0};
    s.gravity = 1.0f;
    ParticleSystem& ps = make(s);
    ps.play();
    // About 17 particles a frame fill the cap of 40 in the third frame, so by the end they have
    // fallen for nearly a second.
    run(ps, 1.0f);
    ASSERT_EQ(ps.particles().size(), 40u);
    for (const Particle& p : ps.particles()) EXPECT_LT(p.position.y, -1.0f);  // 0.5 g t² after ~1 s
    ps.clear();
    run(ps, 1.0f / 60.0f);
    EXPECT_LE(ps.particles().size(), 20u + 1);
    // A second frame would bring the count to about 33, but 40 * 0.5 allows 20.
    ps.simulate(1.0f / 60.0f, 0.5f);  // a lower quality budget halves the cap
    EXPECT_LE(ps.particles().size(), 20u);
}

TEST_F(RenderParticles, ColourAndSizeChangeOverLife) {
    ParticleSettings s = steady(0);
    s.bursts = {{0.0f, 1}};
    s.lifetime = {1, 1};
    s.size = {2, 2};
    s.endSize = 0.0f;
    s.colors = {{1, 0, 0, 1}, {0, 0, 1, 0}};
    ParticleSystem& ps = make(s);
    ps.play();
    ps.simulate(0.01f);
    // With the first step the age is 0.5 s, half the lifetime, so a size going from 2 to 0 stands
    // at 1, and red and blue meet at 0.5.
    run(ps, 0.49f, 0.01f);
    ASSERT_EQ(ps.particles().size(), 1u);
    const Particle& p = ps.particles()[0];
    EXPECT_NEAR(p.size, 1.0f, 0.05f);
    EXPECT_NEAR(p.color.r, 0.5f, 0.03f);
    EXPECT_NEAR(p.color.b, 0.5f, 0.03f);
}

TEST_F(RenderParticles, EmitsFromTheObjectInWorldSpace) {
    ParticleSettings s = steady(0);
    s.bursts = {{0.0f, 20}};
    s.speed = {0, 0};
    s.shape = ParticleSettings::Shape::Sphere;
    s.radius = 0.5f;
    ParticleSystem& ps = make(s);
    ps.transform().setPosition({100, 5, 0});
    ps.play();
    ps.simulate(0.01f);
    ps.transform().setPosition({0, 0, 0});  // moving the emitter leaves world-space particles behind
    ps.simulate(0.01f);
    ASSERT_EQ(ps.particles().size(), 20u);
    // Had they followed the emitter to the origin they would be about 100 away; the extra 0.0001
    // is for rounding.
    for (const Particle& p : ps.particles()) EXPECT_LE(glm::length(p.position - Vec3(100, 5, 0)), 0.5001f);
}

TEST_F(RenderParticles, DeactivatingClearsAndPlayOnAwakeRestarts) {
    ParticleSettings s = steady(60);
    s.playOnAwake = true;
    // make returns just the component, and this test needs the object itself to switch it off
    // later.
    auto o = engine.createObject("Fx");
    o->setActive(false);
    auto& ps = o->addComponent<ParticleSystem>();
    ps.settings = s;
    o->setActive(true);
    EXPECT_TRUE(ps.isPlaying());
    run(ps, 0.5f);
    EXPECT_FALSE(ps.particles().empty());
    o->setActive(false);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.particles().empty());
}

TEST(RenderParticlePresets, ContentDefinesTheSixEffects) {
    for (const char* name :
         {"exhaust_smoke", "fireworks", "rain", "water_splash", "explosion", "coin_shower"}) {
        SCOPED_TRACE(name);
        ParticleSettings s;
        ASSERT_NO_THROW(readParticleSettings(json(name), s));
        EXPECT_EQ(s.preset, name);
        EXPECT_GT(s.maxParticles, 0);
        // An effect with neither a rate nor a burst would show nothing.
        EXPECT_TRUE(s.rate > 0 || !s.bursts.empty());
    }
    ParticleSettings rain;
    readParticleSettings(json::parse(R"({"preset": "rain", "rate": 900, "looping": false})"), rain);
    EXPECT_EQ(rain.rate, 900.0f);
    EXPECT_FALSE(rain.looping);
    EXPECT_EQ(rain.sprite, "streak");  // the rest comes from the preset
}

TEST(RenderParticlePresets, RejectsBrokenSettings) {
    struct Case {
        const char* text;
        const char* reason;
    };
    // An unknown setting such as 'colours' is refused, not ignored, so a typo in content shows up
    // when it is read.
    const Case cases[] = {
        {R"("snow")", "no particle preset named 'snow'"},
        {R"({"rate": -1})", "'rate' must be a number from 0"},
        {R"({"lifetime": [1, 2, 3]})", "'lifetime' must be a number or [min, max]"},
        {R"({"shape": "torus"})", "'shape' must be one of"},
        {R"({"bursts": [[0, -4]]})", "'bursts' must be a list of [time, count]"},
        {R"({"colours": []})", "unknown particle setting 'colours'"},
        {R"({"maxParticles": 1e9})", "'maxParticles' must be a whole number"},
        {R"(5)", "expected a particle preset name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ParticleSettings s;
        try {
            readParticleSettings(json::parse(c.text), s);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace rf
