/*
 * Folds the names and bytes of two files, the scene's and then the bike template's, into one
 * running hash. Each byte builds on the value left by the one before, so changing the order of the
 * files or parts changes every result.
 */
#include "ghost/ContentHash.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/text/Format.h"
#include "state/SceneFlow.h"

namespace rf::ghost {

namespace {
void addFile(uint64_t& hash, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Read whole and in binary, so the bytes count as stored. The zero byte in the list below
    // marks where the name ends and the contents begin.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file's name too, so a missing file and an empty one differ.
    for (const std::string& part : {file.filename().string(), std::string(1, '\0'), bytes})
        for (unsigned char c : part) hash = (hash ^ c) * 0x100000001b3ull;
}
}  // namespace

uint64_t rideContentHash(const ContentLibrary& content, GameMode mode, int level, int bike) {
    const int scene = sceneflow::sceneOf(mode, level);
    // Must come before the lookup below, which indexes sceneFiles() with this number.
    if (scene < 0 || scene >= content.sceneCount()) return 0;
    uint64_t hash = 0xcbf29ce484222325ull;
    addFile(hash, content.root() / "scenes" / content.sceneFiles()[static_cast<size_t>(scene)]);
    addFile(hash, content.root() / "templates" / text::concat("Bike", bike, ".json"));
    return hash;
}

}  // namespace rf::ghost
