#include "platform/content/TemplatePrefetch.h"

#include <algorithm>
#include <future>
#include <map>
#include <mutex>
#include <system_error>
#include <vector>

#include "platform/content/ContentFile.h"

namespace rf {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
bool plainName(std::string_view name) {
    if (name.empty() || name.size() > 200 || name.find("..") != std::string_view::npos) return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return c == '/' || c == '\\' || c == '"' || static_cast<unsigned char>(c) < 0x20;
    });
}

void skipSpaces(std::string_view text, size_t& at) {
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
        ++at;
}

// The text of the JSON string that starts at `at` (its opening quote), when it is a plain name.
std::optional<std::string_view> nameAt(std::string_view text, size_t at) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    const size_t close = text.find('"', at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view name = text.substr(at + 1, close - at - 1);
    if (!plainName(name)) return std::nullopt;
    return name;
}
}  // namespace

std::vector<std::string> templateNamesIn(std::string_view text) {
    std::vector<std::string> names;
    auto add = [&](std::string_view name) {
        if (std::find(names.begin(), names.end(), name) == names.end()) names.emplace_back(name);
    };
    for (size_t at = text.find("\"@"); at != std::string_view::npos; at = text.find("\"@", at + 2)) {
        const size_t close = text.find('"', at + 2);
        if (close == std::string_view::npos) break;
        std::string_view name = text.substr(at + 2, close - at - 2);
        if (plainName(name)) add(name);
    }
    constexpr std::string_view key = "\"template\"";
    for (size_t at = text.find(key); at != std::string_view::npos; at = text.find(key, at + key.size())) {
        size_t value = at + key.size();
        skipSpaces(text, value);
        if (value >= text.size() || text[value] != ':') continue;
        ++value;
        skipSpaces(text, value);
        if (auto name = nameAt(text, value)) add(*name);
    }
    return names;
}

struct TemplatePrefetch::Shared {
    Shared(fs::path r, std::set<std::string> k) : root(std::move(r)), known(std::move(k)) {}

    void start(const std::string& name) {
        const fs::path file = root / "templates" / (name + ".json");
        std::error_code ec;
        std::lock_guard guard(lock);
        if (closing || known.count(name) || started.count(name)) return;
        // A missing template is the builder's to report, as it finds it.
        if (!fs::exists(fs::symlink_status(file, ec))) return;
        try {
            // `this` outlives every worker: the prefetch waits for them all before it goes.
            started.emplace(name, std::async(std::launch::async, [this, file] {
                                std::string text = readContentText(root, file);
                                for (const std::string& inner : templateNamesIn(text)) start(inner);
                                return parseContentJson(text, shownPath(root, file));
                            }));
        } catch (const std::system_error&) {
            // No thread to spare: the builder reads this one itself.
        }
    }

    const fs::path root;
    const std::set<std::string> known;
    std::mutex lock;
    bool closing = false;
    std::map<std::string, std::future<json>> started;
};

TemplatePrefetch::TemplatePrefetch(fs::path root, std::set<std::string> known)
    : shared_(std::make_shared<Shared>(std::move(root), std::move(known))) {}

TemplatePrefetch::~TemplatePrefetch() {
    // Workers may still start the templates they name; once closing, none is added, and each
    // one started is waited for before the files it reads are let go.
    std::map<std::string, std::future<json>> left;
    {
        std::lock_guard guard(shared_->lock);
        shared_->closing = true;
        left.swap(shared_->started);
    }
    for (auto& [name, reading] : left) reading.wait();
}

void TemplatePrefetch::startFor(std::string_view text) {
    for (const std::string& name : templateNamesIn(text)) shared_->start(name);
}

std::optional<json> TemplatePrefetch::take(const std::string& name) {
    std::future<json> reading;
    {
        std::lock_guard guard(shared_->lock);
        auto it = shared_->started.find(name);
        if (it == shared_->started.end()) return std::nullopt;
        reading = std::move(it->second);
        shared_->started.erase(it);
    }
    return reading.get();  // the worker's ContentError is thrown here
}

}  // namespace rf
