/*
 * Checks the lifetime of values that SaveSlots keeps by type, using a type that counts its living
 * instances. The count shows when a value is made, that asking again or moving the slots makes no
 * second one, and that it goes with them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/lib/save_slots.hpp"

namespace hm::app {
namespace {

struct Counted {
  static inline int alive = 0;
  int value = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

struct OtherTag {
  std::optional<std::string> text;
};

TEST(SaveSlots, OneValuePerTagMadeOnFirstUseAndReleasedWithTheSlots) {
  {
    SaveSlots slots;
    EXPECT_EQ(Counted::alive, 0) << "nothing is made before it is asked for";
    slots.get<Counted>().value = 7;
    EXPECT_EQ(Counted::alive, 1);
    // Equal addresses prove the same object is returned, not an equal copy.
    EXPECT_EQ(&slots.get<Counted>(), &slots.get<Counted>());
    EXPECT_EQ(slots.get<Counted>().value, 7);

    EXPECT_FALSE(slots.get<OtherTag>().text.has_value()) << "another tag starts empty";
    slots.get<OtherTag>().text = "pitch";
    EXPECT_EQ(slots.get<Counted>().value, 7);
    EXPECT_EQ(Counted::alive, 1);

    SaveSlots moved = std::move(slots);
    EXPECT_EQ(moved.get<Counted>().value, 7) << "a moved save keeps its slots";
    EXPECT_EQ(*moved.get<OtherTag>().text, "pitch");
    EXPECT_EQ(Counted::alive, 1);
  }
  EXPECT_EQ(Counted::alive, 0);
}

}  // namespace
}  // namespace hm::app
