#pragma once

#include <cstddef>
#include <string>

namespace rf::testing_support {

// One run of the built game binary: its exit code (128 + signal when killed) and what it printed.
struct GameRun {
    int code = -1;
    std::string output;
    size_t count(const std::string& fragment) const;
};

// Runs the game with `args` (given to a shell as written) after `env` (e.g. "env -u DISPLAY"),
// stdin closed, and stops it after 240 s (a hang shows as code 137). The run's error output is
// part of `output` unless `withErrors` is false. RF_GAME_BINARY may name another build to run.
GameRun runGame(const std::string& args, const std::string& env = "", bool withErrors = true);

}  // namespace rf::testing_support
