#pragma once
#include <memory>
#include <mutex>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace hm::app {

// What an area keeps per open save while the session knows nothing of its type: one value
// per tag type, made empty on first use and released with the last copy of the slots. A
// copy shares the values (the read connections of a save see the writer's slots). Finding
// or making a value is safe from any thread; a value itself is guarded as its area says
// (under the session lock, or a mutex of its own for what reads share).
class SaveSlots {
 public:
  template <class T>
  T& get() {
    if (!state_) state_ = std::make_shared<State>();  // moved from
    std::lock_guard<std::mutex> lock(state_->mutex);
    auto& slots = state_->slots;
    auto it = slots.find(std::type_index(typeid(T)));
    if (it == slots.end()) {
      it = slots.emplace(std::type_index(typeid(T)), Slot(new T(), &destroy<T>)).first;
    }
    return *static_cast<T*>(it->second.get());
  }

 private:
  template <class T>
  static void destroy(void* value) {
    delete static_cast<T*>(value);
  }

  using Slot = std::unique_ptr<void, void (*)(void*)>;
  struct State {
    std::mutex mutex;
    std::unordered_map<std::type_index, Slot> slots;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace hm::app
