/*
 * Registers, by file pattern, the handlers that read or check the game's own content files. They
 * hold the library by reference, so it must outlive them.
 */
#include "game/ContentKinds.h"

#include <memory>

#include "ads/networks/AdSettings.h"
#include "game/InputScript.h"
#include "game/content/CourseFile.h"
#include "platform/content/ContentFile.h"
#include "platform/content/ContentLibrary.h"
#include "platform/render/particles/ParticleSettings.h"

namespace rf {

void addGameContentKinds(ContentLibrary& library) {
    // Ignores the path it is given and loads into the global presets, so running this handler also
    // changes the presets in use.
    library.addFileKind("particles/presets.json", [&library](const std::filesystem::path&) {
        ParticlePresets::global().loadFrom(library.root());
    });
    library.addFileKind("ads.json", [&library](const std::filesystem::path& file) {
        ads::readAdSettings(file.is_absolute() ? file : library.root() / file);
    });
    library.addFileKind("courses/*.course", [&library](const std::filesystem::path& file) {
        checkCourseFile(readContentText(library.root(), file), shownPath(library.root(), file));
    });
    library.addFileKind("courses/palettes/*.json", [&library](const std::filesystem::path& file) {
        checkCoursePalette(readContentText(library.root(), file), shownPath(library.root(), file));
    });
    // Held by shared pointer because the handler outlives this call; the names are gathered at the
    // first script and reused for later ones.
    auto buttons = std::make_shared<std::set<std::string>>();
    library.addFileKind("autopilot/*.txt", [&library, buttons](const std::filesystem::path& file) {
        if (buttons->empty()) *buttons = scriptButtonNames(library);
        const std::string text = readContentText(library.root(), file);
        InputScriptParse parsed = parseInputScript(text, buttons.get(), library.sceneCount());
        // The parser returns its problem as a value; throwing it here adds the file and line.
        if (!parsed.error.empty())
            throw ContentError(shownPath(library.root(), file), parsed.errorLine, "", parsed.problem);
    });
}

}  // namespace rf
