/*
 * Builds the display text of an error once, at construction, from its kind and payload; what(),
 * text() and the JSON reply all return that stored text.
 */
#include "app/lib/app_error.hpp"

namespace hm::app {

namespace {

// Kinds with a fixed sentence ignore the payload.
std::string display_text(AppErrorKind kind, const std::string& p) {
  switch (kind) {
    case AppErrorKind::Database: return "database error: " + p;
    case AppErrorKind::File: return "file error: " + p;
    case AppErrorKind::NoSaveOpen: return "no save is open";
    case AppErrorKind::SaveNameTaken: return "a save named \"" + p + "\" already exists";
    case AppErrorKind::SaveNameEmpty: return "save name needs at least one letter or number";
    case AppErrorKind::CoachNameMissing: return "enter a first and last name";
    case AppErrorKind::ProgramAlreadyChosen: return "this save already has a program";
    case AppErrorKind::FixedMessage: return p;
    case AppErrorKind::DamagedSave: return "save file is damaged: " + p;
    case AppErrorKind::Message: return p;
  }
  // Reached only by a value outside the listed kinds; the payload is then shown unprefixed.
  return p;
}

}  // namespace

// Members initialize in declaration order, so text_ must stay declared after kind_ and payload_,
// from which it is built.
AppError::AppError(AppErrorKind kind, std::string payload)
    : kind_(kind), payload_(std::move(payload)), text_(display_text(kind_, payload_)) {}

bool AppError::is_logged_kind() const noexcept {
  return kind_ == AppErrorKind::Database || kind_ == AppErrorKind::File ||
         kind_ == AppErrorKind::DamagedSave;
}

std::string format_app_error(const AppError& e) { return e.text(); }

boost::json::value error_reply(const AppError& e) { return boost::json::string(e.text()); }

}  // namespace hm::app
