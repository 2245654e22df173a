/*
 * Holds the descriptions of component classes, looked up by content name or C++ type, and also
 * builds content error messages and reads colours. The name map owns the entries and the type map
 * only points at them. Registering a name again refills its entry in place, so a pointer to the
 * entry stays valid, while pointers to its fields or methods do not.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/FieldCodec.h"

namespace rf {

namespace {
std::string contentMessage(const std::string& file, const std::string& path, int line,
                           const std::string& field, const std::string& problem) {
    std::string where;
    if (line > 0) where = "line " + std::to_string(line);
    if (!path.empty()) where = "object '" + path + "'";
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field '") + field + "'";
    return file + ": " + (where.empty() ? "" : where + ": ") + problem;
}
}  // namespace

// The base class is initialised before the members, so the message is built while the strings are
// still intact and only then are they moved.
ContentError::ContentError(std::string f, std::string path, std::string fld, const std::string& prob)
    : std::runtime_error(contentMessage(f, path, 0, fld, prob)),
      file(std::move(f)),
      objectPath(std::move(path)),
      field(std::move(fld)),
      problem(prob) {}

ContentError::ContentError(std::string f, int lineNo, std::string fld, const std::string& prob)
    : std::runtime_error(contentMessage(f, "", lineNo, fld, prob)),
      file(std::move(f)),
      field(std::move(fld)),
      problem(prob),
      line(lineNo) {}

// Returns the first match, or null; the pointer lasts only until the field list changes.
const FieldInfo* ComponentType::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}
const MethodInfo* ComponentType::method(const std::string& n) const {
    for (auto& m : methods)
        if (m.name == n) return &m;
    return nullptr;
}

TypeRegistry& TypeRegistry::global() {
    // Built on first use, so it is ready even for registrations made during static initialisation.
    static TypeRegistry registry;
    return registry;
}

const ComponentType* TypeRegistry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}
const ComponentType* TypeRegistry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

ComponentType& TypeRegistry::add(const std::string& name, std::type_index type,
                                 std::function<std::shared_ptr<Component>()> make) {
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<ComponentType>();
    // Registering again (tests, repeated start-up) starts the description afresh.
    slot->name = name;
    slot->make = std::move(make);
    slot->fields.clear();
    slot->methods.clear();
    // A type registered under a second name is from then on found by type under that later name.
    byType_[type] = slot.get();
    return *slot;
}

std::vector<std::string> TypeRegistry::names() const {
    std::vector<std::string> out;
    // The map is sorted, so the names come out in order.
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void FieldCodec<Color>::read(const nlohmann::json& j, Color& v, FieldContext&) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // A '#' plus three or four pairs of hex digits; without the fourth pair alpha stays 1.
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#') {
                float c[4] = {1, 1, 1, 1};
                bool ok = true;
                for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
                    int hi = hexDigit(s[1 + 2 * i]), lo = hexDigit(s[2 + 2 * i]);
                    if (hi < 0 || lo < 0) ok = false;
                    // "#FF8000" gives 1, 128/255 (about 0.502) and 0. After a bad digit the value
                    // is meaningless, but ok keeps it from being used.
                    c[i] = (hi * 16 + lo) / 255.0f;
                }
                if (ok) {
                    v = {c[0], c[1], c[2], c[3]};
                    return;
                }
            }
        }
        throw std::invalid_argument("expected a colour \"#RRGGBB\" or [r, g, b(, a)]");
    }
    codec_detail::expect(j.is_array() && (j.size() == 3 || j.size() == 4),
                         "a colour \"#RRGGBB\" or [r, g, b(, a)]");
    for (auto& e : j) codec_detail::expect(e.is_number(), "numbers in the colour");
    using codec_detail::toFloat;
    // Array numbers are not divided by 255 here, unlike the hex form.
    v = {toFloat(j[0]), toFloat(j[1]), toFloat(j[2]), j.size() == 4 ? toFloat(j[3]) : 1.0f};
}

}  // namespace rf
