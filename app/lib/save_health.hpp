// Whether the open save's file is known to be damaged (a page SQLite finds malformed), and
// why. Known from the background check after the open or from a command that met SQLite's
// corruption error; from then on the save is only closed: every command on it is refused
// with the damaged-save error, and no commit reaches its file.
#pragma once
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace hm::app {

class SaveHealth {
 public:
  // Told once, with the damaged-save error's text, when the damage becomes known.
  using OnDamage = std::function<void(const std::string& text)>;

  explicit SaveHealth(OnDamage on_damage = {});

  // Records the damage; the first detail stays and later ones are dropped.
  void mark_damaged(const std::string& detail);
  bool damaged() const { return damaged_.load(std::memory_order_acquire); }
  // The detail of the damaged-save error, while damaged.
  std::optional<std::string> detail() const;
  // Throws the damaged-save error while damaged.
  void refuse_if_damaged() const;

 private:
  OnDamage on_damage_;
  mutable std::mutex mutex_;
  std::optional<std::string> detail_;  // guarded by mutex_
  std::atomic<bool> damaged_{false};
};

// The open save's health, kept in its slots so that every connection's work finds it. Empty
// for a save the session was handed without one (tests).
struct SaveHealthSlot {
  std::shared_ptr<SaveHealth> health;
};

// The health of the save whose work last ran on this thread (set when the work enters the
// save, see RunningSaveScope), for the error mapping and the command boundary to read;
// taken clears it.
std::shared_ptr<SaveHealth> entered_health();
std::shared_ptr<SaveHealth> take_entered_health();
void note_entered_health(std::shared_ptr<SaveHealth> health);

}  // namespace hm::app
