#pragma once
#include <exception>
#include <optional>
#include <string>

#include "app/lib/app_error.hpp"

namespace hm::app {

// The AppError that a failure of command work stands for: AppError itself, a SQLite
// exception (Database; DamagedSave with SQLite's message when SQLite found the file
// malformed or no database, which also marks the save the work entered on this thread as
// damaged, see SaveHealth), a file-system error (File) or a JSON error (DamagedSave).
// Empty for anything else, which is an internal error.
std::optional<AppError> as_app_error(std::exception_ptr e);

// SQLite's message when the failure is its verdict that the file is damaged (a corruption
// error, or a file that is no database, extended codes included); empty otherwise.
std::optional<std::string> file_damage(std::exception_ptr e);

}  // namespace hm::app
