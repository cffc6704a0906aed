#pragma once
// One component of type T made on demand: on first ask (or after it was destroyed) a new object named
// after T (without its namespace) carrying a new T, kept across scene loads.
#include <typeinfo>

#include "frame/MiscTools.h"
#include "platform/core/Object.h"

template <class T>
class ComponentSingleton {
 public:
  ComponentSingleton() = delete;

  static T* Instance() {
    if (!m_instance || !m_object.alive()) {
      m_instance = nullptr;
      ensureInstance();
    }
    return m_instance;
  }

  static void ensureInstance() {
    if (m_instance && m_object.alive()) return;
    plat::SceneObject obj = plat::SceneObject::create(toolsdetail::demangledClassName(typeid(T)));
    m_instance = obj.addComponent<T>();
    m_object = obj;
    plat::SceneObject::dontDestroyOnLoad(obj);
  }

 private:
  static inline T* m_instance = nullptr;
  static inline plat::SceneObject m_object;
};
