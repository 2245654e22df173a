/*
 * Works out the player's folders from environment variables, the password database and the
 * desktop's user-dirs.dirs file, without creating them. Each lookup is a chain of fallbacks that
 * ends in a fixed path, so callers get a folder even in a bare environment. The data folder
 * override is process-wide state that dataDir() consults before the environment.
 */
#include "platform/services/Paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace rf::paths {
namespace {
std::optional<std::filesystem::path>& overrideDir() {
    static std::optional<std::filesystem::path> dir;
    return dir;
}

// A variable set to an empty text counts as unset, so the callers' next fallback takes over.
std::optional<std::string> nonEmpty(const EnvLookup& env, const std::string& name) {
    auto v = env(name);
    if (!v || v->empty()) return std::nullopt;
    return v;
}
}  // namespace

std::optional<std::string> processEnv(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::filesystem::path homeDir(const EnvLookup& env) {
    if (auto home = nonEmpty(env, "HOME")) return *home;
    // getpwuid returns null when the user has no entry, and its result lives in storage that later
    // calls may overwrite, so the path is copied out at once.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

std::filesystem::path defaultDataDir(const EnvLookup& env) {
    if (auto xdg = nonEmpty(env, "XDG_DATA_HOME")) {
        std::filesystem::path p(*xdg);
        // A relative value is ignored rather than resolved: XDG_DATA_HOME=data leads to the folder
        // under home.
        if (p.is_absolute()) return p / "ridgeflip";
    }
    return homeDir(env) / ".local" / "share" / "ridgeflip";
}

std::filesystem::path dataDir() {
    // Worked out anew on each call, so a changed override applies from the next call on, but paths
    // already handed out keep the old folder.
    return overrideDir() ? *overrideDir() : defaultDataDir();
}

void setDataDirOverride(std::optional<std::filesystem::path> dir) {
    overrideDir() = std::move(dir);
}

std::optional<std::filesystem::path> picturesDirFromUserDirs(const std::string& text,
                                                             const std::filesystem::path& home) {
    std::istringstream in(text);
    std::string line;
    std::optional<std::filesystem::path> found;
    while (std::getline(in, line)) {
        size_t b = line.find_first_not_of(" \t");
        if (b == std::string::npos || line[b] == '#') continue;
        line = line.substr(b);
        static const std::string kKey = "XDG_PICTURES_DIR";
        if (line.compare(0, kKey.size(), kKey) != 0) continue;
        size_t eq = line.find('=', kKey.size());
        // Only blanks may stand between the key and the equals sign. This rejects longer names
        // that share the prefix, such as XDG_PICTURES_DIR_OLD, where the first non-blank is an
        // underscore.
        if (eq == std::string::npos || line.find_first_not_of(" \t", kKey.size()) != eq) continue;
        std::string value = line.substr(eq + 1);
        size_t vb = value.find_first_not_of(" \t");
        if (vb == std::string::npos) continue;
        value = value.substr(vb);
        // The carriage return is trimmed as well, since getline leaves it on lines that end in
        // CRLF.
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t' || value.back() == '\r'))
            value.pop_back();
        if (value.size() >= 2 && value.front() == '"') {
            size_t close = value.find('"', 1);
            // A line with an unclosed quote is skipped, which leaves an earlier valid assignment
            // in force.
            if (close == std::string::npos) continue;
            value = value.substr(1, close - 1);
        }
        // Shell-style escapes of the file format: \" \\ \$ \`.
        std::string unescaped;
        for (size_t i = 0; i < value.size(); ++i) {
            // Skips the backslash and keeps the character after it, so a\$b becomes a$b. A lone
            // backslash at the very end has nothing to escape and is kept.
            if (value[i] == '\\' && i + 1 < value.size()) ++i;
            unescaped += value[i];
        }
        value = unescaped;
        std::filesystem::path p;
        if (value == "$HOME") {
            p = home;
        } else if (value.rfind("$HOME/", 0) == 0) {
            // Drops all 6 characters of "$HOME/", slash included, because joining a path that
            // starts with a slash would discard home. With home /home/u, "$HOME/Pics" gives
            // /home/u/Pics.
            p = home / value.substr(6);
        } else if (!value.empty() && value.front() == '/') {
            p = value;
        } else if (!value.empty()) {
            p = home / value;
        } else {
            continue;
        }
        found = p;  // the last assignment wins, as in the shell
    }
    return found;
}

std::filesystem::path picturesDir(const EnvLookup& env) {
    std::filesystem::path home = homeDir(env);
    if (auto xdg = nonEmpty(env, "XDG_PICTURES_DIR")) {
        std::filesystem::path p(*xdg);
        // Unlike the other XDG variables read here, a relative value is accepted and taken from
        // the home folder.
        return p.is_absolute() ? p : home / p;
    }
    std::filesystem::path config = home / ".config";
    if (auto c = nonEmpty(env, "XDG_CONFIG_HOME")) {
        std::filesystem::path p(*c);
        if (p.is_absolute()) config = p;
    }
    std::ifstream file(config / "user-dirs.dirs");
    if (file) {
        std::stringstream text;
        text << file.rdbuf();
        // A file without a usable entry falls through to the default, just like a file that cannot
        // be opened.
        if (auto p = picturesDirFromUserDirs(text.str(), home)) return *p;
    }
    return home / "Pictures";
}

}  // namespace rf::paths
