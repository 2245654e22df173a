// The player's own key and gamepad bindings: the rules of rebinding and the stored form.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "state/ControlBindings.h"
#include "state/Keys.h"

namespace rf {
namespace {

using controls::Bindings;
using controls::Outcome;
using Kind = controls::Outcome::Kind;

// Positions in the control list as controlIndex counts them; 2, between brake and jump, is
// leanBack. The methods of Bindings take the position and not the name, so reordering the list
// breaks these numbers.
constexpr size_t kThrottle = 0, kBrake = 1, kJump = 4, kPause = 5;

TEST(ControlBindings, DefaultsFillTheInputTable) {
    BindingTable table;
    // Throttle is emptied first, so the match below can come from applyTo alone and not from keys
    // the table already held.
    table.set("throttle", {});
    Bindings::defaults().applyTo(table);
    EXPECT_EQ(*table.find("throttle"), *BindingTable::defaults().find("throttle"));
    EXPECT_EQ(table.find("jump")->keys, std::vector<Key>{Key::Space}) << "an empty slot is left out";
    // The way back must lose nothing: jump's empty second slot is missing from the table, yet from
    // has to restore it for the two to compare equal.
    EXPECT_EQ(Bindings::from(table), Bindings::defaults());
    EXPECT_EQ(controls::controlIndex("leanBack"), 2);
    EXPECT_EQ(controls::controlIndex("confirm"), -1) << "the panels' confirm key is not the player's to move";
}

// Each step starts from what the steps before it left.
TEST(ControlBindings, RebindingSwapsWithTheControlThatHadTheKeyOrRefuses) {
    Bindings b = Bindings::defaults();
    struct Step {
        const char* what;
        size_t control;
        int slot;
        Key key;
        Kind kind;
        const char* message;
        std::string throttleKeys;  // throttle's stored form afterwards
    };
    // Throttle starts as Right,D. Taking a key hands the taker's old one to the control that had
    // it: brake takes D and gives Left, so throttle reads Left,L. An empty slot has nothing to
    // give, so jump taking L leaves throttle with Left alone. Pause asking for Left through its
    // own empty slot would then strip throttle bare, and that is refused.
    const Step steps[] = {
        {"a free key", kThrottle, 0, Key::L, Kind::Bound, "", "L,D"},
        {"the key the slot has", kThrottle, 0, Key::L, Kind::Unchanged, "", "L,D"},
        {"the control's other key: the two slots trade", kThrottle, 1, Key::L, Kind::Bound, "", "D,L"},
        {"another control's key", kBrake, 0, Key::D, Kind::Swapped,
         "D moved here from THROTTLE, which now uses LEFT", "Left,L"},
        {"into an empty slot", kJump, 1, Key::L, Kind::Swapped, "L moved here from THROTTLE", "Left,"},
        {"a control's last key", kPause, 1, Key::Left, Kind::Refused,
         "LEFT is the only key for THROTTLE: give THROTTLE another one first", "Left,"},
        {"the back key", kThrottle, 1, Key::Escape, Kind::Refused,
         "ESCAPE is kept for going back and pausing", "Left,"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const Outcome out = b.bindKey(s.control, s.slot, s.key);
        EXPECT_EQ(out.kind, s.kind);
        EXPECT_EQ(out.message, s.message);
        // Checked after refusals too, because a refused binding must leave the other control's
        // slots as they were.
        EXPECT_EQ(controls::keysText(b.of(kThrottle)), s.throttleKeys);
    }
    // Brake gave up Left for D and kept its second key A; pause still has its empty slot after the
    // refusal.
    EXPECT_EQ(controls::keysText(b.of(kBrake)), "D,A");
    EXPECT_EQ(controls::keysText(b.of(kJump)), "Space,L");
    EXPECT_EQ(controls::keysText(b.of(kPause)), "P,");

    // Gamepad buttons follow the same swap rule in slots of their own: brake's LT goes to throttle
    // in exchange for RT.
    const Outcome pad = b.bindPad(kBrake, 0, PadButton::RightTrigger);
    EXPECT_EQ(pad.kind, Kind::Swapped);
    EXPECT_EQ(pad.message, "RT moved here from THROTTLE, which now uses LT");
    EXPECT_EQ(b.bindPad(kThrottle, 1, PadButton::Back).kind, Kind::Refused);
}

class StoredControlBindings : public ::testing::Test {
  protected:
    // gtest builds a new fixture for each test, so entries written by one test do not reach the
    // next.
    ScopedMemoryStore store;
};

TEST_F(StoredControlBindings, WhatIsStoredIsReadBackAndDefaultsAreNotStored) {
    Bindings b = Bindings::defaults();
    b.bindKey(kBrake, 1, Key::K);
    b.bindPad(kJump, 1, PadButton::X);
    controls::save(b);
    // The stored text is the two slots joined by a comma, in slot order: K replaces A in brake's
    // second slot and Left stays first.
    EXPECT_EQ(Store::getString(keys::bindingKeys("brake")), "Left,K");
    EXPECT_EQ(Store::getString(keys::bindingPad("jump")), "Y,X");
    EXPECT_FALSE(Store::hasKey(keys::bindingKeys("throttle"))) << "a control at its default has no entry";
    EXPECT_EQ(controls::load(), b);

    controls::resetStored();
    EXPECT_FALSE(Store::hasKey(keys::bindingKeys("brake")));
    EXPECT_EQ(controls::load(), Bindings::defaults());
}

TEST_F(StoredControlBindings, ADamagedBindingFallsBackToTheDefaultWithALogLine) {
    struct Case {
        const char* what;
        const char* stored;
    };
    // A sound text has exactly two slots, known key names without padding, no reserved key, no
    // repeat and at least one key. Each entry breaks one of these, and throttle then reads its
    // default Right,D.
    const Case cases[] = {
        {"an unknown key", "Rigth,D"},
        {"the back key", "Escape,D"},
        {"no key at all", ","},
        {"one slot only", "Right"},
        {"three slots", "Right,D,W"},
        {"the same key twice", "K,K"},
        {"nothing", ""},
        {"spaces around a name", " K,D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture's store lasts through the whole loop, so the previous case has to be wiped
        // by hand.
        Store::deleteAll();
        Store::setString(keys::bindingKeys("throttle"), c.stored);
        Store::setString(keys::bindingKeys("brake"), "K,");  // a sound one beside it is kept
        // A new capture for each case, so that a log line from an earlier case cannot satisfy the
        // check.
        log::Capture captured;
        const Bindings b = controls::load();
        EXPECT_EQ(controls::keysText(b.of(kThrottle)), "Right,D");
        EXPECT_EQ(controls::keysText(b.of(kBrake)), "K,");
        EXPECT_TRUE(captured.contains("BindingKeys_throttle")) << "the log names the stored entry";
    }

    Store::deleteAll();
    Store::setInt(keys::bindingPad("pause"), 7);
    log::Capture captured;
    EXPECT_EQ(controls::padText(controls::load().of(kPause)), "Start,");
    EXPECT_TRUE(captured.contains("BindingPad_pause")) << "a number where a text belongs";
}

// Each text is sound by itself; the clash shows only once the missing throttle entry is filled
// with its default. The whole key set is then dropped, even jump's K, which collides with nothing,
// while the gamepad set is judged separately.
TEST_F(StoredControlBindings, StoredBindingsSharingAKeyAllGoBackToTheDefaults) {
    Store::setString(keys::bindingKeys("brake"), "Right,A");  // throttle's default Right
    Store::setString(keys::bindingKeys("jump"), "K,");
    Store::setString(keys::bindingPad("jump"), "X,");
    log::Capture captured;
    const Bindings b = controls::load();
    EXPECT_EQ(controls::keysText(b.of(kBrake)), "Left,A");
    EXPECT_EQ(controls::keysText(b.of(kJump)), "Space,");
    EXPECT_EQ(controls::padText(b.of(kJump)), "X,") << "the gamepad's bindings are sound and kept";
    EXPECT_TRUE(captured.contains("defaults"));
}

}  // namespace
}  // namespace rf
