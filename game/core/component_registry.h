#pragma once
// The game's component types by class name, with the fields that can be wired to like-named
// children (what Helper::AddScript needs and C++ cannot find out by itself). A field entry knows
// its kind from the member it points at: a Transform*, a SceneObject*, or a pointer to a component
// type. Lists and plain values are not wired: leave them out.
//
//   ComponentRegistry::Register<Skin>("Skin", {{"icon", &Skin::icon}, {"lockMask", &Skin::lockMask}});
#include <cassert>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace game {

class ComponentRegistry {
 public:
  struct Field {
    // `found` is the child named like the field; `target` the component being wired.
    using Setter = std::function<void(engine::Component* target, engine::Transform* found)>;

    template <class T, class M>
    Field(std::string_view fieldName, M* T::*member) : name(fieldName), set(MakeSetter(member)) {}

    std::string name;
    Setter set;

   private:
    template <class T, class M>
    static Setter MakeSetter(M* T::*member);
  };

  struct Entry {
    std::string name;
    engine::Component* (*add)(engine::SceneObject*);
    std::vector<Field> fields;  // in declaration order
  };

  // Registering a name again replaces the earlier entry.
  template <class T>
  requires std::derived_from<T, engine::Component> && std::default_initializable<T>
  static void Register(std::string className, std::initializer_list<Field> fields) {
    Put({std::move(className), [](engine::SceneObject* o) -> engine::Component* { return o->AddComponent<T>(); },
         std::vector<Field>(fields)});
  }

  // The entry for `className`, or nullptr. The game's own types are registered on first use.
  static const Entry* Find(std::string_view className);

 private:
  static void Put(Entry entry);
};

// Registers every game component type that AddScript may be asked for. Each new component type
// with wireable fields adds its line here.
void RegisterGameComponents();

template <class T, class M>
ComponentRegistry::Field::Setter ComponentRegistry::Field::MakeSetter(M* T::*member) {
  return [member](engine::Component* target, engine::Transform* found) {
    T* self = dynamic_cast<T*>(target);
    assert(self && "field registered for another component type");
    if constexpr (std::is_same_v<M, engine::Transform>) {
      self->*member = found;
    } else if constexpr (std::is_same_v<M, engine::SceneObject>) {
      self->*member = found->gameObject();
    } else {
      static_assert(std::derived_from<M, engine::Component>, "wire transforms, scene objects or components only");
      M* c = found->gameObject()->template GetComponent<M>();
      if constexpr (!std::is_abstract_v<M> && std::default_initializable<M>)
        if (!c) c = found->gameObject()->template AddComponent<M>();
      self->*member = c;
    }
  };
}

}  // namespace game
