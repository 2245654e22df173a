/*
 * Turns SQLite's status codes and loosely typed rows into answers the saved-progress store can act
 * on. A caller opens a database, asks identify whether its header marks it as ours, then decodes
 * rows one at a time with readRow. The query helpers write their code argument on failure and
 * leave it alone on success, so that value can go to isDamageCode or isBusyCode to choose a
 * reaction. Messages come in two kinds: technical text from describe, exec and readRow, and plain
 * wording from playerReason.
 */
#include "platform/store/StoreDatabase.h"

#include <sys/statvfs.h>

#include <cctype>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/text/DateTime.h"

namespace rf::storedb {
namespace {
// If statvfs itself fails the answer is false, so an unknown state is not reported as a full disk.
// f_bavail counts the blocks open to unprivileged users, which can reach zero while root still has
// some.
bool diskIsFull(const std::filesystem::path& folder) {
    struct statvfs st {};
    return statvfs(folder.c_str(), &st) == 0 && st.f_bavail == 0;
}
}  // namespace

// A failure reading the file that means its content is unusable (as opposed to the folder,
// the disk or another process being in the way).
bool isDamageCode(int code) {
    // Extended codes keep the primary code in the low byte: SQLITE_IOERR_READ is 266, and 266 &
    // 0xff gives 10, SQLITE_IOERR. Without the mask, extended codes would match none of these
    // constants.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT ||
           primary == SQLITE_SCHEMA || primary == SQLITE_MISMATCH;
}

bool isBusyCode(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Why a write failed, in words for the player.
std::string playerReason(int code, const std::filesystem::path& file) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return "another program is using the saved progress";
        case SQLITE_FULL:
            return "the disk is full";
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return "the saved progress file or its folder is read-only";
        case SQLITE_IOERR:
            // A full disk can also surface as a plain I/O error, so the file's folder is checked
            // before settling for the vaguer message.
            if (diskIsFull(file.parent_path())) return "the disk is full";
            return "the disk could not be written to (it may be full)";
        default:
            return "the saved progress file could not be written";
    }
}

std::string describe(sqlite3* db, int code) {
    // With a connection the text describes its most recent failed call, so call this before using
    // db again. Without one, the generic text for the code has to do.
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    return msg + " (code " + std::to_string(code) + ")";
}

std::string timeStamp() {
    return DateTime::fromUnixLocal(static_cast<int64_t>(std::time(nullptr))).toString("yyyyMMdd-HHmmss");
}

// "file:" URI of a path with the given query, for read-only opens.
std::string fileUri(const std::filesystem::path& file, const char* query) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    // The unsigned type matters: bytes above 127 would otherwise be negative, which isalnum does
    // not accept and which would index hex out of bounds.
    for (unsigned char c : file.string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // A space (0x20) becomes %20. Escaping '?' and '#' keeps them from ending the path
            // early; the query is appended unescaped, so it must already be valid URI text.
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?" + query;
}

// Runs statements that return no rows we need.
int exec(sqlite3* db, const char* sql, std::string& error) {
    char* err = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        error =
            std::string(sql) + ": " + (err ? err : sqlite3_errstr(rc)) + " (code " + std::to_string(rc) + ")";
        // The message belongs to SQLite and may be freed only after it has been copied into error
        // above.
        sqlite3_free(err);
        rc = sqlite3_extended_errcode(db) ? sqlite3_extended_errcode(db) : rc;
    }
    return rc;
}

// The first column of the first row as text / integer.
std::optional<std::string> queryText(sqlite3* db, const char* sql, int& code) {
    Statement st(db, sql);
    if (!st.ok()) {
        code = sqlite3_extended_errcode(db);
        return std::nullopt;
    }
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st.get(), 0);
        // A NULL column and, below, a result without rows both give an empty string; nullopt is
        // kept for real failures.
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
    if (rc == SQLITE_DONE) return std::string();
    code = sqlite3_extended_errcode(db);
    return std::nullopt;
}
std::optional<int64_t> queryInt(sqlite3* db, const char* sql, int& code) {
    Statement st(db, sql);
    if (!st.ok()) {
        code = sqlite3_extended_errcode(db);
        return std::nullopt;
    }
    int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW) return sqlite3_column_int64(st.get(), 0);
    // A missing row leaves no SQLite error to report, so it is classed as corruption, which
    // isDamageCode then recognises.
    code = rc == SQLITE_DONE ? SQLITE_CORRUPT : sqlite3_extended_errcode(db);
    return std::nullopt;
}

std::optional<Identity> identify(sqlite3* db, int& code) {
    auto appId = queryInt(db, "PRAGMA application_id;", code);
    if (!appId) return std::nullopt;
    auto version = queryInt(db, "PRAGMA user_version;", code);
    if (!version) return std::nullopt;
    auto objects = queryInt(db, "SELECT count(*) FROM sqlite_master;", code);
    if (!objects) return std::nullopt;
    Identity id{Kind::Foreign, *appId, *version};
    // Both header numbers are 0 in a new database, but also in one whose creator never set them,
    // so the file must hold no schema objects either. Our application id with a version below
    // kSchemaVersion matches no branch and stays Foreign.
    if (*appId == 0 && *version == 0 && *objects == 0)
        id.kind = Kind::Fresh;
    else if (*appId == kApplicationId && *version == kSchemaVersion)
        id.kind = Kind::Ours;
    else if (*appId == kApplicationId && *version > kSchemaVersion)
        id.kind = Kind::Newer;
    return id;
}
std::string foreignMessage(const Identity& id) {
    return "not a Ridgeflip progress database of schema " + std::to_string(kSchemaVersion) +
           " (application id " + std::to_string(id.appId) + ", schema " + std::to_string(id.version) + ")";
}

// One row of the kv table as a value, or the reason it cannot be read.
std::optional<KeyValueStore::Value> readRow(sqlite3_stmt* s, const std::string& key, std::string& why) {
    using Type = KeyValueStore::Type;
    if (sqlite3_column_type(s, 1) != SQLITE_INTEGER) {
        why = "its type is not a number";
        return std::nullopt;
    }
    int64_t type = sqlite3_column_int64(s, 1);
    // Read the stored type before fetching the value: SQLite leaves the type undefined once a
    // column access has converted it.
    int valueType = sqlite3_column_type(s, 2);
    if (type == static_cast<int>(Type::Int)) {
        int64_t v = sqlite3_column_int64(s, 2);
        if (valueType != SQLITE_INTEGER || v < std::numeric_limits<int32_t>::min() ||
            v > std::numeric_limits<int32_t>::max()) {
            why = "the integer of key \"" + key + "\" is not a 32-bit integer";
            return std::nullopt;
        }
        return static_cast<int32_t>(v);
    }
    if (type == static_cast<int>(Type::Float)) {
        if (valueType == SQLITE_NULL)
            return std::numeric_limits<float>::quiet_NaN();  // SQLite keeps NaN as NULL
        // The value column has no declared type, so SQLite does not convert what is stored there,
        // and a whole number may come back as an integer.
        if (valueType != SQLITE_FLOAT && valueType != SQLITE_INTEGER) {
            why = "the float of key \"" + key + "\" is not a number";
            return std::nullopt;
        }
        double v = sqlite3_column_double(s, 2);
        // Infinity passes, since float can hold it. A finite value such as 1e39 is refused because
        // float cannot represent it.
        if (std::isfinite(v) && std::fabs(v) > static_cast<double>(std::numeric_limits<float>::max())) {
            why = "the float of key \"" + key + "\" is out of the range of a 32-bit float";
            return std::nullopt;
        }
        return static_cast<float>(v);
    }
    if (type == static_cast<int>(Type::Text)) {
        if (valueType != SQLITE_TEXT && valueType != SQLITE_BLOB) {
            why = "the text of key \"" + key + "\" is not a text";
            return std::nullopt;
        }
        // Fetch the text before asking for its byte count, so the count refers to the UTF-8 form.
        // Using the count keeps zero bytes inside the text.
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
        return std::string(t ? t : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
    }
    why = "key \"" + key + "\" has the unknown type " + std::to_string(type);
    return std::nullopt;
}

}  // namespace rf::storedb
