/*
 * Keeps a fixed list of named controls, each with its keys and gamepad buttons. The constructor
 * fills the list, lookups scan it in order, and set() replaces the binding of an entry without
 * adding or removing one. names() walks the same list, so its order is the constructor's.
 */
#include "platform/input/BindingTable.h"

#include <stdexcept>

namespace rf {

BindingTable::BindingTable() {
    entries_ = {
        {"throttle", {{Key::Right, Key::D}, {PadButton::RightTrigger, PadButton::A}}},
        {"brake", {{Key::Left, Key::A}, {PadButton::LeftTrigger, PadButton::B}}},
        {"leanForward", {{Key::Up, Key::W}, {PadButton::RightShoulder, PadButton::LeftStickRight}}},
        {"leanBack", {{Key::Down, Key::S}, {PadButton::LeftShoulder, PadButton::LeftStickLeft}}},
        {"jump", {{Key::Space}, {PadButton::Y}}},
        {"pause", {{Key::P}, {PadButton::Start}}},
        {"confirm", {{Key::Return}, {PadButton::A}}},
    };
}

// Built on first use and shared by later callers.
const BindingTable& BindingTable::defaults() {
    static const BindingTable table;
    return table;
}

// The result points into the table: a later set() of that name changes what it shows.
const ControlBinding* BindingTable::find(std::string_view name) const {
    for (const auto& [n, binding] : entries_)
        if (n == name) return &binding;
    return nullptr;
}

void BindingTable::set(std::string_view name, ControlBinding binding) {
    for (auto& [n, b] : entries_)
        if (n == name) {
            b = std::move(binding);
            return;
        }
    throw std::invalid_argument("no control named '" + std::string(name) + "' to bind");
}

void BindingTable::resetToDefaults() {
    *this = defaults();
}

std::vector<std::string> BindingTable::names() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

}  // namespace rf
