#pragma once
// The controls page of the menu's settings: every rebindable control with its two keys and two
// gamepad buttons. Clicking a slot waits for the next key (or gamepad button) and binds it;
// Escape or the gamepad's Back cancels the wait, and with nothing waiting leaves the page for the
// settings panel. "RESET TO DEFAULTS" restores every binding. Changes are stored at once and
// drive the level's controls from the next frame on.
//
// Content: each entry of `rows` is the row of the control at that place in
// controls::rebindable(); its slot buttons are the children named for the control and the slot
// ("ThrottleKey1", "ThrottleKey2", "ThrottlePad1", "ThrottlePad2"), each with a "Label" child
// showing the binding.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "state/ControlBindings.h"

namespace rf {

class Label;
template <class T>
class TypeBuilder;

class ControlsSettings : public Behaviour {
  public:
    static Ref<ControlsSettings> ins;  // the page while it shows

    Ref<GameObject> settingsPanel;
    std::vector<Ref<GameObject>> rows;
    Ref<Label> message;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Starts waiting for a press for one slot: "throttle.Key1" ... "pause.Pad2".
    void Rebind(std::string slot);
    void ResetToDefaults();
    // Leaves the page for the settings panel.
    void Back();
    // The back key while the page shows: cancels a wait, else leaves the page.
    void BackKey();

    bool waiting() const { return waiting_.has_value(); }
    const controls::Bindings& bindings() const { return bindings_; }

    static void resetStatics();
    static void describe(TypeBuilder<ControlsSettings>& t);

  private:
    struct Wait {
        size_t control = 0;
        bool gamepad = false;
        int slot = 0;
        uint64_t sinceFrame = 0;
    };
    void finish(const controls::Outcome& outcome);
    void stopWaiting();
    void refresh();
    void say(const std::string& text, bool refused = false);
    Label* slotLabel(size_t control, bool gamepad, int slot) const;

    controls::Bindings bindings_ = controls::Bindings::defaults();
    std::optional<Wait> waiting_;
    std::optional<Color> messageColor_;  // the message's colour in content
};

}  // namespace rf
