// Saves whose pages are overwritten as a disk fault would, and what the list and the disk
// then show of them, for the tests of the check after the open.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include <boost/json.hpp>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/save_db.hpp"
#include "app/saves/save_damage.hpp"
#include "tests/app/saves/saves_fixture.hpp"

namespace hm::test {

inline constexpr const char* kMalformedSave = "save file is damaged: database disk image is malformed";

struct DamageFixture : SavesFixture {
  static std::string open_args(const std::string& id) {
    return boost::json::serialize(boost::json::object{{"id", id}});
  }

  // The page of the closed save that the query names, as a number.
  std::int64_t page_of(const std::string& id, const std::string& query) {
    auto db = app::open_save_read_only(save_file(id));
    return scalar(*db, query);
  }

  // The last leaf page of a table, which the open's look at each table's first page does
  // not reach.
  std::int64_t last_leaf_of(const std::string& id, const std::string& table) {
    return page_of(id, "SELECT MAX(pageno) FROM dbstat WHERE name = '" + table + "' AND pagetype = 'leaf'");
  }

  // Overwrites one page of the file as a disk fault would; answers the file's new bytes.
  std::string smash_page(const std::filesystem::path& file, std::int64_t page) {
    std::int64_t page_size = 0;
    {
      auto db = app::open_save_read_only(file);
      page_size = scalar(*db, "PRAGMA page_size");
    }
    std::string bytes = read_text(file);
    EXPECT_GT(page, 1);
    bytes.replace(static_cast<std::size_t>((page - 1) * page_size), static_cast<std::size_t>(page_size),
                  static_cast<std::size_t>(page_size), '\x5A');
    write_text(file, bytes);
    return bytes;
  }

  // The list's word on the save: its damage, "<healthy>" or "<not listed>"; by default as
  // this session lists it.
  std::string damaged_of(const std::string& id, app::Session* in = nullptr) {
    Answer list = in == nullptr ? run("list_saves") : call(*in, platform, "list_saves");
    EXPECT_TRUE(list.ok) << list.text;
    const boost::json::value rows = boost::json::parse(list.text);
    for (const boost::json::value& row : rows.as_array()) {
      if (row.at("id").as_string() != id) continue;
      const boost::json::object& o = row.as_object();
      return o.contains("damaged") ? std::string(o.at("damaged").as_string()) : std::string("<healthy>");
    }
    return "<not listed>";
  }

  std::uintmax_t log_bytes(const std::string& id) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(save_file(id).string() + "-wal", ec);
    return ec ? 0 : bytes;
  }
};

// Holds every check of a save's file once it has taken its snapshot, until it goes.
struct HeldCheck {
  HeldCheck() { app::hold_damage_check(true); }
  ~HeldCheck() { app::hold_damage_check(false); }
  HeldCheck(const HeldCheck&) = delete;
  HeldCheck& operator=(const HeldCheck&) = delete;
};

}  // namespace hm::test
