/*
 * Pins the exact text of each AppError listed and which kinds count as logged. One table of errors
 * goes through both the plain formatter and the JSON reply, so the two can't drift apart.
 */
#include <gtest/gtest.h>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"

namespace hm::app {
namespace {

TEST(AppError, DisplayTextsOfEveryKind) {
  const std::pair<AppError, const char*> cases[] = {
      {AppError::database("no such table: x"), "database error: no such table: x"},
      {AppError::file("Permission denied"), "file error: Permission denied"},
      {AppError::no_save_open(), "no save is open"},
      {AppError::save_name_taken("My Save"), "a save named \"My Save\" already exists"},
      {AppError::save_name_empty(), "save name needs at least one letter or number"},
      {AppError::coach_name_missing(), "enter a first and last name"},
      {AppError::program_already_chosen(), "this save already has a program"},
      {AppError::fixed("finish the current pitch first"), "finish the current pitch first"},
      {AppError::damaged("missing game row"), "save file is damaged: missing game row"},
      {AppError::message("a field of 12 isn't supported"), "a field of 12 isn't supported"},
  };
  for (const auto& [err, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(format_app_error(err), text);
    // The reply is a bare JSON string holding the same text, not an object with a code or kind
    // beside it.
    EXPECT_EQ(error_reply(err), boost::json::value(text));
  }
}

// Refusals that answer a player's request, such as having no save open, stay out of the logged
// kinds; database, file and damage errors are in.
TEST(AppError, OnlyDataAndFileErrorsAreLoggedKinds) {
  EXPECT_TRUE(AppError::database("x").is_logged_kind());
  EXPECT_TRUE(AppError::file("x").is_logged_kind());
  EXPECT_TRUE(AppError::damaged("x").is_logged_kind());
  EXPECT_FALSE(AppError::no_save_open().is_logged_kind());
  EXPECT_FALSE(AppError::fixed("x").is_logged_kind());
  EXPECT_FALSE(AppError::message("x").is_logged_kind());
}

}  // namespace
}  // namespace hm::app
