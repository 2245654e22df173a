#pragma once
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/TypeRegistry.h"

namespace rf {

class TemplatePrefetch;

// Where content lives: --content-dir, else RIDGEFLIP_CONTENT, else the source tree's content/.
std::filesystem::path contentRoot();
void setContentRoot(const std::filesystem::path& root);

// Scenes by build index (content/scenes/index.json), templates (content/templates/*.json) and the
// project settings (content/project.json: tags and layer names). Scenes and templates are JSON
// object trees:
//
//   { "name": "Finish", "tag": "Complete", "layer": "Default", "active": true,
//     "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//     "components": [ { "type": "BoxCollider", "enabled": true, "size": [1, 4, 8] } ],
//     "children": [ ... ] }
//
// An object may instead be { "template": "Name", ...overrides of name/tag/layer/active/pose }.
// Field references: "Child/Leaf" from the object, "../Sibling", "/Root/Child" from the file's
// roots, "@Template" a template's prototype.
class ContentLibrary {
  public:
    explicit ContentLibrary(std::filesystem::path root = contentRoot());

    const std::filesystem::path& root() const { return root_; }

    // Reads project.json and index.json. Throws ContentError when they are broken.
    void loadIndex();
    int sceneCount() const { return static_cast<int>(sceneFiles_.size()); }
    const std::vector<std::string>& sceneFiles() const { return sceneFiles_; }
    const std::vector<std::string>& tags() const { return tags_; }
    const std::map<int, std::string>& layerNames() const { return layers_; }

    // Builds the objects of scene `index` into the engine (awake and enabled). Throws ContentError.
    void buildScene(Engine& engine, int index);
    // Builds any scene or template file into detached objects (for checking and tools).
    std::vector<std::shared_ptr<GameObject>> buildFile(const std::filesystem::path& file);
    // The prototype of a template, built once and kept; nullptr when there is no such template.
    std::shared_ptr<GameObject> templateObject(const std::string& name);

    // Validates every file under the root: project, index, every scene and template, and the
    // kinds added with addFileKind. A file of no known kind is an error. Returns the first error
    // (file, object or line, field) or "".
    std::string checkAll();
    // Another kind of content file for checkAll: "folder/*.ext" or one path below the root.
    // The check throws ContentError.
    using FileCheck = std::function<void(const std::filesystem::path& file)>;
    void addFileKind(std::string pattern, FileCheck check);

    // Makes engine.loadScene(index) build from this library.
    void attachTo(Engine& engine);
    // The messages of scene loads that failed since attachTo (the world is then left empty).
    const std::vector<std::string>& loadFailures() const { return loadFailures_; }

    // Names of objects in the scenes and templates with a component of one of `types` (the
    // buttons an input script may press). Files that do not read are skipped. With `mentioning`,
    // only files that name one of those are read: a quick look for some names, giving part of the
    // whole answer.
    std::set<std::string> objectNamesWithComponents(const std::set<std::string>& types,
                                                    const std::set<std::string>* mentioning = nullptr) const;

    // Layer numbers by content name ("Motorcycle" -> 8); -1 when unknown.
    int layerByName(const std::string& name) const;

  private:
    friend class ObjectTreeBuilder;
    nlohmann::json readJson(const std::filesystem::path& file) const;
    std::filesystem::path templatePath(const std::string& name) const;
    // A fresh build of a template file (scene objects that name a template get their own copy);
    // as a display model, with only the components that show it.
    std::shared_ptr<GameObject> buildTemplateCopy(const std::string& name, bool modelOnly = false);
    // `parsed`: the file's document when it was read already.
    std::vector<std::shared_ptr<GameObject>> buildFile(const std::filesystem::path& file, bool modelOnly,
                                                       std::optional<nlohmann::json> parsed = std::nullopt);

    std::filesystem::path root_;
    std::vector<std::string> sceneFiles_;
    std::vector<std::filesystem::path> scenePaths_;  // resolved, inside the root
    std::vector<std::pair<std::string, FileCheck>> fileKinds_;
    std::vector<std::string> loadFailures_;
    std::vector<std::string> tags_;
    std::map<int, std::string> layers_;
    std::map<std::string, std::shared_ptr<GameObject>> templates_;
    std::vector<std::string> templatesInProgress_;
    TemplatePrefetch* prefetch_ = nullptr;  // while a scene is built
};

}  // namespace rf
