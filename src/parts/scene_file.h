// Loading a part's scene file and letting it go again.
#pragma once

#include <cstdint>

class QlnImageLoader;
class QlnScene;

// Reads the scene file at path and builds it into scene; true only when both succeed. What was
// built before a failure stays in scene.
bool ReadSceneFile(const char* path, QlnImageLoader* loader, QlnScene* scene);

// Reads and builds a scene the part can play: null unless it built whole and holds a camera and
// at least meshesNeeded meshes.
QlnScene* ReadPlayableScene(const char* path, QlnImageLoader* loader, int32_t meshesNeeded);

// Releases scene (if any) and nulls the pointer. A morph and its mesh hold references to each
// other, so every mesh's morph is dropped first to break the cycle.
void ReleaseScene(QlnScene*& scene);
