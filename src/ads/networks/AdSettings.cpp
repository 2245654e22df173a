/*
 * Turns the ad settings file into checked values and holds the set in use for the whole program.
 * Reading is strict: an unknown field or a wrong type throws an error naming the file and the
 * field, while an absent field keeps its default. The set in use is one shared optional that
 * adSettings() fills on first use, setAdSettings() replaces and resetAdSettings() empties.
 */
#include "ads/networks/AdSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/content/ContentLibrary.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "state/Statics.h"

namespace rf::ads {
namespace {

using nlohmann::json;

// Empty means that nothing has been read or set yet. As a function-local static it is constructed
// on the first call, whenever that comes.
std::optional<AdSettings>& current() {
    static std::optional<AdSettings> settings;
    return settings;
}

struct Reader {
    std::string file;

    // Never returns, which is why viewer() can end in a call to it without a return value.
    [[noreturn]] void fail(const std::string& field, const std::string& problem) const {
        throw ContentError(file, "", field, problem);
    }

    void expectKeys(const json& j, const std::string& where, std::initializer_list<const char*> known) const {
        if (!j.is_object()) fail(where, "expected an object");
        for (const auto& [key, value] : j.items()) {
            // Every checked object may carry a "comment" entry, since JSON has no comments of its
            // own. Other unlisted keys are refused, so a misspelt "bannr" under "pelto" is
            // reported as "pelto.bannr" instead of being ignored.
            bool ok = key == "comment";
            for (const char* k : known) ok = ok || key == k;
            if (!ok) fail(where + "." + key, "unknown field");
        }
    }

    ViewerAction viewer(const std::string& text, const std::string& field) const {
        if (text == "watchToEnd") return ViewerAction::WatchToEnd;
        if (text == "closeEarly") return ViewerAction::CloseEarly;
        if (text == "showError") return ViewerAction::ShowError;
        fail(field, "unknown viewer '" + text + "' (known: watchToEnd, closeEarly, showError)");
    }

    // Overwrites just the fields present in the file. With {"fill": false} for the pelto banner,
    // the 0.2 second load time and zero length set by PeltoSettings remain.
    void unit(const json& parent, const std::string& name, const std::string& where,
              AdUnitSettings& out) const {
        if (!parent.contains(name)) return;
        const std::string path = where + "." + name;
        const json& j = parent[name];
        expectKeys(
            j, path,
            {"fill", "loadSeconds", "lengthSeconds", "viewer", "closeAfterSeconds", "closeWhenDoneAfter"});
        if (j.contains("fill")) {
            if (!j["fill"].is_boolean()) fail(path + ".fill", "expected true or false");
            out.fill = j["fill"].get<bool>();
        }
        auto number = [&](const char* field, float& value) {
            if (!j.contains(field)) return;
            if (!j[field].is_number()) fail(path + "." + field, "expected a number of seconds");
            value = j[field].get<float>();
        };
        number("loadSeconds", out.loadSeconds);
        number("lengthSeconds", out.lengthSeconds);
        number("closeAfterSeconds", out.closeAfterSeconds);
        number("closeWhenDoneAfter", out.closeWhenDoneAfter);
        // Checked after reading, so the values are tested wherever they came from.
        // closeWhenDoneAfter is left out because a value below zero has a meaning there: the card
        // waits for its close button.
        if (out.loadSeconds < 0.0f) fail(path + ".loadSeconds", "must not be negative");
        if (out.lengthSeconds < 0.0f) fail(path + ".lengthSeconds", "must not be negative");
        if (j.contains("viewer")) {
            if (!j["viewer"].is_string()) fail(path + ".viewer", "expected a text");
            out.viewer = viewer(j["viewer"].get<std::string>(), path + ".viewer");
        }
    }

    Promotion promotion(const json& j, const std::string& path) const {
        expectKeys(j, path, {"picture", "title", "line"});
        Promotion p;
        for (auto [field, target] :
             {std::pair{"picture", &p.picture}, {"title", &p.title}, {"line", &p.line}}) {
            if (!j.contains(field)) continue;
            if (!j[field].is_string()) fail(path + "." + field, "expected a text");
            *target = j[field].get<std::string>();
        }
        // Also runs when the field is absent; the default "course" then passes.
        if (p.picture != "course" && p.picture != "bike")
            fail(path + ".picture", "unknown picture '" + p.picture + "' (known: course, bike)");
        return p;
    }
};

}  // namespace

AdSettings readAdSettings(const std::filesystem::path& file) {
    Reader r{file.string()};
    std::ifstream in(file);
    if (!in) r.fail("", "cannot be read");
    json j;
    try {
        j = json::parse(in);
    } catch (const json::parse_error& e) {
        // A syntax error is rethrown as a ContentError, so it names the file like the other
        // failures do.
        r.fail("", std::string("is not valid JSON: ") + e.what());
    }
    r.expectKeys(j, "", {"pelto", "vexa", "promotions"});
    AdSettings s;
    if (j.contains("pelto")) {
        r.expectKeys(j["pelto"], "pelto", {"banner", "interstitial", "rewarded"});
        r.unit(j["pelto"], "banner", "pelto", s.pelto.banner);
        r.unit(j["pelto"], "interstitial", "pelto", s.pelto.interstitial);
        r.unit(j["pelto"], "rewarded", "pelto", s.pelto.rewarded);
    }
    if (j.contains("vexa")) {
        r.expectKeys(j["vexa"], "vexa", {"video", "rewardedVideo"});
        r.unit(j["vexa"], "video", "vexa", s.vexa.video);
        r.unit(j["vexa"], "rewardedVideo", "vexa", s.vexa.rewardedVideo);
    }
    if (j.contains("promotions")) {
        if (!j["promotions"].is_array()) r.fail("promotions", "expected a list");
        // The index goes into the path, so a bad title in the second entry is reported as
        // "promotions[1].title".
        for (size_t i = 0; i < j["promotions"].size(); ++i)
            s.promotions.push_back(r.promotion(j["promotions"][i], "promotions[" + std::to_string(i) + "]"));
    }
    return s;
}

const AdSettings& adSettings() {
    auto& s = current();
    if (!s) {
        const std::filesystem::path file = contentRoot() / "ads.json";
        try {
            // Assigned only once the whole file has been read, so a failure part way leaves no
            // half-read settings behind.
            s = readAdSettings(file);
        } catch (const std::exception& e) {
            log::error(std::string("ad networks: ") + e.what() + "; using the built-in settings");
            // The defaults are stored like a successful read, so a broken file is logged once and
            // not on each call.
            s = AdSettings{};
        }
    }
    // The reference points into the shared optional: it must not be kept across resetAdSettings(),
    // which destroys the value.
    return *s;
}

void setAdSettings(const AdSettings& settings) {
    current() = settings;
}

void resetAdSettings() {
    current().reset();
}

}  // namespace rf::ads

// A statics reset drops settings made with setAdSettings() too, so they do not carry over.
RF_REGISTER_STATICS_RESET(AdSettings, &rf::ads::resetAdSettings)
