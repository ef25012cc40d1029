#pragma once
// What the windows tell of a settings save (SaveDefinitions).

#include <string>

struct DefinitionsSave;

// The message of a save that did not happen; empty for Saved.
std::string DefinitionsSaveText(const DefinitionsSave& save);
