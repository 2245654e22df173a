#pragma once
// One reset for every static of the game: it puts each back to its program-start value, at
// start-up and between tests, so no run depends on what ran before it in the process.
//
// A class with statics that must be reset defines them in a .cpp file together with its reset
// function and registers that function in the same file:
//
//     int BodyTrigger::finish = false;
//     void BodyTrigger::resetStatics() { finish = false; ins = {}; }
//     RF_REGISTER_STATICS_RESET(BodyTrigger, &BodyTrigger::resetStatics)
//
// Keeping the registration in the file that defines the statics means it is linked exactly when
// the statics are (rf_game is a static library).
#include <string>
#include <vector>

namespace rf {

using StaticsResetFn = void (*)();

// Registers `reset` under `owner` (a second registration of the same owner replaces the first).
// Returns true so that it can initialise a namespace-scope constant.
bool registerStaticsReset(const char* owner, StaticsResetFn reset);

// Resets every registered static to its program-start value, in registration order.
void resetAllStatics();

// The owners registered so far (tests, diagnostics).
std::vector<std::string> registeredStaticsOwners();

}  // namespace rf

#define RF_STATICS_CONCAT_INNER(a, b) a##b
#define RF_STATICS_CONCAT(a, b) RF_STATICS_CONCAT_INNER(a, b)
// Registers the reset of a class's statics; use once at namespace scope in the class's .cpp.
#define RF_REGISTER_STATICS_RESET(Owner, fn)                                                       \
    namespace {                                                                                    \
    [[maybe_unused]] const bool RF_STATICS_CONCAT(rfStaticsRegistered_,                            \
                                                  Owner) = ::rf::registerStaticsReset(#Owner, fn); \
    }
