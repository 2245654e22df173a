#pragma once
// The player's folders: the data folder (store, analytics, photos) and the desktop's picture folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace rf::paths {

// Reads an environment variable (nullopt when unset); tests pass their own.
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;
// The process environment.
std::optional<std::string> processEnv(const std::string& name);

// $XDG_DATA_HOME/ridgeflip when XDG_DATA_HOME is set to an absolute path, else
// $HOME/.local/share/ridgeflip (HOME from the environment, else the password database).
std::filesystem::path defaultDataDir(const EnvLookup& env = processEnv);

// The data folder in use: the override (the app's --data-dir) or defaultDataDir(). Not created.
std::filesystem::path dataDir();
// Sets or (with nullopt) clears the override.
void setDataDirOverride(std::optional<std::filesystem::path> dir);

// The picture folder: $XDG_PICTURES_DIR if set, else XDG_PICTURES_DIR of
// ($XDG_CONFIG_HOME or ~/.config)/user-dirs.dirs ("$HOME/..." expanded, relative paths taken
// from the home folder), else ~/Pictures.
std::filesystem::path picturesDir(const EnvLookup& env = processEnv);
// Parses the text of a user-dirs.dirs file for XDG_PICTURES_DIR (exposed for tests).
std::optional<std::filesystem::path> picturesDirFromUserDirs(const std::string& fileText,
                                                             const std::filesystem::path& home);

// The home folder: $HOME, else the password database, else "/tmp".
std::filesystem::path homeDir(const EnvLookup& env = processEnv);

}  // namespace rf::paths
