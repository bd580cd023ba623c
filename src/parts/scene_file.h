// Loading a part's scene file, and the owning reference a part keeps its scene in.
#pragma once

#include <cstdint>

class QlnImageLoader;
class QlnScene;

// Reads the scene file at path and builds it into scene; true only when both succeed. What was
// built before a failure stays in scene.
bool ReadSceneFile(const char* path, QlnImageLoader& loader, QlnScene* scene);

// Reads and builds a scene the part can play: null unless it built whole and holds a camera and
// at least meshesNeeded meshes. The caller holds the one reference.
QlnScene* ReadPlayableScene(const char* path, QlnImageLoader& loader, int32_t meshesNeeded);

// One reference to a part's scene (or none). A morph and its mesh hold references to each other,
// so letting a scene go drops every mesh's morph first to break the cycle.
class SceneRef {
public:
    SceneRef() = default;
    SceneRef(const SceneRef&) = delete;
    SceneRef& operator=(const SceneRef&) = delete;
    ~SceneRef() { Adopt(nullptr); }

    // Lets the held scene go and holds scene instead, taking over its creator's reference.
    void Adopt(QlnScene* scene);
    QlnScene* Get() const { return scene_; }
    QlnScene* operator->() const { return scene_; }
    explicit operator bool() const { return scene_ != nullptr; }

private:
    QlnScene* scene_ = nullptr;
};
