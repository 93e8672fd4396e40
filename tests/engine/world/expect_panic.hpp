// Checks that a call stops the program with a message holding `text`.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/panic.hpp"

namespace hm::engine::testing_support {

template <class Call>
void expect_panic(Call call, const std::string& text) {
  try {
    call();
    ADD_FAILURE() << "expected a stop with \"" << text << "\"";
  } catch (const InternalError& e) {
    EXPECT_THAT(e.what(), ::testing::HasSubstr(text));
  }
}

}  // namespace hm::engine::testing_support
