/*
 * Turns the JSON files below a content root into GameObject trees and checks the whole folder for
 * mistakes. loadIndex fills the tags, layers and scene paths; checkAll runs it itself, while
 * buildScene and attachTo expect it to have run. A document goes through buildFile to an
 * ObjectTreeBuilder, which makes objects and components first and reads their fields afterwards. A
 * "template" key leads back into the library through buildTemplateCopy, which builds a new tree
 * with a builder of its own, and templatesInProgress_ keeps that recursion finite. Problems travel
 * as ContentError until checkAll returns the text or the callback set by attachTo logs it.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <set>

#include "platform/content/ContentFile.h"
#include "platform/content/TemplatePrefetch.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/Log.h"

namespace rf {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {
// A function-local static exists from its first use on, so setContentRoot also works from another
// file's static initialiser. An empty path means no override.
fs::path& rootOverride() {
    static fs::path p;
    return p;
}

// buildObject refuses a key outside this set, so a misspelt key is an error instead of being
// silently ignored. "comment" is accepted and not read.
const std::set<std::string> kObjectKeys = {"name",     "tag",      "layer",   "active",
                                           "position", "rotation", "scale",   "components",
                                           "children", "template", "comment", "modelOnly"};

// What a display model keeps: the components that only show the object. Bodies, colliders,
// joints, sounds and every behaviour are left out so the model stands still and runs nothing.
const std::set<std::string> kPresentationTypes = {"MeshRenderer", "Light", "ParticleSystem"};

// Root objects get no leading slash: "" and "Car" give "Car", then "Car" and "Wheel" give
// "Car/Wheel".
std::string joinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// A number no field can hold: decimals past the float range and whole numbers past the int range
// (every whole-number field is an int). Empty when all numbers in `value` fit.
std::string numberThatDoesNotFit(const json& value) {
    if (value.is_number_float()) {
        // The isfinite test is needed for NaN, which compares false with everything. 1e39 is
        // finite as a double but beyond the float limit of about 3.4e38, so it is returned as bad.
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return value.dump();
    } else if (value.is_number_unsigned()) {
        // Must be tested before the signed case, because is_number_integer is true for unsigned
        // values too. 3000000000 is parsed as unsigned, exceeds INT_MAX (2147483647) and is
        // returned as text.
        if (value.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return value.dump();
    } else if (value.is_number_integer()) {
        if (value.get<int64_t>() < INT_MIN || value.get<int64_t>() > INT_MAX) return value.dump();
    } else if (value.is_structured()) {
        // Lists and objects are searched in depth and the first bad number wins, so a vector with
        // one oversized part is reported by that part alone.
        for (const auto& item : value)
            if (std::string bad = numberThatDoesNotFit(item); !bad.empty()) return bad;
    }
    return "";
}

// The name becomes a file name directly in templates/, so separators, control characters and ".."
// anywhere in it are refused. The cast to unsigned char matters where plain char is signed: the
// bytes of a UTF-8 letter would be negative there and count as control characters.
bool validTemplateName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.find("..") != std::string::npos) return false;
    return std::none_of(name.begin(), name.end(),
                        [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}
}  // namespace

// The override wins, then a non-empty environment variable, then the folder compiled in. This is
// worked out anew on each call, but a ContentLibrary keeps the root it was constructed with.
fs::path contentRoot() {
    if (!rootOverride().empty()) return rootOverride();
    if (const char* env = std::getenv("RIDGEFLIP_CONTENT"); env && *env) return env;
    return RF_CONTENT_DIR;
}
// Setting an empty path removes the override again.
void setContentRoot(const fs::path& root) {
    rootOverride() = root;
}

// Builds one file's object trees in two passes: objects and components first, then fields, so
// references may point forward.
class ObjectTreeBuilder : public FieldContext {
  public:
    ObjectTreeBuilder(ContentLibrary& library, std::string file, bool modelOnly = false)
        : library_(library), file_(std::move(file)), modelOnly_(modelOnly) {}

    // `objects` must outlive the call: the fields are read from it after every object is made.
    std::vector<std::shared_ptr<GameObject>> build(const json& objects) {
        // Roots start at depth 1, which makes kMaxObjectDepth the number of levels allowed, roots
        // included.
        if (!objects.is_array()) fail("", "objects", "expected a list of objects");
        std::vector<std::shared_ptr<GameObject>> roots;
        for (size_t i = 0; i < objects.size(); ++i)
            roots.push_back(buildObject(objects[i], nullptr, "", 1, modelOnly_));
        return finish(std::move(roots));
    }
    // A template file: one root object.
    std::vector<std::shared_ptr<GameObject>> buildOne(const json& object) {
        return finish({buildObject(object, nullptr, "", 1, modelOnly_)});
    }

    // Finds the object a field refers to. "@Car" is the library's prototype of that template,
    // "/Car/Wheel" starts at the file's roots, and anything else starts at the object whose field
    // is being read: "../Wheel" on Car/Body climbs to Car and then finds its child Wheel. It
    // depends on roots_ and current_, so it works only during the second pass. Failures are
    // invalid_argument, to which applyField adds the place.
    std::shared_ptr<GameObject> resolveObject(const std::string& reference) override {
        if (reference.empty()) throw std::invalid_argument("empty reference");
        if (reference[0] == '@') {
            // References to the same template share one object, unlike a "template" key, which
            // makes a copy per use. The call may build the template's file and so throw a
            // ContentError about that file.
            auto t = library_.templateObject(reference.substr(1));
            if (!t) throw std::invalid_argument("there is no template '" + reference.substr(1) + "'");
            return t;
        }
        std::vector<std::string> parts;
        // Empty parts are dropped, so "A//B" and "A/B/" both mean "A/B". For "/Car/Wheel" the
        // search starts at 1, finds the slash at 4 and takes "Car", then takes "Wheel" from 5 to
        // the end at 10; start becomes 11 and the loop ends.
        size_t start = reference[0] == '/' ? 1 : 0;
        while (start <= reference.size()) {
            size_t slash = reference.find('/', start);
            if (slash == std::string::npos) slash = reference.size();
            if (slash > start) parts.push_back(reference.substr(start, slash - start));
            start = slash + 1;
        }
        // The walk's position: `at` is the object reached, or null while standing above the file's
        // roots, and `level` is the list in which the next name is looked up. Both must change
        // together.
        std::shared_ptr<GameObject> at;
        const std::vector<std::shared_ptr<GameObject>>* level = &roots_;
        if (reference[0] != '/') {
            at = current_;
            level = &current_->transform().children();
        }
        for (auto& part : parts) {
            if (part == ".") continue;
            if (part == "..") {
                // From a root object the first ".." leads to the list of roots, so "../Other"
                // reaches a sibling root. Another ".." from there has nowhere to go.
                if (!at)
                    throw std::invalid_argument("reference '" + reference +
                                                "' climbs above the file's roots");
                GameObject* p = at->parentObject();
                at = p ? std::static_pointer_cast<GameObject>(p->shared_from_this()) : nullptr;
                level = at ? &at->transform().children() : &roots_;
                continue;
            }
            std::shared_ptr<GameObject> match;
            // The whole level is counted instead of stopping at the first match, so that two
            // siblings with one name give an error and not an arbitrary pick.
            int count = 0;
            for (auto& o : *level)
                if (o->name == part) {
                    match = o;
                    ++count;
                }
            if (count == 0)
                throw std::invalid_argument("reference '" + reference + "' leads nowhere: no object '" +
                                            part + "'");
            if (count > 1)
                throw std::invalid_argument("reference '" + reference + "' is ambiguous: " +
                                            std::to_string(count) + " objects are named '" + part + "'");
            at = match;
            level = &at->transform().children();
        }
        // Reached by "/" or by a ".." from a root with no name after it. A plain "." is fine, as
        // it names the object holding the field.
        if (!at) throw std::invalid_argument("reference '" + reference + "' names no object");
        return at;
    }

  private:
    // One field value waiting for the second pass. The shared pointers keep object and component
    // alive, but `value` is a bare pointer into the JSON document, which must neither change nor
    // go away before finish has run.
    struct PendingField {
        std::shared_ptr<GameObject> object;
        std::shared_ptr<Component> component;
        const FieldInfo* field;
        const json* value;  // inside the document being built
        std::string path;
    };

    std::vector<std::shared_ptr<GameObject>> finish(std::vector<std::shared_ptr<GameObject>> roots) {
        // Set before the first field is read, because resolveObject searches roots_. Fields are
        // then applied in the order they were met: an object's own before those of its children.
        roots_ = roots;
        for (auto& pending : fields_) applyField(pending);
        return roots;
    }

    [[noreturn]] void fail(const std::string& path, const std::string& field,
                           const std::string& problem) const {
        std::string shortPath;  // each name cut short, so a huge name cannot flood the message
        // The bound is inclusive so that the last name is handled as well. "A/B" gives "A" at 0
        // and "B" at 2, then start is 4, past the size of 3; an empty path passes through once and
        // stays empty.
        for (size_t start = 0; start <= path.size();) {
            size_t slash = std::min(path.find('/', start), path.size());
            if (start) shortPath += '/';
            shortPath += cutShort(path.substr(start, slash - start));
            start = slash + 1;
        }
        throw ContentError(file_, shortPath, cutShort(field), problem);
    }

    // Builds one object and, by recursion, its children. Field values are only queued here.
    // `modelOnly` is passed by value, so an object that turns it on affects its own subtree and
    // not its siblings.
    std::shared_ptr<GameObject> buildObject(const json& desc, GameObject* parent,
                                            const std::string& parentPath, int depth, bool modelOnly) {
        if (!desc.is_object()) fail(parentPath, parent ? "children" : "objects", "expected an object");
        // The depth is counted per file: a template is built by another builder, which starts at 1
        // again.
        if (depth > kMaxObjectDepth)
            fail(parentPath, "children",
                 "objects nest deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        // The type is checked before the name is read, since json::value throws its own exception
        // for a wrong type. No name is known yet, so the path shows "?".
        if (desc.contains("name") && !desc["name"].is_string())
            fail(joinPath(parentPath, "?"), "name", "expected a text, not " + cutShort(desc["name"].dump()));
        // Without a name of its own, an object takes its template's name, and without a template
        // it is called "GameObject". A broken "template" value is passed over here and reported
        // below, once the path is known.
        std::string name = desc.value("name", desc.contains("template") && desc["template"].is_string()
                                                  ? desc["template"].get<std::string>()
                                                  : std::string("GameObject"));
        const std::string path = joinPath(parentPath, name);
        for (auto& [key, _] : desc.items())
            if (!kObjectKeys.count(key)) fail(path, key, "unknown object key");
        if (desc.contains("modelOnly")) {
            if (!desc["modelOnly"].is_boolean()) fail(path, "modelOnly", "expected true or false");
            // The flag can only be switched on: "modelOnly": false inside a display model has no
            // effect.
            modelOnly = modelOnly || desc["modelOnly"].get<bool>();
        }

        std::shared_ptr<GameObject> obj;
        if (desc.contains("template")) {
            if (!desc["template"].is_string()) fail(path, "template", "expected a template name");
            const std::string& templateName = desc["template"].get_ref<const std::string&>();
            if (!validTemplateName(templateName))
                fail(
                    path, "template",
                    "there is no template '" + cutShort(templateName) + "' (a name of a file in templates/)");
            try {
                // The copy comes back with its own fields already read by its own builder. The
                // keys of this description are then laid over it, and its components and children
                // are added to those of the template.
                obj = library_.buildTemplateCopy(templateName, modelOnly);
            } catch (const ContentError& e) {
                // The template's own error, told from where it was used.
                if (e.file.rfind("templates/", 0) == 0 && e.objectPath.empty() && e.field.empty() && !e.line)
                    fail(path, "template", e.what());
                // An error that names an object, field or line already points at the spot inside
                // the template, so it goes on unchanged.
                throw;
            }
            if (!obj) fail(path, "template", "there is no template '" + cutShort(templateName) + "'");
            // Replaces the name the template's root has in its own file, even when `name` is just
            // the template's name.
            obj->name = name;
        } else {
            obj = std::make_shared<GameObject>(name);
        }
        // The copy is joined to its parent only after its references were resolved. A ".." in a
        // template therefore ends at the template's own roots and cannot reach into the file that
        // uses it.
        if (parent) obj->transform().setParent(&parent->transform(), false);
        // Only keys that are present are applied, so a template copy keeps its tag, layer,
        // transform and active state unless this description sets them.
        readObjectKeys(*obj, desc, path);

        if (desc.contains("components")) {
            const json& comps = desc["components"];
            if (!comps.is_array()) fail(path, "components", "expected a list");
            for (auto& c : comps) buildComponent(obj, c, path, modelOnly);
        }
        if (desc.contains("children")) {
            const json& kids = desc["children"];
            if (!kids.is_array()) fail(path, "children", "expected a list");
            // The result can be dropped because setParent has put the child in its parent's list
            // of children, which holds shared pointers.
            for (auto& k : kids) buildObject(k, obj.get(), path, depth + 1, modelOnly);
        }
        return obj;
    }

    // Sets the plain properties of an object at once, without queueing, since none of them can
    // refer to another object. The codecs report bad values as invalid_argument; each key catches
    // its own, so the ContentError names the right field.
    void readObjectKeys(GameObject& obj, const json& desc, const std::string& path) {
        DummyContext none;
        try {
            if (desc.contains("tag")) {
                std::string tag;
                FieldCodec<std::string>::read(desc["tag"], tag, none);
                // With no tags loaded the check is skipped. After loadIndex the list is not empty,
                // because the built-in tags are added to it.
                if (!library_.tags_.empty() &&
                    std::find(library_.tags_.begin(), library_.tags_.end(), tag) == library_.tags_.end())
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
                    if (n < 0)
                        throw std::invalid_argument("layer '" + l.get<std::string>() + "' is not defined");
                    obj.layer = n;
                } else if (l.is_number_integer() && l.get<int64_t>() >= 0 && l.get<int64_t>() < 32) {
                    // A number in range is accepted even when project.json gives that layer no
                    // name; a name must be defined.
                    obj.layer = static_cast<int>(l.get<int64_t>());
                } else {
                    throw std::invalid_argument("expected a layer name or a number 0-31");
                }
            }
        } catch (const std::invalid_argument& e) {
            fail(path, "layer", e.what());
        }
        // Reads one optional vector. `apply` runs only after the whole value was read, so a bad
        // value leaves the transform as it was.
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

    // In a display model, a component that does more than show the object is left out: its type
    // and field names are still checked, its values are not read (they may point at other left-out
    // components; a template's own file is checked whole anyway).
    void buildComponent(const std::shared_ptr<GameObject>& obj, const json& desc, const std::string& path,
                        bool modelOnly) {
        // The second and third tests rely on the first: a key may be looked up only in an object,
        // and "type" only when it exists.
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string())
            fail(path, "components", "each component needs a \"type\"");
        const std::string typeName = desc["type"].get<std::string>();
        const ComponentType* type = TypeRegistry::global().find(typeName);
        if (!type) fail(path, "type", "unknown component type '" + typeName + "'");
        // kPresentationTypes matters only in a display model; elsewhere every known type is kept.
        const bool keep = !modelOnly || kPresentationTypes.count(typeName) > 0;
        auto component = keep ? type->make() : nullptr;  // a left-out one is never made
        if (component) component->setType(type);
        for (auto& [key, value] : desc.items()) {
            if (key == "type" || key == "comment") continue;
            if (key == "enabled") {
                // "enabled" belongs to each component and is not looked up among the type's
                // fields, so it is applied at once.
                if (!value.is_boolean()) fail(path, typeName + ".enabled", "expected true or false");
                if (component) component->setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* f = type->field(key);
            if (!f) fail(path, typeName + "." + key, "unknown field of " + typeName);
            // Done before a codec narrows the number to float or int, and also for left-out
            // components, whose values get no other check.
            if (std::string bad = numberThatDoesNotFit(value); !bad.empty())
                fail(path, typeName + "." + key, "number " + cutShort(bad) + " does not fit the field");
            // items() hands out references into the document, so &value points at the JSON element
            // itself and stays good as long as the document does.
            if (component) fields_.push_back({obj, component, f, &value, path});
        }
        if (component) obj->attach(component);
    }

    // Reads one queued value into its component. current_ is set first because relative references
    // start there. Should the value name a template that has yet to be built, another builder does
    // that work, so current_ and the list being walked here stay untouched.
    void applyField(PendingField& p) {
        current_ = p.object;
        try {
            p.field->read(*p.component, *p.value, *this);
        } catch (const ContentError&) {
            // Comes from a template built for an "@" reference and already names that file;
            // wrapping it would blame this field instead.
            throw;
        } catch (const std::exception& e) {
            fail(p.path, p.component->typeName() + "." + p.field->name, e.what());
        }
    }

    // The context for tags and vectors, which cannot hold references. A codec that asks for an
    // object gets an invalid_argument, reported under the key being read.
    struct DummyContext : FieldContext {
        std::shared_ptr<GameObject> resolveObject(const std::string&) override {
            throw std::invalid_argument("references are not allowed here");
        }
    };

    ContentLibrary& library_;
    std::string file_;
    bool modelOnly_ = false;
    // Empty during the first pass; finish fills it before any field is read.
    std::vector<std::shared_ptr<GameObject>> roots_;
    // The object whose field is being read, and the start of relative references.
    std::shared_ptr<GameObject> current_;
    std::vector<PendingField> fields_;
};

ContentLibrary::ContentLibrary(fs::path root) : root_(std::move(root)) {}

json ContentLibrary::readJson(const fs::path& file) const {
    return readContentJson(root_, file);
}

// Reads the tags, layers and scene list. project.json is read before the old lists are cleared, so
// a file that cannot be parsed leaves an earlier index in place; an error found later leaves the
// lists partly filled.
void ContentLibrary::loadIndex() {
    json project = readJson(root_ / "project.json");
    tags_.clear();
    layers_.clear();
    sceneFiles_.clear();
    scenePaths_.clear();
    if (!project.is_object())
        throw ContentError("project.json", "", "", "expected an object with \"tags\" and \"layers\"");
    for (auto& [key, _] : project.items())
        if (key != "tags" && key != "layers" && key != "comment")
            throw ContentError("project.json", "", cutShort(key),
                               "unknown project setting (expected tags, layers or comment)");
    if (project.contains("tags")) {
        if (!project["tags"].is_array())
            throw ContentError("project.json", "", "tags", "expected a list of texts");
        for (auto& t : project["tags"]) {
            if (!t.is_string()) throw ContentError("project.json", "", "tags", "expected a list of texts");
            tags_.push_back(t.get<std::string>());
        }
    }
    // Added only where missing, so project.json may list "Player" itself without it appearing
    // twice.
    for (const char* builtIn :
         {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"})
        if (std::find(tags_.begin(), tags_.end(), builtIn) == tags_.end()) tags_.push_back(builtIn);
    // The built-in names go in first so that the project can replace them: {"4": "Lava"} takes the
    // place of "Water".
    layers_ = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    if (project.contains("layers")) {
        if (!project["layers"].is_object())
            throw ContentError("project.json", "", "layers", "expected {\"8\": \"Name\"}");
        for (auto& [k, v] : project["layers"].items()) {
            // At most two characters, all digits, means stoi can neither throw nor overflow. "08"
            // gives 8, "32" is a number but out of range, and "-1" or "x" becomes -1; the last
            // three are refused below.
            const bool number = !k.empty() && k.size() <= 2 &&
                                std::all_of(k.begin(), k.end(), [](char c) { return c >= '0' && c <= '9'; });
            const int n = number ? std::stoi(k) : -1;
            if (n < 0 || n > 31 || !v.is_string())
                throw ContentError("project.json", "", "layers." + cutShort(k),
                                   "expected a layer number 0-31 with a name");
            layers_[n] = v.get<std::string>();
        }
    }
    json index = readJson(root_ / "scenes" / "index.json");
    if (!index.is_object() || !index.contains("scenes") || !index["scenes"].is_array())
        throw ContentError("scenes/index.json", "", "scenes", "expected a list of scene files");
    for (auto& [key, _] : index.items())
        if (key != "scenes" && key != "comment")
            throw ContentError("scenes/index.json", "", cutShort(key),
                               "unknown key (expected scenes or comment)");
    for (size_t i = 0; i < index["scenes"].size(); ++i) {
        const json& s = index["scenes"][i];
        const std::string field = "scenes[" + std::to_string(i) + "]";
        if (!s.is_string())
            throw ContentError("scenes/index.json", "", field, "expected the name of a scene file");
        fs::path file =
            resolveInsideRoot(root_, root_ / "scenes", s.get<std::string>(), "scenes/index.json", field);
        // Only the path's text is looked at: an empty last part, the scenes folder itself or a
        // closing ".." cannot be a scene file. Whether the file exists shows when it is built.
        if (file.filename().empty() || file == (root_ / "scenes").lexically_normal() ||
            file.filename() == "..")
            throw ContentError("scenes/index.json", "", field,
                               "'" + cutShort(s.get<std::string>()) + "' names a folder, not a scene file");
        // The two lists run in parallel: one index gives the resolved path here and the name as
        // written in the list below. That index is also the scene number buildScene takes.
        scenePaths_.push_back(file);
        sceneFiles_.push_back(s.get<std::string>());
    }
}

// Gives -1 for an unknown name, which readObjectKeys turns into an error. Case matters.
int ContentLibrary::layerByName(const std::string& name) const {
    for (auto& [n, s] : layers_)
        if (s == name) return n;
    return -1;
}

std::vector<std::shared_ptr<GameObject>> ContentLibrary::buildFile(const fs::path& file) {
    return buildFile(file, false);
}

std::vector<std::shared_ptr<GameObject>> ContentLibrary::buildFile(const fs::path& file, bool modelOnly,
                                                                   std::optional<json> parsed) {
    // The builder keeps pointers into `doc` until its second pass is over, so the document has to
    // live in this function and stay unchanged during the build. A document parsed beforehand is
    // moved in and saves reading the file.
    json doc = parsed ? std::move(*parsed) : readJson(file);
    const std::string shown = shownPath(root_, file);
    ObjectTreeBuilder builder(*this, shown, modelOnly);
    // The "objects" key alone tells a scene from a template. A scene that misspells it is taken
    // for a template and fails there on an unknown object key.
    if (doc.is_object() && doc.contains("objects")) {
        for (auto& [key, _] : doc.items())
            if (key != "objects" && key != "comment")
                throw ContentError(shown, "", cutShort(key),
                                   "unknown key of a scene (expected objects or comment)");
        return builder.build(doc["objects"]);
    }
    if (doc.is_object()) return builder.buildOne(doc);  // a template: one root object
    throw ContentError(shown, "", "", "expected an object with \"objects\"");
}

fs::path ContentLibrary::templatePath(const std::string& name) const {
    if (!validTemplateName(name)) return {};
    // The extension is appended, not replaced, so a template "Car.v2" is Car.v2.json, and stem()
    // gives the same name back.
    return root_ / "templates" / (name + ".json");
}

// Builds a new tree on every call; templateObject is the one that keeps its result. Null means the
// name is unusable or no such file exists, and every other problem is thrown.
std::shared_ptr<GameObject> ContentLibrary::buildTemplateCopy(const std::string& name, bool modelOnly) {
    fs::path file = templatePath(name);
    if (file.empty()) return nullptr;
    std::error_code ec;
    // A link that leads nowhere or in a loop is a broken file, not a missing template.
    if (!fs::exists(fs::symlink_status(file, ec))) return nullptr;
    const std::string shown = shownPath(root_, file);
    // If Car uses Wheel and Wheel uses Car, the list holds Car and Wheel when Car is asked for
    // again, and the build stops. Fields are read while the name is still listed, so a first
    // "@Car" inside Car's own file is caught as well.
    if (std::find(templatesInProgress_.begin(), templatesInProgress_.end(), name) !=
        templatesInProgress_.end())
        throw ContentError(shown, name, "template", "template includes itself");
    // Sixteen templates may be in progress at once; the seventeenth is refused. Uses by "template"
    // key and by "@" reference both count.
    if (templatesInProgress_.size() >= static_cast<size_t>(kMaxTemplateNesting))
        throw ContentError(
            shown, name, "template",
            "templates use templates more than " + std::to_string(kMaxTemplateNesting) + " deep");
    templatesInProgress_.push_back(name);
    std::vector<std::shared_ptr<GameObject>> roots;
    try {
        // prefetch_ is set only while buildScene runs. With an empty result buildFile reads the
        // file itself.
        std::optional<json> parsed = prefetch_ ? prefetch_->take(name) : std::nullopt;
        roots = buildFile(file, modelOnly, std::move(parsed));
    } catch (...) {
        // The library lives on after a failed build. A name left in the list would make the next
        // use of this template look like a loop.
        templatesInProgress_.pop_back();
        throw;
    }
    templatesInProgress_.pop_back();
    // A template file may also be written with an "objects" list, and this is where a list of none
    // or several is refused.
    if (roots.size() != 1) throw ContentError(shown, name, "", "a template has exactly one root object");
    return roots.front();
}

// One shared prototype per name, built at its first use. A missing template is not remembered, so
// the next call looks for the file again.
std::shared_ptr<GameObject> ContentLibrary::templateObject(const std::string& name) {
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    auto proto = buildTemplateCopy(name);
    if (proto) templates_[name] = proto;
    return proto;
}

void ContentLibrary::buildScene(Engine& engine, int index) {
    if (index < 0 || index >= sceneCount())
        throw ContentError("scenes/index.json", "", "scenes",
                           "there is no scene " + std::to_string(index) + " (the list has " +
                               std::to_string(sceneCount()) + ")");
    for (auto& t : tags_) engine.defineTag(t);
    const fs::path& file = scenePaths_[static_cast<size_t>(index)];
    // The templates the scene names are read on other threads while the scene is parsed and built.
    std::set<std::string> built;
    for (const auto& [name, prototype] : templates_) built.insert(name);
    TemplatePrefetch ahead(root_, std::move(built));
    // prefetch_ points at the local `ahead`, so it has to be cleared on every way out, exceptions
    // included. Scope is declared after `ahead` and therefore destroyed before it, which leaves no
    // moment with a dangling pointer.
    struct Scope {
        TemplatePrefetch*& slot;
        ~Scope() { slot = nullptr; }
    } scope{prefetch_};
    try {
        const std::string text = readContentText(root_, file);
        // Given the raw text, so reading ahead can begin before this thread parses the scene.
        ahead.startFor(text);
        prefetch_ = &ahead;
        auto roots = buildFile(file, false, parseContentJson(text, shownPath(root_, file)));
        // The engine gets the objects only after the whole file was built, so a scene that fails
        // hands over none of them.
        for (auto& r : roots) engine.adopt(r);
    } catch (const ContentError&) {
        throw;
    } catch (const std::exception& e) {
        // Anything else a loader throws is still told as a problem of this scene file.
        throw ContentError(shownPath(root_, file), "", "", e.what());
    }
}

// Registers this library as the engine's scene builder. The callback holds `this`, so the library
// must outlive the engine's use of it, and sceneCount() is read once here, so loadIndex has to
// come first.
void ContentLibrary::attachTo(Engine& engine) {
    for (auto& t : tags_) engine.defineTag(t);
    engine.setSceneBuilder(
        [this](Engine& e, int index) {
            try {
                buildScene(e, index);
                return true;
            } catch (const ContentError& err) {
                // The engine learns of a failure by the return value, not by an exception; the
                // message is logged and kept in loadFailures_.
                log::error(err.what());
                loadFailures_.push_back(err.what());
                return false;
            }
        },
        sceneCount());
}

// Has effect on later checkAll calls. The first pattern that matches a file decides its check, so
// the order of adding counts. A check reports a problem by throwing ContentError.
void ContentLibrary::addFileKind(std::string pattern, FileCheck check) {
    fileKinds_.push_back({std::move(pattern), std::move(check)});
}

namespace {
// "folder/*.ext" matches the files of that extension directly in the folder; anything else is
// one file's path below the content root.
bool matchesKind(const std::string& pattern, const std::string& shown) {
    const auto star = pattern.find("/*.");
    if (star == std::string::npos) return pattern == shown;
    const std::string folder = pattern.substr(0, star + 1), ext = pattern.substr(star + 2);
    return shown.size() > folder.size() + ext.size() && shown.rfind(folder, 0) == 0 &&
           shown.find('/', folder.size()) == std::string::npos &&
           shown.compare(shown.size() - ext.size(), ext.size(), ext) == 0;
}
}  // namespace

// Returns the message of the first problem met, or an empty text when there is none. The trees it
// builds are dropped at once, as only the errors matter.
std::string ContentLibrary::checkAll() {
    try {
        std::error_code ec;
        if (!fs::is_directory(root_, ec))
            throw ContentError(root_.string(), "", "",
                               "the content folder is missing (looked in " + root_.string() + ")");
        loadIndex();

        std::vector<fs::path> files;
        // increment(ec) is used because ++ would throw on a folder that cannot be read. An error
        // ends the loop and is reported after it.
        for (auto it = fs::recursive_directory_iterator(root_, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            std::error_code typeError;
            // A separate error code keeps a link that leads nowhere from ending the listing; it is
            // kept as a file, to be reported later.
            if (!it->is_directory(typeError)) files.push_back(it->path());
        }
        if (ec) throw ContentError(root_.string(), "", "", "cannot list the content folder: " + ec.message());
        // Directory order is not defined; sorting makes the same content report the same first
        // problem on every system.
        std::sort(files.begin(), files.end());

        // The added kinds (particle presets, input scripts) come first: scenes use them.
        std::set<std::string> checked = {"project.json", "scenes/index.json"};
        // Hands each file to the first kind that matches and marks it as checked, so a later pass
        // leaves it alone. An added kind can thus take files away from the built-in patterns.
        auto checkKinds = [&](const std::vector<std::pair<std::string, FileCheck>>& kinds) {
            for (auto& f : files) {
                const std::string shown = shownPath(root_, f);
                if (checked.count(shown)) continue;
                for (auto& [pattern, check] : kinds)
                    if (matchesKind(pattern, shown)) {
                        check(f);
                        checked.insert(shown);
                        break;
                    }
            }
        };
        checkKinds(fileKinds_);
        // Every listed scene builds as a scene, whatever else the file is.
        std::set<std::string> scenesBuilt;
        for (auto& file : scenePaths_) {
            const std::string shown = shownPath(root_, file);
            if (scenesBuilt.insert(shown).second) buildFile(file);
            checked.insert(shown);
        }
        const std::vector<std::pair<std::string, FileCheck>> builtIn = {
            {"scenes/*.json", [this](const fs::path& f) { buildFile(f); }},
            {"templates/*.json",
             [this](const fs::path& f) {
                 // Going through buildTemplateCopy instead of buildFile puts the template's own
                 // name on the list of those in progress, so a loop through it is found here.
                 if (!buildTemplateCopy(f.stem().string()))
                     throw ContentError(shownPath(root_, f), "", "",
                                        "the file's name cannot be used as a template name");
             }},
        };
        checkKinds(builtIn);

        // A file no kind claimed is an error. Otherwise a template saved in a misspelt folder
        // would go unnoticed until something asked for it.
        for (auto& f : files) {
            const std::string shown = shownPath(root_, f);
            if (checked.count(shown)) continue;
            std::string known = "project.json, scenes/index.json";
            for (auto& k : fileKinds_) known += ", " + k.first;
            for (auto& k : builtIn) known += ", " + k.first;
            throw ContentError(cutShort(shown), "", "",
                               "not a kind of content file the game reads (" + known + ")");
        }
    } catch (const ContentError& e) {
        return e.what();
    }
    return "";
}

namespace {
// Names of the objects of a file's trees whose components (or whose template's root) include a
// type of `types`; `templateRoots` tells which templates qualify by their root.
void collectNames(const json& desc, const std::set<std::string>& types,
                  const std::set<std::string>& templateRoots, std::set<std::string>& out, bool& rootQualifies,
                  int depth) {
    // Works on the raw JSON and builds nothing. Parts of an unexpected shape are passed over
    // instead of being reported.
    if (!desc.is_object() || depth > kMaxObjectDepth) return;
    bool qualifies = false;
    if (auto t = desc.find("template"); t != desc.end() && t->is_string())
        qualifies = templateRoots.count(t->get<std::string>()) > 0;
    if (auto comps = desc.find("components"); comps != desc.end() && comps->is_array())
        for (auto& c : *comps)
            if (c.is_object() && c.contains("type") && c["type"].is_string() &&
                types.count(c["type"].get<std::string>()))
                qualifies = true;
    // The name is chosen as in buildObject: its own, else the template's. An object with neither
    // is not collected.
    std::string name;
    if (auto n = desc.find("name"); n != desc.end() && n->is_string())
        name = n->get<std::string>();
    else if (auto t = desc.find("template"); t != desc.end() && t->is_string())
        name = t->get<std::string>();
    if (qualifies && !name.empty()) out.insert(name);
    // Only the root answers for the file. Children report into `unused`, so a match deeper down
    // cannot make the template's root qualify.
    if (depth == 1) rootQualifies = qualifies;
    bool unused = false;
    if (auto kids = desc.find("children"); kids != desc.end() && kids->is_array())
        for (auto& k : *kids) collectNames(k, types, templateRoots, out, unused, depth + 1);
}
}  // namespace

std::set<std::string> ContentLibrary::objectNamesWithComponents(
    const std::set<std::string>& types, const std::set<std::string>* mentioning) const {
    // With `mentioning`, a file none of those names appears in (as a JSON string) is not parsed.
    auto read = [&](const fs::path& file) {
        const std::string text = readContentText(root_, file);
        if (mentioning && std::none_of(mentioning->begin(), mentioning->end(), [&](const std::string& n) {
                return text.find('"' + n + '"') != std::string::npos;
            }))
            return json();
        return parseContentJson(text, shownPath(root_, file));
    };
    std::set<std::string> names, templateRoots;
    std::error_code ec;
    std::vector<fs::path> templates;
    // When the templates folder cannot be opened, ec is set and the loop does not run; the scenes
    // are still searched.
    for (auto it = fs::directory_iterator(root_ / "templates", ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        if (it->path().extension() == ".json") templates.push_back(it->path());
    std::vector<json> templateDocs;
    // Each path gets a document, an empty one if reading fails, because the rounds below pair
    // templates[i] with templateDocs[i].
    for (auto& f : templates) {
        try {
            templateDocs.push_back(read(f));
        } catch (const ContentError&) {
            templateDocs.emplace_back();  // the checker reports the file
        }
    }
    // A template whose root is renamed in a scene keeps its root's components; templates may
    // use templates, so the roots are settled over a few rounds.
    for (int round = 0; round < kMaxTemplateNesting; ++round) {
        // Take A using B, B using C, and C holding a wanted type, read in that order: round one
        // finds C, round two B, round three A, and round four adds nothing and stops. The set only
        // grows, so an unchanged size means it is settled.
        const size_t before = templateRoots.size();
        for (size_t i = 0; i < templates.size(); ++i) {
            bool root = false;
            collectNames(templateDocs[i], types, templateRoots, names, root, 1);
            if (root) templateRoots.insert(templates[i].stem().string());
        }
        if (templateRoots.size() == before) break;
    }
    // A look for some names stops once it has found them all.
    auto foundAll = [&] {
        // std::includes needs both ranges sorted, which std::set guarantees. Without `mentioning`
        // this is false and every scene is read.
        return mentioning &&
               std::includes(names.begin(), names.end(), mentioning->begin(), mentioning->end());
    };
    for (auto& file : scenePaths_) {
        if (foundAll()) break;
        // A scene that cannot be read or parsed adds no names and does not stop the search through
        // the others.
        try {
            json doc = read(file);
            bool unused = false;
            if (doc.is_object() && doc.contains("objects") && doc["objects"].is_array())
                for (auto& o : doc["objects"]) collectNames(o, types, templateRoots, names, unused, 1);
        } catch (const ContentError&) {
        }
    }
    return names;
}

}  // namespace rf
