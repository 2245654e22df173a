/*
 * Keeps the mode chosen by a button and turns it into a command name for the menu. Mode stores the
 * number, and Selct later sends the name through MenuManager::instance, doing nothing when no menu
 * exists.
 */
#include "menu/ModeSelection.h"

#include "menu/MenuManager.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Button.h"
#include "state/Keys.h"

namespace rf {

void ModeSelection::Start() {
    modeNumber = 0;
    // The lock shows at 19 completed levels and is gone at 20.
    if (GameObject* lock = lockButton.get()) lock->setActive(state::get(keys::Levels) < 20);
}

void ModeSelection::Mode(int modeNumberr) {
    modeNumber = modeNumberr;
}

void ModeSelection::Selct() {
    MenuManager* menu = MenuManager::instance.get();
    if (!menu) return;
    // Mode 0, the value after Start, also gives "select1".
    const char* name = modeNumber <= 2   ? "select1"
                       : modeNumber <= 4 ? "select2"
                       : modeNumber <= 6 ? "select3"
                                         : "select4";
    menu->buttonsargs(name);
}

void ModeSelection::describe(TypeBuilder<ModeSelection>& t) {
    t.field("modeNumber", &ModeSelection::modeNumber)
        .field("lockButton", &ModeSelection::lockButton)
        .field("modeButtons", &ModeSelection::modeButtons)
        .method("Mode", &ModeSelection::Mode)
        .method("Selct", &ModeSelection::Selct);
}

}  // namespace rf
