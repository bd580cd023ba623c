// The scenes and objects the show's parts read, each written by a function of its own file under
// scenes/. A file registers its writer with one static DATAGEN_SCENE line, so a new scene needs
// no edit anywhere else.
#pragma once

#include <string>

namespace datagen {

// Writes one scene's files (.lws, .lwo and any picture of its own) into the data directory.
using SceneWriter = bool (*)(const std::string& dataDirectory);

// Adds a writer; returns true so it can initialise a static.
bool RegisterScene(const char* name, SceneWriter writer);
// Runs every registered writer in name order; false (after running all) when one failed.
bool WriteRegisteredScenes(const std::string& dataDirectory);

} // namespace datagen

#define DATAGEN_SCENE(name, writer)                                                                                    \
    static const bool datagenRegistered_##writer = ::datagen::RegisterScene(name, writer)
