#pragma once

namespace rf {

class ContentLibrary;

// The game's own kinds of content file, for the checker: particle presets
// (particles/presets.json, loaded as the presets the checked scenes then use) and input scripts
// (autopilot/*.txt, read by the script parser, every button a button of the content), course
// files (courses/*.course) and their palettes (courses/palettes/*.json).
void addGameContentKinds(ContentLibrary& library);

}  // namespace rf
