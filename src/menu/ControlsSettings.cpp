/*
 * Runs the rebinding page as a small state machine around `waiting_`, working on its own copy of
 * the bindings. Rebind() opens a wait for one slot, Update() looks for the press that answers it,
 * and finish() closes the wait, then stores and applies the result. Whatever ends a wait goes
 * through stopWaiting(), which also lets the UI have its keys back. refresh() and say() draw the
 * state, so they come after the change they are to show.
 */
#include "menu/ControlsSettings.h"

#include <cctype>

#include "menu/RideGhostsSwitch.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/TypeBuilder.h"
#include "platform/input/Input.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"
#include "state/Statics.h"

namespace rf {

Ref<ControlsSettings> ControlsSettings::ins;

void ControlsSettings::resetStatics() {
    ins = {};
}
RF_REGISTER_STATICS_RESET(ControlsSettings, &ControlsSettings::resetStatics)

namespace {

const char* const kHint = "Click a key or button to change it";
const Color kWaitingColor{1.0f, 0.824f, 0.235f, 1.0f};  // the menu's gold
const Color kRefusedColor{1.0f, 0.54f, 0.48f, 1.0f};    // a soft red: nothing was changed

// Slots count from 0 here and from 1 in the names. Rebind() matches its argument against these
// names and slotLabel() finds the content's children by them, so both depend on the spelling.
const char* slotName(bool gamepad, int slot) {
    static const char* const names[2][2] = {{"Key1", "Key2"}, {"Pad1", "Pad2"}};
    return names[gamepad ? 1 : 0][slot];
}

void holdKeysBack(bool held) {
    if (UiSystem* ui = UiSystem::current()) ui->setKeysHeldBack(held);
}

}  // namespace

void ControlsSettings::OnEnable() {
    ins = refAs<ControlsSettings>();
    // Taken only once: say() may have left the refusal colour on the label, and reading it again
    // at a later enable could make that the normal colour.
    if (Label* l = message.get(); l && !messageColor_) messageColor_ = l->color;
    // What the input uses now: the stored bindings as the game read them at its start, with
    // every change made since.
    bindings_ = controls::Bindings::from(Input::current().bindings());
    refresh();
    say(kHint);
    if (Transform* row = transform().find("ControlsPanelCard/BackKey"))
        menu::addRideGhostsSwitch(row->gameObject());
}

void ControlsSettings::OnDisable() {
    // A page switched off in the middle of a wait must not leave the keys held back.
    stopWaiting();
    // Cleared only while it still points here, so another page that has taken the place keeps it.
    if (ins.get() == this) ins = {};
}

// "throttle.Key2" splits at the dot into the control "throttle" and the keyboard slot with index
// 1. Text without a dot, or with an unknown control or slot, matches nothing: it is logged, and a
// wait already running goes on.
void ControlsSettings::Rebind(std::string slot) {
    const size_t dot = slot.find('.');
    const int control = dot == std::string::npos ? -1 : controls::controlIndex(slot.substr(0, dot));
    const std::string which = dot == std::string::npos ? "" : slot.substr(dot + 1);
    std::optional<Wait> wait;
    for (bool gamepad : {false, true})
        for (int s = 0; s < controls::kSlots; ++s)
            if (which == slotName(gamepad, s) && control >= 0)
                wait = Wait{static_cast<size_t>(control), gamepad, s, Time::frameCount()};
    if (!wait) {
        log::warn("controls page: no slot '" + slot + "' to rebind");
        return;
    }
    // An earlier wait ends before the new one is set; the other way round, stopWaiting() would
    // drop the new wait.
    stopWaiting();
    waiting_ = wait;
    holdKeysBack(true);
    refresh();
    const std::string caption(controls::rebindable()[wait->control].caption);
    say(wait->gamepad ? "Press a gamepad button for " + caption + "  (BACK cancels)"
                      : "Press a key for " + caption + "  (ESCAPE cancels)");
}

void ControlsSettings::Update() {
    if (!waiting_) return;
    // The press that chose the slot (Return or A on a focused slot) is not the answer.
    if (Time::frameCount() <= waiting_->sinceFrame) return;
    const Input& in = Input::current();
    const Wait wait = *waiting_;
    // Only the kind of device the slot belongs to is looked at. Reserved keys and buttons are
    // passed over and the wait stays open; if two presses fall in one frame, the lower index wins.
    if (!wait.gamepad) {
        for (size_t k = 0; k < kKeyCount; ++k) {
            const Key key = static_cast<Key>(k);
            if (in.keyDown(key) && !controls::reservedKey(key))
                return finish(bindings_.bindKey(wait.control, wait.slot, key));
        }
    } else {
        for (size_t b = 0; b < kPadButtonCount; ++b) {
            const PadButton button = static_cast<PadButton>(b);
            if (in.padButtonDown(button) && !controls::reservedPadButton(button))
                return finish(bindings_.bindPad(wait.control, wait.slot, button));
        }
    }
}

void ControlsSettings::finish(const controls::Outcome& outcome) {
    // Copied first, since stopWaiting() empties `waiting_` and the slot is still needed for the
    // message.
    const Wait wait = *waiting_;
    stopWaiting();
    // Any other outcome, such as a refusal, is neither stored nor applied.
    if (outcome.kind == controls::Outcome::Kind::Bound || outcome.kind == controls::Outcome::Kind::Swapped) {
        controls::save(bindings_);
        bindings_.applyTo(Input::current().bindings());
    }
    refresh();
    if (!outcome.message.empty()) {
        say(outcome.message, outcome.kind == controls::Outcome::Kind::Refused);
    } else {
        // An outcome without a message must have left this slot filled, as its binding is read
        // back here.
        const controls::Binding& b = bindings_.of(wait.control);
        const std::string caption(controls::rebindable()[wait.control].caption);
        say(caption + " now uses " +
            (wait.gamepad ? padButtonLabel(*b.pads[wait.slot]) : keyLabel(*b.keys[wait.slot])));
    }
}

// Defaults replace the page's copy, the stored bindings and the live input together, so the three
// agree. A running wait is dropped first.
void ControlsSettings::ResetToDefaults() {
    stopWaiting();
    bindings_ = controls::Bindings::defaults();
    controls::resetStored();
    bindings_.applyTo(Input::current().bindings());
    refresh();
    say("Every control is back to its default keys and buttons");
}

void ControlsSettings::BackKey() {
    if (waiting_) {
        stopWaiting();
        refresh();
        say(kHint);
    } else {
        Back();
    }
}

void ControlsSettings::Back() {
    // Switching the page off may call this again through OnDisable(); the second call finds no
    // wait and does nothing.
    stopWaiting();
    gameObject().setActive(false);
    if (GameObject* settings = settingsPanel.get()) settings->setActive(true);
}

void ControlsSettings::stopWaiting() {
    // The hold is released only if a wait had taken it.
    if (waiting_) holdKeysBack(false);
    waiting_.reset();
}

// Finds a label by path: control "throttle", keyboard, slot 0 gives "ThrottleKey1/Label" under
// that control's row. Returns nullptr if the row, the cell or the label is missing, and refresh()
// skips that slot.
Label* ControlsSettings::slotLabel(size_t control, bool gamepad, int slot) const {
    GameObject* row = control < rows.size() ? rows[control].get() : nullptr;
    if (!row) return nullptr;
    std::string name(controls::rebindable()[control].name);
    // toupper needs a value in the unsigned char range; a negative char would be undefined
    // behaviour.
    name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    Transform* cell = row->transform().find(name + slotName(gamepad, slot) + "/Label");
    return cell ? cell->gameObject().getComponent<Label>() : nullptr;
}

// Rewrites every slot and not just the chosen one, because a swap can change another control's
// binding as well.
void ControlsSettings::refresh() {
    for (size_t c = 0; c < controls::rebindable().size(); ++c) {
        const controls::Binding& b = bindings_.of(c);
        for (bool gamepad : {false, true})
            for (int s = 0; s < controls::kSlots; ++s) {
                Label* label = slotLabel(c, gamepad, s);
                if (!label) continue;
                const bool waitingHere =
                    waiting_ && waiting_->control == c && waiting_->gamepad == gamepad && waiting_->slot == s;
                std::string text = "-";
                if (waitingHere)
                    text = "PRESS";
                else if (gamepad && b.pads[s])
                    text = padButtonLabel(*b.pads[s]);
                else if (!gamepad && b.keys[s])
                    text = keyLabel(*b.keys[s]);
                label->text = text;
                label->color = waitingHere ? kWaitingColor : Color{};
            }
    }
}

void ControlsSettings::say(const std::string& text, bool refused) {
    Label* l = message.get();
    if (!l) return;
    l->text = text;
    // If no normal colour was ever taken, the label keeps the one it has.
    l->color = refused ? kRefusedColor : messageColor_.value_or(l->color);
}

void ControlsSettings::describe(TypeBuilder<ControlsSettings>& t) {
    t.field("settingsPanel", &ControlsSettings::settingsPanel)
        .field("rows", &ControlsSettings::rows)
        .field("message", &ControlsSettings::message)
        .method("Rebind", &ControlsSettings::Rebind)
        .method("ResetToDefaults", &ControlsSettings::ResetToDefaults)
        .method("Back", &ControlsSettings::Back);
}

}  // namespace rf
