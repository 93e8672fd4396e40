#pragma once
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace hm::app {

// What an area keeps per open save while the session knows nothing of its type: one value
// per tag type, made empty on first use and released with the save. Reached under the
// session lock, like the rest of the open save.
class SaveSlots {
 public:
  template <class T>
  T& get() {
    auto it = slots_.find(std::type_index(typeid(T)));
    if (it == slots_.end()) {
      it = slots_.emplace(std::type_index(typeid(T)), Slot(new T(), &destroy<T>)).first;
    }
    return *static_cast<T*>(it->second.get());
  }

 private:
  template <class T>
  static void destroy(void* value) {
    delete static_cast<T*>(value);
  }

  using Slot = std::unique_ptr<void, void (*)(void*)>;
  std::unordered_map<std::type_index, Slot> slots_;
};

}  // namespace hm::app
