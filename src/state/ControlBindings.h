#pragma once
// The riding controls the player may rebind, each with two key slots and two gamepad slots,
// how they are kept in the store and the rules of rebinding.
//
// A key (or gamepad button) drives one control only. Binding a key that another control holds
// swaps the two slots: the other control takes the key this slot had. A swap that would leave
// the other control with no key at all is refused instead, so every control always keeps at
// least one key and one gamepad button. Escape and the gamepad's Back and Guide stay the back
// key and are never bound.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/BindingTable.h"
#include "platform/input/Keys.h"

namespace rf::controls {

struct Control {
    std::string_view name;     // the KeyBinding preset it feeds ("throttle")
    std::string_view caption;  // what the controls page calls it ("THROTTLE")
};
// Throttle, brake, lean back, lean forward, jump and pause, in the order the page lists them.
const std::vector<Control>& rebindable();
// The index of a control by its name; -1 for a name that is not rebindable.
int controlIndex(std::string_view name);

inline constexpr int kSlots = 2;

struct Binding {
    std::array<std::optional<Key>, kSlots> keys;
    std::array<std::optional<PadButton>, kSlots> pads;
    bool operator==(const Binding&) const = default;
};

// What a rebinding did, with the line the controls page shows ("" when there is nothing to say).
struct Outcome {
    enum class Kind { Bound, Unchanged, Swapped, Refused };
    Kind kind = Kind::Unchanged;
    std::string message;
};

bool reservedKey(Key key);
bool reservedPadButton(PadButton button);

class Bindings {
  public:
    static Bindings defaults();

    // Control `control` (an index into rebindable()).
    const Binding& of(size_t control) const { return bindings_.at(control); }

    // Puts `key` into slot 0 or 1 of a control, by the rules above.
    Outcome bindKey(size_t control, int slot, Key key);
    Outcome bindPad(size_t control, int slot, PadButton button);

    // The bindings as the input reads them (empty slots left out), and back: what a table
    // holds for each control, in its first slots.
    void applyTo(BindingTable& table) const;
    static Bindings from(const BindingTable& table);

    bool operator==(const Bindings&) const = default;

  private:
    friend Bindings load();
    std::vector<Binding> bindings_;
};

// The stored form of one control's slots: "Right,D"; an empty slot is written as nothing.
std::string keysText(const Binding& binding);
std::string padText(const Binding& binding);

// The player's bindings from the store. A stored binding that cannot be read (an unknown name,
// a reserved key, no key at all, the wrong number of slots, not text) is logged and that
// control keeps its default; stored bindings that share a key between controls are logged and
// that device's bindings all go back to their defaults.
Bindings load();
// Writes the bindings to the store; a control at its default has no stored entry.
void save(const Bindings& bindings);
// Forgets every stored binding.
void resetStored();

}  // namespace rf::controls
