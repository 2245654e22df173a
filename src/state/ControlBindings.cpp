/*
 * Keeps the key and gamepad-button slots of each rebindable control, with one set of rules for
 * both kinds of input. The templates take their key or button details from Device, so each rule is
 * written once. Changes go through bind, which keeps a value on one control by trading slots with
 * its holder or refusing. Loading starts from the defaults, lays the stored texts over them and
 * falls back when they are damaged or clash; saving writes just the controls that differ. Slot
 * data is matched to rebindable() by index, while the store uses names.
 */
#include "state/ControlBindings.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"
#include "state/Keys.h"

namespace rf::controls {

namespace {

// What the rules need to know of keys and of gamepad buttons alike.
template <class T>
struct Device;

template <>
struct Device<Key> {
    static constexpr std::array<std::optional<Key>, kSlots> Binding::*slots = &Binding::keys;
    static constexpr const char* kind = "key";
    static std::string name(Key k) { return keyName(k); }
    static std::string label(Key k) { return keyLabel(k); }
    static std::optional<Key> fromName(std::string_view n) { return keyFromName(n); }
    static bool reserved(Key k) { return reservedKey(k); }
    static std::string storeKey(std::string_view control) { return keys::bindingKeys(control); }
    static const std::vector<Key>& defaults(const ControlBinding& b) { return b.keys; }
};

template <>
struct Device<PadButton> {
    static constexpr std::array<std::optional<PadButton>, kSlots> Binding::*slots = &Binding::pads;
    static constexpr const char* kind = "gamepad button";
    static std::string name(PadButton b) { return padButtonName(b); }
    static std::string label(PadButton b) { return padButtonLabel(b); }
    static std::optional<PadButton> fromName(std::string_view n) { return padButtonFromName(n); }
    static bool reserved(PadButton b) { return reservedPadButton(b); }
    static std::string storeKey(std::string_view control) { return keys::bindingPad(control); }
    static const std::vector<PadButton>& defaults(const ControlBinding& b) { return b.gamepad; }
};

template <class T>
int filledSlots(const std::array<std::optional<T>, kSlots>& slots) {
    int n = 0;
    for (const auto& s : slots) n += s.has_value();
    return n;
}

template <class T>
std::string slotsText(const std::array<std::optional<T>, kSlots>& slots) {
    std::string out;
    for (int i = 0; i < kSlots; ++i) {
        // Empty slots still get their comma, so positions survive: with two slots, a key named W
        // in the second alone becomes ",W".
        if (i) out += ',';
        if (slots[i]) out += Device<T>::name(*slots[i]);
    }
    return out;
}

// The slots a stored text names, or nothing when the text is damaged.
template <class T>
std::optional<std::array<std::optional<T>, kSlots>> parseSlots(const std::string& text) {
    std::array<std::optional<T>, kSlots> slots;
    size_t start = 0;
    for (int i = 0; i < kSlots; ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i == kSlots - 1;
        // Each slot but the last must end at a comma and the last must not. With two slots, "A"
        // fails at slot 0, "A,B,C" fails at slot 1, and "A,B" passes.
        if (last != (comma == std::string::npos)) return std::nullopt;  // too few or too many slots
        const std::string part = text.substr(start, last ? std::string::npos : comma - start);
        start = comma + 1;
        if (part.empty()) continue;
        std::optional<T> value = Device<T>::fromName(part);
        if (!value || Device<T>::reserved(*value)) return std::nullopt;
        slots[i] = value;
    }
    // A text of commas alone, or the same key twice as in "A,A", counts as damaged; one filled
    // slot is enough, so ",A" is accepted.
    if (filledSlots(slots) == 0 || (slots[0] && slots[0] == slots[1])) return std::nullopt;
    return slots;
}

// Puts value into one slot while keeping it unique across controls. Suppose throttle holds [W, -]
// and brake [S, -]: S into throttle's first slot gives throttle S and brake W, while S into
// throttle's empty second slot is refused, because brake would be left with none.
template <class T>
Outcome bind(std::vector<Binding>& all, size_t control, int slot, T value) {
    constexpr auto member = Device<T>::slots;
    if (control >= all.size() || slot < 0 || slot >= kSlots) return {};
    if (Device<T>::reserved(value))
        return {Outcome::Kind::Refused, Device<T>::label(value) + " is kept for going back and pausing"};
    std::optional<T>& target = (all[control].*member)[slot];
    if (target == value) return {};
    const std::string caption(rebindable()[control].caption);

    for (size_t c = 0; c < all.size(); ++c)
        for (int s = 0; s < kSlots; ++s) {
            std::optional<T>& holder = (all[c].*member)[s];
            if (holder != value) continue;
            const std::string other(rebindable()[c].caption);
            // Copied before the writes below, since target refers to the slot itself and its old
            // value goes to the holder.
            const std::optional<T> old = target;
            if (c != control && !old && filledSlots(all[c].*member) == 1)
                return {Outcome::Kind::Refused, Device<T>::label(value) + " is the only " + Device<T>::kind +
                                                    " for " + other + ": give " + other +
                                                    " another one first"};
            holder = old;
            target = value;
            if (c == control) return {Outcome::Kind::Bound, ""};  // the two slots traded places
            return {Outcome::Kind::Swapped,
                    Device<T>::label(value) + " moved here from " + other +
                        (old ? ", which now uses " + Device<T>::label(*old) : std::string())};
        }
    // No slot held the value, so it simply replaces what was here; the key it pushes out is then
    // free.
    target = value;
    return {Outcome::Kind::Bound, ""};
}

// Stored bindings that share a key or button between two controls.
template <class T>
bool shareOne(const std::vector<Binding>& all) {
    constexpr auto member = Device<T>::slots;
    std::vector<T> seen;
    for (const Binding& b : all)
        for (const auto& s : b.*member) {
            if (!s) continue;
            if (std::find(seen.begin(), seen.end(), *s) != seen.end()) return true;
            seen.push_back(*s);
        }
    return false;
}

template <class T>
std::array<std::optional<T>, kSlots> defaultSlots(std::string_view control) {
    std::array<std::optional<T>, kSlots> slots;
    // Every name in rebindable() must have an entry in BindingTable::defaults(), because the
    // result of find is used directly.
    const std::vector<T>& list = Device<T>::defaults(*BindingTable::defaults().find(control));
    for (size_t i = 0; i < list.size() && i < slots.size(); ++i) slots[i] = list[i];
    return slots;
}

template <class T>
void loadDevice(std::vector<Binding>& all) {
    constexpr auto member = Device<T>::slots;
    KeyValueStore& store = Store::current();
    for (size_t c = 0; c < all.size(); ++c) {
        const std::string key = Device<T>::storeKey(rebindable()[c].name);
        if (!store.hasKey(key)) continue;
        std::optional<std::array<std::optional<T>, kSlots>> slots;
        if (store.typeOf(key) == KeyValueStore::Type::Text) slots = parseSlots<T>(store.getString(key));
        if (slots) {
            all[c].*member = *slots;
        } else {
            log::warn("stored " + std::string(Device<T>::kind) + " binding '" + key + "' = '" +
                      store.getString(key, "(not text)") + "' cannot be used; " +
                      std::string(rebindable()[c].name) + " keeps its default");
        }
    }
    // Checked after all controls are read, because a stored key can also clash with a default that
    // another control kept: if W is throttle's default and only brake is stored, as W, both hold
    // W.
    if (shareOne<T>(all)) {
        log::warn(std::string("stored ") + Device<T>::kind +
                  " bindings give one to two controls; all of them go back to their defaults");
        // All go back together, since one control's default could clash with a key stored for
        // another; the stored texts are left in place.
        for (size_t c = 0; c < all.size(); ++c) all[c].*member = defaultSlots<T>(rebindable()[c].name);
    }
}

template <class T>
void saveDevice(const std::vector<Binding>& all) {
    constexpr auto member = Device<T>::slots;
    for (size_t c = 0; c < all.size(); ++c) {
        const std::string_view name = rebindable()[c].name;
        const std::string key = Device<T>::storeKey(name);
        // A control at its defaults has no stored entry, so it follows the defaults if they change
        // later.
        if (all[c].*member == defaultSlots<T>(name))
            Store::deleteKey(key);
        else
            Store::setString(key, slotsText(all[c].*member));
    }
}

}  // namespace

const std::vector<Control>& rebindable() {
    // The order fixes the index used throughout. The names, not the captions, build the store
    // keys, so renaming one would leave its saved binding unread.
    static const std::vector<Control> controls = {
        {"throttle", "THROTTLE"},        {"brake", "BRAKE"}, {"leanBack", "LEAN BACK"},
        {"leanForward", "LEAN FORWARD"}, {"jump", "JUMP"},   {"pause", "PAUSE"},
    };
    return controls;
}

int controlIndex(std::string_view name) {
    const auto& all = rebindable();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].name == name) return static_cast<int>(i);
    return -1;
}

bool reservedKey(Key key) {
    return key == Key::Escape;
}

bool reservedPadButton(PadButton button) {
    return button == PadButton::Back || button == PadButton::Guide;
}

Bindings Bindings::defaults() {
    Bindings b;
    for (const Control& c : rebindable())
        b.bindings_.push_back({defaultSlots<Key>(c.name), defaultSlots<PadButton>(c.name)});
    return b;
}

Outcome Bindings::bindKey(size_t control, int slot, Key key) {
    return bind(bindings_, control, slot, key);
}

Outcome Bindings::bindPad(size_t control, int slot, PadButton button) {
    return bind(bindings_, control, slot, button);
}

void Bindings::applyTo(BindingTable& table) const {
    for (size_t c = 0; c < bindings_.size(); ++c) {
        ControlBinding out;
        // Empty slots are left out, so a key held only in the second slot comes back in the first
        // when from() reads the table.
        for (const auto& k : bindings_[c].keys)
            if (k) out.keys.push_back(*k);
        for (const auto& p : bindings_[c].pads)
            if (p) out.gamepad.push_back(*p);
        table.set(rebindable()[c].name, std::move(out));
    }
}

Bindings Bindings::from(const BindingTable& table) {
    Bindings b = defaults();
    for (size_t c = 0; c < b.bindings_.size(); ++c) {
        const ControlBinding* in = table.find(rebindable()[c].name);
        if (!in) continue;
        Binding& out = b.bindings_[c];
        // The defaults are cleared first; otherwise a table entry with one key would keep the
        // default in the second slot.
        out = {};
        for (size_t i = 0; i < in->keys.size() && i < out.keys.size(); ++i) out.keys[i] = in->keys[i];
        for (size_t i = 0; i < in->gamepad.size() && i < out.pads.size(); ++i) out.pads[i] = in->gamepad[i];
    }
    return b;
}

std::string keysText(const Binding& binding) {
    return slotsText(binding.keys);
}

std::string padText(const Binding& binding) {
    return slotsText(binding.pads);
}

Bindings load() {
    // A control with nothing stored keeps what is already there, so the defaults have to be in
    // place first. Keys and buttons are loaded apart, and damage to one leaves the other alone.
    Bindings b = Bindings::defaults();
    loadDevice<Key>(b.bindings_);
    loadDevice<PadButton>(b.bindings_);
    return b;
}

void save(const Bindings& bindings) {
    std::vector<Binding> all;
    for (size_t c = 0; c < rebindable().size(); ++c) all.push_back(bindings.of(c));
    saveDevice<Key>(all);
    saveDevice<PadButton>(all);
}

void resetStored() {
    // Removes the stored entries only; a Bindings already in memory keeps its slots, and the next
    // load() gives the defaults.
    for (const Control& c : rebindable()) {
        Store::deleteKey(keys::bindingKeys(c.name));
        Store::deleteKey(keys::bindingPad(c.name));
    }
}

}  // namespace rf::controls
