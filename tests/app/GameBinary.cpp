#include "app/GameBinary.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace rf::testing_support {

size_t GameRun::count(const std::string& fragment) const {
    size_t n = 0;
    for (size_t at = output.find(fragment); at != std::string::npos; at = output.find(fragment, at + 1)) ++n;
    return n;
}

namespace {
std::string gameBinary() {
    const char* other = std::getenv("RF_GAME_BINARY");
    return other && *other ? other : RF_BINARY_DIR "/ridgeflip";
}
}  // namespace

// The longest journeys play over three minutes of game time, which a sanitizer build on a busy
// machine takes most of a minute to run: 240 s is a hang, not a slow run.
GameRun runGame(const std::string& args, const std::string& env, bool withErrors) {
    const std::string command = env + " timeout -s KILL 240 '" + gameBinary() + "' " + args + " </dev/null " +
                                (withErrors ? "2>&1" : "2>/dev/null");
    GameRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

}  // namespace rf::testing_support
