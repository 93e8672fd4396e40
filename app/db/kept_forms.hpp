// Byte forms of values worked out from the closed seasons, kept in the save's kept_history
// table (migrations/0044_kept_history.sql) so that the next opening reads one blob instead
// of every row they were made from. The table's triggers empty it on any write to those
// rows; a form of another format, another schema or with a wrong checksum is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace SQLite {
class Database;
}

namespace hm::app {

// Appends plain values and byte runs in the machine's own layout.
class FormWriter {
 public:
  template <class T>
  void put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes(&value, sizeof value);
  }
  void bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + size);
  }
  void reserve(std::size_t size) { out_.reserve(size); }
  std::vector<std::uint8_t>& data() { return out_; }

 private:
  std::vector<std::uint8_t> out_;
};

// Reads back what a FormWriter wrote; every read past the end fails (and so do all after it).
class FormReader {
 public:
  explicit FormReader(std::span<const std::uint8_t> data) : data_(data) {}
  template <class T>
  bool get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&value, sizeof value);
  }
  bool bytes(void* into, std::size_t size) {
    if (failed_ || size > data_.size() - at_) return fail();
    if (size > 0) std::memcpy(into, data_.data() + at_, size);
    at_ += size;
    return true;
  }
  // A count of things of `each` bytes that the rest can still hold.
  bool count(std::uint64_t& n, std::size_t each) {
    return get(n) && (each == 0 || n <= (data_.size() - at_) / each) ? true : fail();
  }
  bool at_end() const { return !failed_ && at_ == data_.size(); }

 private:
  bool fail() {
    failed_ = true;
    return false;
  }
  std::span<const std::uint8_t> data_;
  std::size_t at_ = 0;
  bool failed_ = false;
};

// The stored form `name` of layout `format`, its checksum checked and taken off; none when
// there is none of that format and of this schema, or it is damaged.
std::optional<std::vector<std::uint8_t>> read_kept_form(SQLite::Database& db, const std::string& name,
                                                        std::int64_t format);

// Stores `form` (its checksum appended) as `name`, in place of any before, in a
// transaction of its own; nothing when it is past what a blob holds.
void store_kept_form(SQLite::Database& db, const std::string& name, std::int64_t format,
                     std::vector<std::uint8_t> form);

// Whether a form `name` of layout `format` and of this schema is stored, unread.
bool kept_form_stored(SQLite::Database& db, const std::string& name, std::int64_t format);

// The checksum a stored form ends with.
std::uint64_t form_checksum(std::span<const std::uint8_t> data);

}  // namespace hm::app
