/*
 * Declares the one call that registers the level's scripting behaviour types.
 */
#pragma once
namespace rf {
void registerScriptingTypes();
}
