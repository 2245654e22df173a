#pragma once
// The keys and gamepad buttons each named control of the game answers to. The table starts
// with the default bindings; the game replaces entries with the player's own choices, and every
// `KeyBinding` that names a preset reads its keys from the table of the running input, so a
// change takes effect at the next frame.
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/Keys.h"

namespace rf {

struct ControlBinding {
    std::vector<Key> keys;
    std::vector<PadButton> gamepad;
    bool operator==(const ControlBinding&) const = default;
};

class BindingTable {
  public:
    // The default bindings (see docs/controls.md).
    BindingTable();

    // The binding of `name`, or nullptr for a name the table does not know.
    const ControlBinding* find(std::string_view name) const;
    // Replaces the binding of a known name; throws std::invalid_argument for an unknown one.
    void set(std::string_view name, ControlBinding binding);
    void resetToDefaults();

    // The known names in their fixed order.
    std::vector<std::string> names() const;

    static const BindingTable& defaults();

  private:
    std::vector<std::pair<std::string, ControlBinding>> entries_;
};

}  // namespace rf
