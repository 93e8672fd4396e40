// Byte forms of values worked out from the closed seasons, kept in the save's kept_history
// table (migrations/0044_kept_history.sql) so that the next opening reads one blob instead
// of every row they were made from. The table's triggers empty it on any write to those
// rows; a form of another format, another schema or with a wrong checksum is not read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

struct sqlite3_blob;

namespace SQLite {
class Database;
}

namespace hm::app {

// A checksum of bytes added in runs of any length: the same bytes give the same sum.
class FormChecksum {
 public:
  void add(const void* data, std::size_t size);
  std::uint64_t value() const;

 private:
  void block(const std::uint8_t* p);
  std::uint64_t lanes_[4] = {0x9E3779B185EBCA87ULL, 0xC2B2AE3D27D4EB4FULL, ~0x9E3779B185EBCA87ULL,
                             ~0xC2B2AE3D27D4EB4FULL};
  std::uint8_t tail_[32] = {};
  std::size_t tail_size_ = 0;
  std::uint64_t total_ = 0;
};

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

// Reads back what a FormWriter wrote, in order, from memory or straight from a stored
// form's blob into where each value goes; every read past the end fails, and so does every
// read after it.
class FormReader {
 public:
  explicit FormReader(std::span<const std::uint8_t> data) : data_(data), size_(data.size()) {}
  ~FormReader();
  FormReader(const FormReader&) = delete;
  FormReader& operator=(const FormReader&) = delete;

  template <class T>
  bool get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return bytes(&value, sizeof value);
  }
  bool bytes(void* into, std::size_t size);
  // A count of things of `each` bytes that the rest can still hold.
  bool count(std::uint64_t& n, std::size_t each);
  // Every byte read and none failed; for a stored form, its checksum holds too.
  bool at_end() const;

 private:
  friend std::unique_ptr<FormReader> open_kept_form(SQLite::Database& db, const std::string& name,
                                                    std::int64_t format);
  FormReader(sqlite3_blob* blob, std::size_t size) : blob_(blob), size_(size) {}
  bool fail() {
    failed_ = true;
    return false;
  }
  std::span<const std::uint8_t> data_;
  sqlite3_blob* blob_ = nullptr;
  std::size_t size_ = 0;  // without the checksum
  std::size_t at_ = 0;
  bool failed_ = false;
  FormChecksum read_;
  std::uint64_t stored_sum_ = 0;
};

// The stored form `name` of layout `format` opened for reading; none when there is none of
// that format and of this schema (or no table for it, in a save of an earlier schema).
// Hold it no longer than the read: it keeps the connection's read transaction open.
std::unique_ptr<FormReader> open_kept_form(SQLite::Database& db, const std::string& name, std::int64_t format);

// Stores `form` (its checksum appended) as `name`, in place of any before, in a
// transaction of its own; nothing when it is past what a blob holds.
void store_kept_form(SQLite::Database& db, const std::string& name, std::int64_t format,
                     std::vector<std::uint8_t> form);

// Whether a form `name` of layout `format` and of this schema is stored, unread.
bool kept_form_stored(SQLite::Database& db, const std::string& name, std::int64_t format);

}  // namespace hm::app
