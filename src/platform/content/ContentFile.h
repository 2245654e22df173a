#pragma once
#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace rf {

// How far content may nest. JSON containers inside each other are bounded while the file is
// parsed, before any tree is built; objects inside objects ("children") and templates that use
// templates are bounded while a file is built. An object at nesting 64 in a scene sits at JSON
// depth 129, so the object bound is the one content authors meet first.
inline constexpr int kMaxJsonDepth = 160;
inline constexpr int kMaxObjectDepth = 64;
inline constexpr int kMaxTemplateNesting = 16;
// Quoted content (a bad token, a name) is cut to this many characters in error messages.
inline constexpr size_t kMaxQuoted = 60;

// `text` cut to kMaxQuoted characters, with "..." when it was longer.
std::string cutShort(const std::string& text);

// How a content file is named in messages: its path below the content root.
std::string shownPath(const std::filesystem::path& root, const std::filesystem::path& file);

// `relative` below `base` (a folder inside `root`). Throws ContentError naming `from` and
// `field` when the path is empty or leads outside the content root (after following links).
std::filesystem::path resolveInsideRoot(const std::filesystem::path& root, const std::filesystem::path& base,
                                        const std::string& relative, const std::string& from,
                                        const std::string& field);

// The whole text of a content file. Refuses, with a ContentError naming the file, anything
// that is not a regular file inside the root (folders, FIFOs, devices, link loops, names the
// system cannot take) before opening it, so the checker never blocks on a pipe.
std::string readContentText(const std::filesystem::path& root, const std::filesystem::path& file);

// A content JSON file ('//' and '/* */' comments allowed). Parse errors name the line, the
// last key read and a short excerpt; numbers too large for any field and nesting deeper than
// kMaxJsonDepth are refused. Throws ContentError.
nlohmann::json readContentJson(const std::filesystem::path& root, const std::filesystem::path& file);
// The same for text already read; `shown` names the file in messages.
nlohmann::json parseContentJson(const std::string& text, const std::string& shown);

}  // namespace rf
