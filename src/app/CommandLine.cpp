/*
 * Turns the program's arguments into a CommandLine and checks that the chosen options fit
 * together. parseCommandLine judges each option by itself through tables that map its name to a
 * setter or a bool, while checkOptionCombination looks at the filled struct as a whole. It tells
 * given options from absent ones by the struct's defaults, so those defaults must stay outside the
 * ranges the setters accept for the options it tests. rideChoiceOf reduces the three ride options
 * to one mode and level.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

namespace rf {

namespace {
// Digits only: no sign, no spaces, nothing after (" 3", "+3" and "3x" are refused).
bool parseInt(const std::string& text, long long lo, long long hi, long long& out) {
    // The cap of 18 digits keeps std::stoll from throwing: the largest such number,
    // 999999999999999999, still fits in a long long. Leading zeros are allowed but count towards
    // the cap, so "007" reads as 7.
    if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    long long v = std::stoll(text);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// KEY=VALUE: a key of letters, digits and underscores, a whole number (a minus sign allowed).
bool parseStoreValue(const std::string& text, std::pair<std::string, int>& out) {
    // The split is at the first '='. A second one ends up in the number, where the digits check
    // refuses it.
    const size_t eq = text.find('=');
    if (eq == 0 || eq == std::string::npos) return false;
    const std::string key = text.substr(0, eq);
    if (key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") !=
        std::string::npos)
        return false;
    std::string number = text.substr(eq + 1);
    const bool negative = !number.empty() && number[0] == '-';
    // The sign has to go before parseInt, which takes digits only. "K=--5" leaves "-5" and "K="
    // leaves nothing, so both are refused.
    if (negative) number.erase(0, 1);
    long long v;
    // The limit applies to the number without its sign, so the accepted range is -2147483647 to
    // 2147483647 and the negation below cannot overflow an int.
    if (!parseInt(number, 0, 2147483647LL, v)) return false;
    out = {key, static_cast<int>(negative ? -v : v)};
    return true;
}
}  // namespace

// Options take effect from left to right: a repeated one overwrites the earlier value, except
// --store, which appends. The first error ends the parsing, and whatever earlier options wrote
// stays in out.
bool parseCommandLine(int argc, const char* const* argv, CommandLine& out, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    // The setter refers to the field inside out, not to the parameter of this lambda, so it
    // remains valid after intTo returns. A refused value leaves the field as it was. The cast
    // loses nothing as long as the bounds given in the table fit in an int.
    auto intTo = [](int& field, long long lo, long long hi) {
        return Setter([&field, lo, hi](const std::string& v) {
            long long n;
            if (!parseInt(v, lo, hi, n)) return false;
            field = static_cast<int>(n);
            return true;
        });
    };
    auto text = [](std::string& field) {
        return Setter([&field](const std::string& v) {
            // The value is stored before the test, so an empty one is refused but still written.
            field = v;
            return !v.empty();
        });
    };
    // Level, race and challenge begin at 1 because 0 means "not given" for them. Scene and bike
    // accept 0 as a real index, so their fields start at -1 instead.
    const std::map<std::string, Setter> withValue = {
        {"--frames", intTo(out.frames, 0, 100000000)},
        {"--scene", intTo(out.scene, 0, 1000)},
        {"--level", intTo(out.level, 1, 40)},
        {"--race", intTo(out.race, 1, 8)},
        {"--challenge", intTo(out.challenge, 1, 20)},
        {"--bike", intTo(out.bike, 0, 7)},
        {"--input", text(out.input)},
        {"--record", text(out.record)},
        {"--replay", text(out.replay)},
        {"--screenshot", text(out.screenshot)},
        {"--screenshot-frame", intTo(out.screenshotFrame, 1, 1000000)},
        {"--screenshot-when", text(out.screenshotWhen)},
        {"--data-dir", text(out.dataDir)},
        {"--content-dir", text(out.contentDir)},
        {"--benchmark",
         [&out](const std::string& v) {
             char* end = nullptr;
             double s = std::strtod(v.c_str(), &end);
             out.benchmarkSeconds = s;
             // The whole text must be consumed: "10s" stops at the 's' and is refused. An empty
             // text gives 0 and fails s > 0, and NaN fails both comparisons.
             return *end == '\0' && s > 0 && s < 3600;
         }},
        {"--quality", intTo(out.quality, 0, 5)},
        {"--store",
         [&out](const std::string& v) {
             std::pair<std::string, int> value;
             if (!parseStoreValue(v, value)) return false;
             out.storeValues.push_back(value);
             return true;
         }},
        {"--seed",
         [&out](const std::string& v) {
             long long n;
             // The 18-digit cap in parseInt is tighter than this upper bound, so
             // 999999999999999999 is the largest seed accepted.
             if (!parseInt(v, 0, (1LL << 62), n)) return false;
             out.seed = static_cast<uint64_t>(n);
             return true;
         }},
    };
    const std::map<std::string, bool*> flags = {
        {"--help", &out.help},
        {"-h", &out.help},
        {"--headless", &out.headless},
        {"--silent", &out.silent},
        {"--check-content", &out.checkContent},
    };
    // Index 0 holds the program's name, so the options begin at 1.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (auto f = flags.find(a); f != flags.end()) {
            *f->second = true;
            continue;
        }
        auto w = withValue.find(a);
        if (w == withValue.end()) {
            error = "unknown option '" + a + "'";
            return false;
        }
        if (i + 1 >= argc) {
            error = "option '" + a + "' needs a value";
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--input --silent" makes
        // "--silent" the file name. Advancing i here keeps the loop from reading the value as an
        // option.
        std::string value = argv[++i];
        if (!w->second(value)) {
            error = "bad value '" + value + "' for " + a;
            return false;
        }
    }
    return true;
}

// When several are set, race wins over challenge and challenge over level. checkOptionCombination
// refuses such mixtures, so the order matters only for a struct that has not passed it.
RideChoice rideChoiceOf(const CommandLine& cmd) {
    if (cmd.race > 0) return {GameMode::Race, cmd.race};
    if (cmd.challenge > 0) return {GameMode::Challenge, cmd.challenge};
    return {GameMode::FreeRide, cmd.level};
}

// The result is read from error itself, so error must be empty on entry; a leftover message would
// make a valid combination fail. The first matching rule supplies the only message.
bool checkOptionCombination(const CommandLine& cmd, std::string& error) {
    // Filled in the fixed order below, not in the order typed: "--race 2 --level 3" is reported as
    // "--level and --race".
    std::vector<std::string> starts;
    if (cmd.scene >= 0) starts.push_back("--scene");
    if (cmd.level > 0) starts.push_back("--level");
    if (cmd.race > 0) starts.push_back("--race");
    if (cmd.challenge > 0) starts.push_back("--challenge");
    if (!cmd.replay.empty() && !starts.empty())
        error = "--replay plays the recording's own level: give no " + starts[0] + " with it";
    else if (!cmd.replay.empty() && (cmd.bike >= 0 || !cmd.input.empty() || !cmd.record.empty()))
        error = "--replay rides the recording's own bike and presses: give no --bike, --input or --record";
    else if (starts.size() > 1)
        error = starts[0] + " and " + starts[1] + " both choose where to start: give one";
    else if (cmd.bike >= 0 && cmd.level == 0 && cmd.race == 0 && cmd.challenge == 0)
        error = "--bike chooses the bike of a ride: give --level, --race or --challenge with it";
    else if (cmd.headless && !cmd.record.empty())
        error = "--record writes a player's own presses and needs a window, not --headless";
    else if (cmd.headless && !cmd.screenshot.empty())
        error = "--screenshot needs a window, not --headless";
    else if (!cmd.screenshotWhen.empty() && cmd.screenshot.empty())
        error = "--screenshot-when needs --screenshot";
    else if (cmd.headless && cmd.benchmarkSeconds > 0)
        error = "--benchmark measures a window: it does not run with --headless";
    return error.empty();
}

// The pieces join into one string literal with static lifetime, so the caller must not free it.
// The ranges printed here are written out by hand and have to be kept in step with the table in
// parseCommandLine.
const char* commandLineHelp() {
    return "usage: ridgeflip [options]\n"
           "  --headless              no window: fixed 1/60 s frames, silent\n"
           "  --frames N              stop after N frames (with --level, --race or --challenge: at most N\n"
           "                          frames of the ride)\n"
           "  --scene N               start in the scene with build index N (one of the build list)\n"
           "  --level N               start free-ride level N (1-40); not together with --scene\n"
           "  --race N                start race N (1-8) against the computer-driven rival, as --level\n"
           "  --challenge N           start challenge level N (1-20) in its scene, as --level\n"
           "  --bike B                ride bike B (0-7) there, equipped and owned for this run only\n"
           "  --store KEY=VALUE       set the stored whole number KEY for this run only (repeatable;\n"
           "                          e.g. races 5 and 7 after the menu's bike proposal:\n"
           "                          --store PurchaseForcefully=1 --store BikeForAILevel5=3)\n"
           "  --input FILE            play an input script: press, release and click on-screen buttons by\n"
           "                          name or UI path, in any scene (TIME press|release|click BUTTON,\n"
           "                          at scene N, at shown PATH; every BUTTON one of the content's; see\n"
           "                          docs/controls.md). Headless without --level: boots through the\n"
           "                          start-up scenes (or from --scene), stops when the script has played\n"
           "                          (or after --frames) and prints the outcome as JSON\n"
           "  --record FILE           write the player's own presses as a script that replays from the\n"
           "                          start (windowed only)\n"
           "  --replay FILE           play a ride recording (a .ride file of the data folder's rides\n"
           "                          folder): windowed, its bike rides the course with the follow\n"
           "                          camera (Space pause, R restart, 1-5 speed 0.25x-4x); headless, the\n"
           "                          ride is ridden again from its presses and the outcome printed as\n"
           "                          JSON, or exit code 4 when it no longer rides the same on this build\n"
           "  --screenshot FILE       write the window as PNG after --screenshot-frame frames (default 60;\n"
           "                          windowed only)\n"
           "  --screenshot-when PATH  count those frames from when the UI object PATH first shows\n"
           "                          (e.g. LevelCompletepanel/Card/Next; with --input to ride there)\n"
           "  --benchmark SECONDS     measure the frame rate of the scene for SECONDS (windowed only)\n"
           "  --check-content         validate every file under the content folder and exit\n"
           "  --data-dir DIR          keep saved progress and analytics in DIR\n"
           "  --content-dir DIR       read content from DIR\n"
           "  --seed N                fix the random draws\n"
           "  --quality N             start with the renderer's quality level N, 0 (fastest) to 5 (best);\n"
           "                          the menu sets the stored quality step's level when it starts\n"
           "  --silent                no sound device\n"
           "Numbers are plain digits. Options that cannot work together, an unknown scene, a broken\n"
           "input script, an unknown button (also one that a script line names in a scene without it)\n"
           "(also a ride recording that cannot be read) are refused with one message and exit code 2;\n"
           "broken\n"
           "content (also a scene that fails to load in a headless run) exits with code 1.\n";
}

}  // namespace rf
