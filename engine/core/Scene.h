#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A loaded scene: owns its root objects in order.
class Scene {
public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    int rootCount() const { return static_cast<int>(roots_.size()); }
    // Allocation-free view of the roots (renderers walk this every frame).
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    friend class App;
    friend struct CloneAccess;
    friend void DontDestroyOnLoad(GameObject* object);
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
