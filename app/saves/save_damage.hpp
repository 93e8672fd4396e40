// Damage in an open save's file found before it is played into: SQLite's check of every
// page, run on a read connection and a thread of its own right after the open, outside the
// session lock. The screens' reads go first: each read of the check's waits while a command
// registered as a read runs, for a short while at most, and the check then takes its turn;
// its thread reads the disk at the idle priority. A write does not wait for the check to
// take its turn: its commit waits for the check's verdict, the check no longer giving way,
// and goes ahead only into a file found sound. Once the save's health says damaged (from
// the check or from a command that met SQLite's corruption error), no commit reaches the
// file, the save list shows it damaged, and closing the save folds nothing into it.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>

namespace SQLite {
class Database;
}

namespace hm::app {

class SaveHealth;
struct OpenSave;

// The longest a read of the check's waits for the screens' reads before the check takes
// its turn.
inline constexpr std::chrono::milliseconds kLongestDamageCheckWait{20};

// A save's health whose damage marks the file as refused for the save list (and for the
// next open, in this run or a later one) with the damaged-save error's text.
std::shared_ptr<SaveHealth> new_save_health(const std::filesystem::path& file);

// Holds every commit on `writer` to the verdict of the check: refused once `health` says
// damaged, or once the check is left before its verdict; with `check_pages`, starts the
// check of the whole file at `file`, whose damage marks `health`; a check that cannot read
// the file says nothing, and the save is written as before. A check that ends with the log
// larger than it is kept folds it, and so, on a thread of its own, does the watch whenever
// a large commit on `writer` leaves its log held by a reader: tried again for a while until
// the reader lets go, never into a damaged file. Answers the watch, whose release stops the check
// (interrupting it wherever it is) without waiting for it: the check ends alone on its own
// connection. For a save not found sound by then, the writer is told not to fold its log
// into the file when it closes, and a damaged one is marked refused as it is left; a check
// left so that still ends sound folds the log itself. `writer` must outlive the watch.
std::shared_ptr<void> watch_save_damage(const std::filesystem::path& file, SQLite::Database& writer,
                                        std::shared_ptr<SaveHealth> health, bool check_pages);

// Stops the open save's check, if it still runs, without waiting for it. Answers whether
// the save may still be written into as it is left: found sound, or with nothing to be
// known of it (no check, or one that could not read the file). A save left before its
// check's verdict, or found damaged, is not.
bool stop_damage_check(OpenSave& save);

// For the tests: waits until the open save's check, if it has one, has ended (at most
// `within`, answering whether it has).
void wait_for_damage_check(const OpenSave& save);
bool wait_for_damage_check(const OpenSave& save, std::chrono::milliseconds within);

// For the tests: waits, at most `within`, until every check and fold started has ended,
// those left to end alone included, and their threads are gone.
bool wait_for_every_damage_check(std::chrono::milliseconds within);

// For the tests: while held, a check that has taken its snapshot waits there, before the
// walk of the pages, until let go or stopped; wait_for_held_damage_check waits until the
// open save's check is waiting so.
void hold_damage_check(bool held);
void wait_for_held_damage_check(const OpenSave& save);

// For the tests: while held, a check that has been stopped waits before it ends, until let
// go (nothing may wait for it meanwhile).
void hold_stopped_damage_check(bool held);

// For the tests: the longest wait for the screens' reads (kLongestDamageCheckWait unless
// set).
void set_longest_damage_check_wait(std::chrono::milliseconds longest);

}  // namespace hm::app
