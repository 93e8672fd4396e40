/*
 * Holds a save's damage detail behind a mutex and mirrors it in an atomic flag, so checking an
 * undamaged save takes no lock, while a thread-local pointer hands the health of the save last
 * entered to code on the same thread.
 */
#include "app/lib/save_health.hpp"

#include <utility>

#include "app/lib/app_error.hpp"

namespace hm::app {

namespace {

thread_local std::shared_ptr<SaveHealth> entered;

}  // namespace

SaveHealth::SaveHealth(OnDamage on_damage) : on_damage_(std::move(on_damage)) {}

void SaveHealth::mark_damaged(const std::string& detail) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (detail_) return;
    detail_ = detail;
    damaged_.store(true, std::memory_order_release);
  }
  // Runs after the mutex is released, so a callback that reads detail() does not lock it a second
  // time.
  if (on_damage_) on_damage_(AppError::damaged(detail).text());
}

std::optional<std::string> SaveHealth::detail() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return detail_;
}

void SaveHealth::refuse_if_damaged() const {
  if (!damaged()) return;
  if (std::optional<std::string> d = detail()) throw AppError::damaged(*d);
}

std::shared_ptr<SaveHealth> entered_health() { return entered; }

std::shared_ptr<SaveHealth> take_entered_health() { return std::exchange(entered, nullptr); }

void note_entered_health(std::shared_ptr<SaveHealth> health) { entered = std::move(health); }

}  // namespace hm::app
