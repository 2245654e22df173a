#pragma once
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rf {

// Reads and parses, on threads of their own, the template files a content text names, while the
// caller goes on parsing and building that text. A level names a handful of large templates (the
// level canvas, which names every bike), so most of their parsing overlaps.
//
// Only the reading is done ahead: a parsed template is handed over, or its ContentError thrown,
// when the builder asks for it, in the order it would have read the file itself. Templates nobody
// asks for are dropped unused. Main thread only, except for the workers it starts.
//
//   TemplatePrefetch ahead(root, {});
//   ahead.startFor(sceneText);
//   if (auto doc = ahead.take("LevelCanvas")) ...  // else read the file as usual
class TemplatePrefetch {
  public:
    // `known`: templates the builder has already, read by nobody.
    TemplatePrefetch(std::filesystem::path root, std::set<std::string> known);
    ~TemplatePrefetch();  // waits for the workers still reading

    TemplatePrefetch(const TemplatePrefetch&) = delete;
    TemplatePrefetch& operator=(const TemplatePrefetch&) = delete;

    // Starts reading every template `text` names ("template": "Name" and "@Name" references),
    // and, as each is read, the templates it names in turn.
    void startFor(std::string_view text);
    // The parsed file of template `name` when it was started, waiting for it if need be; throws
    // the ContentError reading it gave. Empty when it was never started (or taken before).
    std::optional<nlohmann::json> take(const std::string& name);

  private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

// The template names a content text mentions ("template": "Name", "@Name"), each once.
std::vector<std::string> templateNamesIn(std::string_view text);

}  // namespace rf
