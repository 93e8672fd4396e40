/*
 * Sorts a caught exception into the AppError it stands for, by rethrowing it and letting the catch
 * clauses match its type. A SQLite failure is first checked for file damage, which also marks the
 * entered save's health, if there is one.
 */
#include "app/lib/errors.hpp"

#include "app/lib/save_health.hpp"

#include <filesystem>

#include <sqlite3.h>

#include <SQLiteCpp/Exception.h>
#include <boost/json/error.hpp>
#include <boost/system/system_error.hpp>

namespace hm::app {

namespace {

bool is_file_damage(const SQLite::Exception& e) {
  // The low byte is the primary code: SQLITE_CORRUPT_VTAB is 267, and 267 & 0xFF gives 11,
  // SQLITE_CORRUPT.
  const int code = e.getErrorCode() & 0xFF;
  return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

}  // namespace

std::optional<std::string> file_damage(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const SQLite::Exception& err) {
    if (is_file_damage(err)) return std::string(err.what());
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<AppError> as_app_error(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const AppError& err) {
    return err;
  } catch (const SQLite::Exception& err) {
    if (is_file_damage(err)) {
      // Met by work on the open save: the save is known damaged from here on.
      if (std::shared_ptr<SaveHealth> health = entered_health()) health->mark_damaged(err.what());
      return AppError::damaged(err.what());
    }
    return AppError::database(err.what());
  } catch (const std::filesystem::filesystem_error& err) {
    return AppError::file(err.code().message());
  } catch (const boost::system::system_error& err) {
    // Compares only the category, so whichever JSON error it is counts as damage; other system
    // errors give an empty result.
    if (err.code().category() == boost::json::error_code(boost::json::error::syntax).category())
      return AppError::damaged(err.code().message());
    return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace hm::app
