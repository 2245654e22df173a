#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace rf {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
fs::path& rootOverride() {
    static fs::path p;
    return p;
}

const std::set<std::string> kObjectKeys = {"name",     "tag",   "layer",      "active",   "position", "rotation",
                                           "scale",    "components", "children", "template", "comment"};

std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}
}  // namespace

fs::path contentRoot() {
    if (!rootOverride().empty()) return rootOverride();
    if (const char* env = std::getenv("RIDGEFLIP_CONTENT"); env && *env) return env;
    return RF_CONTENT_DIR;
}
void setContentRoot(const fs::path& root) { rootOverride() = root; }

// Builds one file's object trees in two passes: objects and components first, then fields, so
// references may point forward.
class ObjectTreeBuilder : public FieldContext {
public:
    ObjectTreeBuilder(ContentLibrary& library, std::string file) : library_(library), file_(std::move(file)) {}

    std::vector<std::shared_ptr<GameObject>> build(const json& objects) {
        if (!objects.is_array()) fail("", "objects", "expected a list of objects");
        std::vector<std::shared_ptr<GameObject>> roots;
        for (size_t i = 0; i < objects.size(); ++i) roots.push_back(buildObject(objects[i], nullptr, ""));
        roots_ = roots;
        for (auto& pending : fields_) applyField(pending);
        return roots;
    }

    std::shared_ptr<GameObject> resolveObject(const std::string& reference) override {
        if (reference.empty()) throw std::invalid_argument("empty reference");
        if (reference[0] == '@') {
            auto t = library_.templateObject(reference.substr(1));
            if (!t) throw std::invalid_argument("there is no template '" + reference.substr(1) + "'");
            return t;
        }
        std::vector<std::string> parts;
        size_t start = reference[0] == '/' ? 1 : 0;
        while (start <= reference.size()) {
            size_t slash = reference.find('/', start);
            if (slash == std::string::npos) slash = reference.size();
            if (slash > start) parts.push_back(reference.substr(start, slash - start));
            start = slash + 1;
        }
        std::shared_ptr<GameObject> at;
        const std::vector<std::shared_ptr<GameObject>>* level = &roots_;
        if (reference[0] != '/') {
            at = current_;
            level = &current_->transform().children();
        }
        for (auto& part : parts) {
            if (part == ".") continue;
            if (part == "..") {
                if (!at) throw std::invalid_argument("reference '" + reference + "' climbs above the file's roots");
                GameObject* p = at->parentObject();
                at = p ? std::static_pointer_cast<GameObject>(p->shared_from_this()) : nullptr;
                level = at ? &at->transform().children() : &roots_;
                continue;
            }
            std::shared_ptr<GameObject> match;
            int count = 0;
            for (auto& o : *level)
                if (o->name == part) {
                    match = o;
                    ++count;
                }
            if (count == 0) throw std::invalid_argument("reference '" + reference + "' leads nowhere: no object '" + part + "'");
            if (count > 1)
                throw std::invalid_argument("reference '" + reference + "' is ambiguous: " + std::to_string(count) +
                                            " objects are named '" + part + "'");
            at = match;
            level = &at->transform().children();
        }
        if (!at) throw std::invalid_argument("reference '" + reference + "' names no object");
        return at;
    }

private:
    struct PendingField {
        std::shared_ptr<GameObject> object;
        std::shared_ptr<Component> component;
        const FieldInfo* field;
        json value;
        std::string path;
    };

    [[noreturn]] void fail(const std::string& path, const std::string& field, const std::string& problem) const {
        throw ContentError(file_, path, field, problem);
    }

    std::shared_ptr<GameObject> buildObject(const json& desc, GameObject* parent, const std::string& parentPath) {
        if (!desc.is_object()) fail(parentPath, "children", "expected an object");
        std::string name = desc.value("name", desc.contains("template") && desc["template"].is_string()
                                                  ? desc["template"].get<std::string>()
                                                  : std::string("GameObject"));
        if (desc.contains("name") && !desc["name"].is_string()) fail(parentPath, "name", "expected a text");
        const std::string path = joinPath(parentPath, name);
        for (auto& [key, _] : desc.items())
            if (!kObjectKeys.count(key)) fail(path, key, "unknown object key");

        std::shared_ptr<GameObject> obj;
        if (desc.contains("template")) {
            if (!desc["template"].is_string()) fail(path, "template", "expected a template name");
            obj = library_.buildTemplateCopy(desc["template"].get<std::string>());
            if (!obj) fail(path, "template", "there is no template '" + desc["template"].get<std::string>() + "'");
            obj->name = name;
        } else {
            obj = std::make_shared<GameObject>(name);
        }
        if (parent) obj->transform().setParent(&parent->transform(), false);
        readObjectKeys(*obj, desc, path);

        if (desc.contains("components")) {
            const json& comps = desc["components"];
            if (!comps.is_array()) fail(path, "components", "expected a list");
            for (auto& c : comps) buildComponent(obj, c, path);
        }
        if (desc.contains("children")) {
            const json& kids = desc["children"];
            if (!kids.is_array()) fail(path, "children", "expected a list");
            for (auto& k : kids) buildObject(k, obj.get(), path);
        }
        return obj;
    }

    void readObjectKeys(GameObject& obj, const json& desc, const std::string& path) {
        DummyContext none;
        try {
            if (desc.contains("tag")) {
                std::string tag;
                FieldCodec<std::string>::read(desc["tag"], tag, none);
                if (!library_.tags_.empty() && std::find(library_.tags_.begin(), library_.tags_.end(), tag) == library_.tags_.end())
                    throw std::invalid_argument("tag '" + tag + "' is not defined in project.json");
                obj.tag = tag;
            }
        } catch (const std::invalid_argument& e) {
            fail(path, "tag", e.what());
        }
        try {
            if (desc.contains("layer")) {
                const json& l = desc["layer"];
                if (l.is_string()) {
                    int n = library_.layerByName(l.get<std::string>());
                    if (n < 0) throw std::invalid_argument("layer '" + l.get<std::string>() + "' is not defined");
                    obj.layer = n;
                } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
                    obj.layer = l.get<int>();
                } else {
                    throw std::invalid_argument("expected a layer name or a number 0-31");
                }
            }
        } catch (const std::invalid_argument& e) {
            fail(path, "layer", e.what());
        }
        auto vec = [&](const char* key, auto apply) {
            if (!desc.contains(key)) return;
            Vec3 v;
            try {
                FieldCodec<Vec3>::read(desc[key], v, none);
            } catch (const std::invalid_argument& e) {
                fail(path, key, e.what());
            }
            apply(v);
        };
        vec("position", [&](Vec3 v) { obj.transform().setLocalPosition(v); });
        vec("rotation", [&](Vec3 v) { obj.transform().setLocalEulerAngles(v); });
        vec("scale", [&](Vec3 v) { obj.transform().setLocalScale(v); });
        if (desc.contains("active")) {
            if (!desc["active"].is_boolean()) fail(path, "active", "expected true or false");
            obj.setActive(desc["active"].get<bool>());
        }
    }

    void buildComponent(const std::shared_ptr<GameObject>& obj, const json& desc, const std::string& path) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            fail(path, "components", "each component needs a \"type\"");
        const std::string typeName = desc["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::global().find(typeName);
        if (!type) fail(path, "type", "unknown component type '" + typeName + "'");
        auto component = type->make();
        component->setType(type);
        for (auto& [key, value] : desc.items()) {
            if (key == "type" || key == "comment") continue;
            if (key == "enabled") {
                if (!value.is_boolean()) fail(path, typeName + ".enabled", "expected true or false");
                component->setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* f = type->field(key);
            if (!f) fail(path, typeName + "." + key, "unknown field of " + typeName);
            fields_.push_back({obj, component, f, value, path});
        }
        obj->attach(component);
    }

    void applyField(PendingField& p) {
        current_ = p.object;
        try {
            p.field->read(*p.component, p.value, *this);
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& e) {
            fail(p.path, p.component->typeName() + "." + p.field->name, e.what());
        }
    }

    struct DummyContext : FieldContext {
        std::shared_ptr<GameObject> resolveObject(const std::string&) override {
            throw std::invalid_argument("references are not allowed here");
        }
    };

    ContentLibrary& library_;
    std::string file_;
    std::vector<std::shared_ptr<GameObject>> roots_;
    std::shared_ptr<GameObject> current_;
    std::vector<PendingField> fields_;
};

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}

json ContentLibrary::readJson(const fs::path& file) const {
    const std::string shown = fs::relative(file, root_).string();
    std::ifstream in(file);
    if (!in) throw ContentError(shown, "", "", "cannot read the file");
    try {
        return json::parse(in, nullptr, true, /*ignore_comments=*/true);
    } catch (const json::parse_error& e) {
        throw ContentError(shown, "", "", std::string("not valid JSON: ") + e.what());
    }
}

void ContentLibrary::loadIndex() {
    json project = readJson(root_ / "project.json");
    tags_.clear();
    layers_.clear();
    if (project.contains("tags")) {
        if (!project["tags"].is_array()) throw ContentError("project.json", "", "tags", "expected a list of texts");
        for (auto& t : project["tags"]) {
            if (!t.is_string()) throw ContentError("project.json", "", "tags", "expected a list of texts");
            tags_.push_back(t.get<std::string>());
        }
    }
    for (const char* builtIn : {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
        if (std::find(tags_.begin(), tags_.end(), builtIn) == tags_.end()) tags_.push_back(builtIn);
    layers_ = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    if (project.contains("layers")) {
        if (!project["layers"].is_object()) throw ContentError("project.json", "", "layers", "expected {\"8\": \"Name\"}");
        for (auto& [k, v] : project["layers"].items()) {
            int n = -1;
            try {
                n = std::stoi(k);
            } catch (...) {
            }
            if (n < 0 || n > 31 || !v.is_string())
                throw ContentError("project.json", "", "layers." + k, "expected a layer number 0-31 with a name");
            layers_[n] = v.get<std::string>();
        }
    }
    json index = readJson(root_ / "scenes" / "index.json");
    if (!index.contains("scenes") || !index["scenes"].is_array())
        throw ContentError("scenes/index.json", "", "scenes", "expected a list of scene files");
    sceneFiles_.clear();
    for (auto& s : index["scenes"]) {
        if (!s.is_string()) throw ContentError("scenes/index.json", "", "scenes", "expected a list of scene files");
        sceneFiles_.push_back(s.get<std::string>());
    }
}

int ContentLibrary::layerByName(const std::string& name) const {
    for (auto& [n, s] : layers_)
        if (s == name) return n;
    return -1;
}

std::vector<std::shared_ptr<GameObject>> ContentLibrary::buildFile(const fs::path& file) {
    json doc = readJson(file);
    const std::string shown = fs::relative(file, root_).string();
    ObjectTreeBuilder builder(*this, shown);
    if (doc.is_object() && doc.contains("objects")) return builder.build(doc["objects"]);
    if (doc.is_object()) return builder.build(json::array({doc}));  // a template: one root object
    throw ContentError(shown, "", "", "expected an object with \"objects\"");
}

fs::path ContentLibrary::templatePath(const std::string& name) const {
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos) return {};
    return root_ / "templates" / (name + ".json");
}

std::shared_ptr<GameObject> ContentLibrary::buildTemplateCopy(const std::string& name) {
    fs::path file = templatePath(name);
    if (file.empty() || !fs::exists(file)) return nullptr;
    if (std::find(templatesInProgress_.begin(), templatesInProgress_.end(), name) != templatesInProgress_.end())
        throw ContentError(fs::relative(file, root_).string(), name, "template", "template includes itself");
    templatesInProgress_.push_back(name);
    std::vector<std::shared_ptr<GameObject>> roots;
    try {
        roots = buildFile(file);
    } catch (...) {
        templatesInProgress_.pop_back();
        throw;
    }
    templatesInProgress_.pop_back();
    if (roots.size() != 1)
        throw ContentError(fs::relative(file, root_).string(), name, "", "a template has exactly one root object");
    return roots.front();
}

std::shared_ptr<GameObject> ContentLibrary::templateObject(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    auto proto = buildTemplateCopy(name);
    if (proto) templates_[name] = proto;
    return proto;
}

void ContentLibrary::buildScene(Engine& engine, int index) {
    if (index < 0 || index >= sceneCount()) throw ContentError("scenes/index.json", "", "scenes", "no scene " + std::to_string(index));
    for (auto& t : tags_) engine.defineTag(t);
    auto roots = buildFile(root_ / "scenes" / sceneFiles_[static_cast<size_t>(index)]);
    for (auto& r : roots) engine.adopt(r);
}

void ContentLibrary::attachTo(Engine& engine) {
    for (auto& t : tags_) engine.defineTag(t);
    engine.setSceneBuilder(
        [this](Engine& e, int index) {
            try {
                buildScene(e, index);
                return true;
            } catch (const ContentError& err) {
                log::error(err.what());
                return false;
            }
        },
        sceneCount());
}

std::string ContentLibrary::checkAll() {
    try {
        loadIndex();
        for (auto& s : sceneFiles_) {
            if (!fs::exists(root_ / "scenes" / s)) return "scenes/index.json: scene file '" + s + "' does not exist";
            buildFile(root_ / "scenes" / s);
        }
        if (fs::exists(root_ / "templates")) {
            std::vector<fs::path> files;
            for (auto& e : fs::directory_iterator(root_ / "templates"))
                if (e.path().extension() == ".json") files.push_back(e.path());
            std::sort(files.begin(), files.end());
            for (auto& f : files) buildTemplateCopy(f.stem().string());
        }
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

}  // namespace rf
