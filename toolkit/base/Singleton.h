#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace toolkit_detail {

// Shared body of the two scene-singleton bases; Tag keeps their slots apart.
template <class T, class Tag>
class SingletonBase : public engine::Component {
public:
    // Set in the scene data: keep the object across scene loads and remove later copies.
    bool IsPersistence = false;

    // The registered object, or null; a destroyed one reads as null.
    static T* Instance() { return m_Instance.Get(); }

    void Awake() override {
        T* self = static_cast<T*>(this);
        if (!IsPersistence) {
            m_Instance = self;  // the last one to wake wins
            return;
        }
        T* current = m_Instance.Get();
        if (!current) {
            m_Instance = self;
            engine::DontDestroyOnLoad(&gameObject());
        } else if (current != self) {
            engine::Destroy(&gameObject());  // a later copy, e.g. from a scene loaded again
        }
    }

    void OnDestroy() override {
        if (m_Instance.RawAddress() == static_cast<const engine::Object*>(this)) m_Instance = nullptr;
    }

protected:
    static inline engine::Ref<T> m_Instance;
};

struct GlobalTag;
struct CoreGameTag;

}  // namespace toolkit_detail

// The one live component of type T (T derives from it: `class Sounds : public
// engine::Cloneable<Sounds, Singleton<Sounds>>`). A subclass with its own Awake or OnDestroy
// calls the base one from it.
template <class T>
using Singleton = toolkit_detail::SingletonBase<T, toolkit_detail::GlobalTag>;

namespace CoreGame {

template <class T>
using Singleton = toolkit_detail::SingletonBase<T, toolkit_detail::CoreGameTag>;

}  // namespace CoreGame

// A component base whose instance is found on first use: the first active T in the loaded scenes.
template <class T>
class SingletonNew : public engine::Component {
public:
    static T* instance() {
        if (!_instance) _instance = engine::FindObjectOfType<T>();
        return _instance.Get();
    }

protected:
    static inline engine::Ref<T> _instance;
};
