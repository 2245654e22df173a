/*
 * Loads JSON from files that must lie inside a content folder and reports problems as
 * ContentError, with the file, line and last key where they are known. Reading first checks the
 * path, then takes in the whole text; parsing feeds a builder that assembles the tree while
 * limiting its depth. File names found inside content go through resolveInsideRoot, which compares
 * paths both as written and with links followed.
 */
#include "platform/content/ContentFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/core/TypeRegistry.h"

namespace rf {

namespace fs = std::filesystem;
using nlohmann::json;

// Counts bytes and adds the dots on top, so a shortened text is kMaxQuoted + 3 bytes long.
std::string cutShort(const std::string& text) {
    return text.size() <= kMaxQuoted ? text : text.substr(0, kMaxQuoted) + "...";
}

// Compares the paths as text without touching the disk. With root /c, the file /c/a/b.json is
// shown as a/b.json, and a file elsewhere keeps its path as given.
std::string shownPath(const fs::path& root, const fs::path& file) {
    fs::path rel = file.lexically_normal().lexically_relative(root.lexically_normal());
    return rel.empty() || *rel.begin() == ".." ? file.string() : rel.generic_string();
}

namespace {

bool isInside(const fs::path& root, const fs::path& path) {
    // Works on whole path parts, so /data/content-old is not taken as inside /data/content, as a
    // plain prefix test would do. The root itself gives "." and counts as inside. Both paths must
    // already be normalized.
    fs::path rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// The canonical form of `path`, following links; "" when it cannot be resolved.
fs::path canonicalOrEmpty(const fs::path& path, std::error_code& ec) {
    // The weak form also accepts a path whose last parts do not exist, so a missing file can get
    // its own message later.
    fs::path out = fs::weakly_canonical(path, ec);
    return ec ? fs::path() : out;
}

// Checks `file` before it is opened; throws ContentError.
void checkRegularFileInside(const fs::path& root, const fs::path& file, const std::string& shown) {
    std::error_code ec;
    fs::path canonicalRoot = canonicalOrEmpty(root, ec);
    if (ec || !fs::is_directory(canonicalRoot, ec))
        throw ContentError(shown, "", "", "the content folder is missing (looked in " + root.string() + ")");
    fs::path canonicalFile = canonicalOrEmpty(file, ec);
    if (ec) throw ContentError(shown, "", "", "cannot read the file: " + ec.message());
    // Tested on the resolved paths, so a link inside the folder that points out of it is refused.
    if (!isInside(canonicalRoot, canonicalFile))
        throw ContentError(shown, "", "", "the file lies outside the content folder " + root.string());
    fs::file_status st = fs::status(canonicalFile, ec);
    if (ec || !fs::exists(st)) throw ContentError(shown, "", "", "the file does not exist");
    if (fs::is_directory(st)) throw ContentError(shown, "", "", "this is a folder, not a file");
    // Opening a pipe could block until something writes to it, so such files are turned away
    // before the open.
    if (!fs::is_regular_file(st))
        throw ContentError(shown, "", "", "this is not a regular file (a pipe, device or socket)");
}

// Line and column (from 1) of byte `pos` of `text`.
std::pair<int, int> lineAndColumn(const std::string& text, size_t pos) {
    pos = std::min(pos, text.size());
    int line = 1;
    size_t lineStart = 0;
    for (size_t i = 0; i < pos; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return {line, static_cast<int>(pos - lineStart) + 1};
}

// The reason of a parser exception without its code and position, with the excerpt of the
// text it read cut short (an unterminated comment would otherwise quote the rest of the file).
std::string parseReason(const std::string& what) {
    std::string reason = what;
    if (auto close = reason.find("] ");
        reason.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
        reason = reason.substr(close + 2);
    if (auto colon = reason.find(": "); reason.rfind("parse error", 0) == 0 && colon != std::string::npos)
        reason = reason.substr(colon + 2);
    const std::string lastRead = "; last read: '";
    if (auto at = reason.find(lastRead); at != std::string::npos) {
        std::string excerpt = reason.substr(at + lastRead.size());
        if (!excerpt.empty() && excerpt.back() == '\'') excerpt.pop_back();
        reason = reason.substr(0, at) + lastRead + cutShort(excerpt) + "'";
    }
    return reason.size() > 3 * kMaxQuoted ? cutShort(reason.substr(0, 2 * kMaxQuoted)) : reason;
}

// Builds the JSON tree from parser events, bounding the nesting as it goes and remembering
// the last key read so errors can name the field.
class BoundedJsonBuilder {
  public:
    json root;
    std::string lastKey;
    // Set when the builder itself stops the parse; parse_error is not called then, so this flag is
    // the only sign of the cause.
    bool tooDeep = false;
    bool failed = false;
    size_t errorPosition = 0;
    std::string errorReason;

    bool null() { return put(nullptr); }
    bool boolean(bool v) { return put(v); }
    bool number_integer(json::number_integer_t v) { return put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return put(v); }
    bool string(json::string_t& v) { return put(std::move(v)); }
    bool binary(json::binary_t& v) { return put(json::binary(std::move(v))); }
    bool start_object(size_t) { return open(json::object()); }
    bool start_array(size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        lastKey = k;
        key_ = std::move(k);
        return true;
    }
    bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        failed = true;
        errorPosition = position;
        errorReason = parseReason(ex.what());
        // Returning false ends the parse without an exception; parseContentJson then looks at the
        // flags.
        return false;
    }

  private:
    // Puts a value where the parser stands: as the root, at the end of the open array, or under
    // the last key of the open object. The returned address lets open() descend into a new
    // container.
    json* place(json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        json& parent = *open_.back();
        if (parent.is_array()) return &parent.emplace_back(std::move(value));
        json& slot = parent[key_];
        // A repeated key replaces the value stored earlier, so the last one wins.
        slot = std::move(value);
        return &slot;
    }
    template <class V>
    bool put(V&& v) {
        place(json(std::forward<V>(v)));
        return true;
    }
    bool open(json&& container) {
        // Checked before the container is added, so exactly kMaxJsonDepth levels may be open at
        // once.
        if (static_cast<int>(open_.size()) >= kMaxJsonDepth) {
            tooDeep = true;
            return false;
        }
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    // Path of open containers from the root inward. The pointers stay valid because only the
    // innermost container grows, and the elements that may move with it are already closed.
    std::vector<json*> open_;
    std::string key_;
};

}  // namespace

fs::path resolveInsideRoot(const fs::path& root, const fs::path& base, const std::string& relative,
                           const std::string& from, const std::string& field) {
    // A zero byte would end the name early in system calls, so the file opened could differ from
    // the one checked.
    if (relative.empty() || relative.find('\0') != std::string::npos)
        throw ContentError(from, "", field, "expected a file name, not an empty text");
    const fs::path rel(relative);
    if (rel.is_absolute())
        throw ContentError(from, "", field,
                           "'" + cutShort(relative) + "' must be a path inside the content folder");
    // Names are relative to base, not root. From content/levels, "../art/a.json" becomes
    // content/art/a.json and passes, while "../../x" leaves the root and is refused.
    const fs::path joined = (base / rel).lexically_normal();
    std::error_code ec;
    fs::path canonicalRoot = canonicalOrEmpty(root, ec);
    fs::path canonicalJoined = ec ? fs::path() : canonicalOrEmpty(joined, ec);
    // When links cannot be resolved, the written path alone decides here; readContentText resolves
    // the file again before opening it.
    const bool inside =
        isInside(root.lexically_normal(), joined) && (ec || isInside(canonicalRoot, canonicalJoined));
    if (!inside)
        throw ContentError(from, "", field, "'" + cutShort(relative) + "' leads outside the content folder");
    return joined;
}

std::string readContentText(const fs::path& root, const fs::path& file) {
    const std::string shown = shownPath(root, file);
    checkRegularFileInside(root, file, shown);
    // Opened at the end so that tellg() gives the size.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    std::string text;
    if (in) {
        // Read in one go at the size the file has (scenes are hundreds of KB); a file that grows
        // meanwhile is read to its end all the same.
        const std::streamoff size = in.tellg();
        if (size < 0) throw ContentError(shown, "", "", "cannot read the file");
        in.seekg(0);
        if (size > 0) {
            text.resize(static_cast<size_t>(size));
            in.read(text.data(), size);
            // Drops the unread tail if the file has become shorter since its size was taken.
            text.resize(static_cast<size_t>(in.gcount()));
        }
        if (!in.bad() && in.peek() != std::ifstream::traits_type::eof()) {
            std::ostringstream rest;
            rest << in.rdbuf();
            text += rest.str();
        }
        // Reaching the end sets the eof and perhaps the fail flag, which is no error here.
        // Clearing them leaves the test below to catch a failed open or a real read error.
        if (!in.bad()) in.clear();
    }
    if (!in || in.bad()) throw ContentError(shown, "", "", "cannot read the file");
    return text;
}

json parseContentJson(const std::string& text, const std::string& shown) {
    BoundedJsonBuilder builder;
    try {
        json::sax_parse(text, &builder, json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        throw ContentError(shown, "", builder.lastKey, "not valid JSON: " + parseReason(e.what()));
    }
    // This stop comes with no position, so the error names only the last key.
    if (builder.tooDeep)
        throw ContentError(shown, "", builder.lastKey,
                           "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels");
    if (builder.failed) {
        auto [line, column] = lineAndColumn(text, builder.errorPosition);
        throw ContentError(shown, line, builder.lastKey,
                           "not valid JSON (column " + std::to_string(column) + "): " + builder.errorReason);
    }
    // A member is not moved implicitly on return; without the move the whole tree would be copied.
    return std::move(builder.root);
}

json readContentJson(const fs::path& root, const fs::path& file) {
    return parseContentJson(readContentText(root, file), shownPath(root, file));
}

}  // namespace rf
