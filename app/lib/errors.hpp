#pragma once
#include <exception>
#include <optional>

#include "app/lib/app_error.hpp"

namespace hm::app {

// The AppError that a failure of command work stands for: AppError itself, a SQLite
// exception (Database), a file-system error (File) or a JSON error (DamagedSave). Empty
// for anything else, which is an internal error.
std::optional<AppError> as_app_error(std::exception_ptr e);

}  // namespace hm::app
