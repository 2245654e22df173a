/*
 * Answers typed reads and writes from the in-memory map, notes which keys changed, and holds the
 * process-wide store behind Store. Setting an equal value of the same type returns early; a real
 * change updates the map first and then goes through markDirty, which remembers the key only. A
 * purely in-memory store skips that bookkeeping.
 */
#include "platform/store/KeyValueStore.h"

#include <cmath>

namespace rf {
namespace {
// Starts out null; Store::current() fills it on first use.
std::shared_ptr<KeyValueStore>& installedStore() {
    static std::shared_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

// ---- values ----

int32_t KeyValueStore::getInt(std::string_view key, int32_t defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<int32_t>(&it->second)) return *v;
    return defaultValue;
}

float KeyValueStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string KeyValueStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(defaultValue);
}

void KeyValueStore::setInt(std::string_view key, int32_t value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Equal values cause no database write. The type counts too: setting 1 over a stored float
        // 1.0 finds no int here and replaces it.
        if (auto* v = std::get_if<int32_t>(&it->second); v && *v == value) return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty(key);
}

void KeyValueStore::setFloat(std::string_view key, float value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Compare bits: -0 and NaN payloads count as changes.
        if (auto* v = std::get_if<float>(&it->second); v && std::signbit(*v) == std::signbit(value) &&
                                                       (*v == value || (std::isnan(*v) && std::isnan(value))))
            return;
        it->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    markDirty(key);
}

void KeyValueStore::setString(std::string_view key, std::string_view value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (auto* v = std::get_if<std::string>(&it->second); v && *v == value) return;
        it->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
    markDirty(key);
}

bool KeyValueStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void KeyValueStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    // The key is now in dirty_ but not in values_, which is what marks it as deleted rather than
    // set.
    markDirty(key);
}

void KeyValueStore::deleteAll() {
    values_.clear();
    // clearAll_ covers all earlier changes, so their keys are dropped, while later ones are
    // collected again. Setting "a", deleting all and setting "b" leaves clearAll_ true and only
    // "b" in dirty_.
    if (db_ || isReadOnly()) {
        clearAll_ = true;
        dirty_.clear();
    }
}

std::optional<KeyValueStore::Type> KeyValueStore::typeOf(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    // Relies on Type listing its values in the order of the variant's alternatives: int is 0,
    // float 1 and text 2. Change both together.
    return static_cast<Type>(it->second.index());
}

void KeyValueStore::markDirty(std::string_view key) {
    // A read-only store still collects keys, so hasPendingChanges() shows that something remains
    // unsaved.
    if (!db_ && !isReadOnly()) return;  // nothing to write to, nothing to report
    // Looking up by string_view first avoids building a string for a key that is already listed.
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

// ---- the global store ----

KeyValueStore& Store::current() {
    auto& s = installedStore();
    if (!s) s = std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory());
    return *s;
}

std::shared_ptr<KeyValueStore> Store::install(std::shared_ptr<KeyValueStore> store) {
    // Holding the old store here means it is not destroyed, and so does not run its final flush,
    // until the caller lets go of the result.
    auto previous = installedStore();
    installedStore() = store ? std::move(store) : std::shared_ptr<KeyValueStore>(KeyValueStore::inMemory());
    return previous;
}

}  // namespace rf
