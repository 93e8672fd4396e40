#pragma once
#include <stdexcept>
#include <string>

#include <boost/json/value.hpp>

namespace hm::app {

// The one error type of command work. Its kinds and display texts are what the page shows.
enum class AppErrorKind {
  Database,
  File,
  NoSaveOpen,
  SaveNameTaken,
  SaveNameEmpty,
  CoachNameMissing,
  ProgramAlreadyChosen,
  FixedMessage,
  DamagedSave,
  Message,
};

class AppError : public std::exception {
 public:
  AppError(AppErrorKind kind, std::string payload = {});

  static AppError database(std::string e) { return {AppErrorKind::Database, std::move(e)}; }
  static AppError file(std::string e) { return {AppErrorKind::File, std::move(e)}; }
  static AppError no_save_open() { return {AppErrorKind::NoSaveOpen}; }
  static AppError save_name_taken(std::string trimmed_name) {
    return {AppErrorKind::SaveNameTaken, std::move(trimmed_name)};
  }
  static AppError save_name_empty() { return {AppErrorKind::SaveNameEmpty}; }
  static AppError coach_name_missing() { return {AppErrorKind::CoachNameMissing}; }
  static AppError program_already_chosen() { return {AppErrorKind::ProgramAlreadyChosen}; }
  static AppError fixed(std::string text) { return {AppErrorKind::FixedMessage, std::move(text)}; }
  static AppError damaged(std::string detail) {
    return {AppErrorKind::DamagedSave, std::move(detail)};
  }
  static AppError message(std::string text) { return {AppErrorKind::Message, std::move(text)}; }

  AppErrorKind kind() const noexcept { return kind_; }
  const std::string& payload() const noexcept { return payload_; }
  // Database, File and DamagedSave point at the save's data or files and are logged.
  bool is_logged_kind() const noexcept;
  const char* what() const noexcept override { return text_.c_str(); }
  const std::string& text() const noexcept { return text_; }

 private:
  AppErrorKind kind_;
  std::string payload_;
  std::string text_;
};

std::string format_app_error(const AppError& e);

// The JSON string holding the error's display text; writes nothing to the log.
boost::json::value error_reply(const AppError& e);

}  // namespace hm::app
