/*
 * Stores byte forms in kept_history with an eight-byte checksum behind the data, and reads them
 * back piece by piece. A form is found by name, format and schema together, so a change of either
 * version makes it simply not found. store_kept_form sums the whole form before writing it; a
 * FormReader sums the bytes as they are read and compares only in at_end. A caller must therefore
 * read to the end and see at_end succeed before using any value it got.
 */
#include "app/db/kept_forms.hpp"

#include <sqlite3.h>

#include <bit>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/migrations.hpp"
#include "app/db/transaction.hpp"

namespace hm::app {

// Values and the checksum are copied as raw memory, so another byte order would read them back
// wrong.
static_assert(std::endian::native == std::endian::little, "stored forms are written little-endian");

namespace {

constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4FULL;

// A query on kept_history; none on a connection to a save of an earlier schema without it.
std::optional<SQLite::Statement> kept_query(SQLite::Database& db, const char* sql) {
  // Preparing the statement throws when the table is missing. The table is looked for only after a
  // failure, and with the table there the error is a real one and goes on to the caller.
  try {
    return std::optional<SQLite::Statement>(std::in_place, db, sql);
  } catch (const SQLite::Exception&) {
    if (db.tableExists("kept_history")) throw;
    return std::nullopt;
  }
}

std::optional<SQLite::Statement> form_query(SQLite::Database& db, const char* columns, const std::string& name,
                                            std::int64_t format) {
  std::optional<SQLite::Statement> q =
      kept_query(db, (std::string("SELECT ") + columns +
                      " FROM kept_history WHERE name = ?1 AND format = ?2 AND schema = ?3")
                         .c_str());
  if (q) {
    q->bind(1, name);
    q->bind(2, format);
    q->bind(3, kSchemaVersion);
  }
  return q;
}

}  // namespace

// Four lanes of multiply-rotate over 32-byte blocks, then the tail byte by byte.
void FormChecksum::block(const std::uint8_t* p) {
  for (int l = 0; l < 4; ++l) {
    std::uint64_t w;
    // The copy lets a block start at any address, which a cast to a 64-bit pointer would not.
    std::memcpy(&w, p + 8 * l, 8);
    lanes_[l] = std::rotl(lanes_[l] + w * k2, 31) * k1;
  }
}

// Splitting the input differently does not change the sum, as only full 32-byte blocks are mixed
// here. Adding 40 bytes mixes one block and keeps 8; adding 30 more takes 24 to fill the next
// block and keeps 6.
void FormChecksum::add(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  total_ += size;
  if (tail_size_ > 0) {
    const std::size_t take = std::min(size, sizeof tail_ - tail_size_);
    std::memcpy(tail_ + tail_size_, p, take);
    tail_size_ += take;
    p += take;
    size -= take;
    if (tail_size_ < sizeof tail_) return;
    block(tail_);
    tail_size_ = 0;
  }
  for (; size >= sizeof tail_; p += sizeof tail_, size -= sizeof tail_) block(p);
  std::memcpy(tail_, p, size);
  tail_size_ = size;
}

// Works on a copy of the state, so more bytes may be added afterwards. The tail is mixed in here
// only, and the total length seeds the result.
std::uint64_t FormChecksum::value() const {
  std::uint64_t h = total_ * k1;
  for (const std::uint64_t lane : lanes_) h = std::rotl(h ^ lane, 27) * k2 + k1;
  for (std::size_t i = 0; i < tail_size_; ++i) h = std::rotl(h ^ tail_[i], 11) * k1;
  h ^= h >> 33;
  h *= k2;
  h ^= h >> 29;
  return h;
}

FormReader::~FormReader() {
  if (blob_ != nullptr) sqlite3_blob_close(blob_);
}

bool FormReader::bytes(void* into, std::size_t size) {
  // at_ never passes size_, so the subtraction cannot wrap, whereas at_ + size could overflow for
  // a huge size.
  if (failed_ || size > size_ - at_) return fail();
  if (size == 0) return true;
  if (blob_ != nullptr) {
    if (sqlite3_blob_read(blob_, into, static_cast<int>(size), static_cast<int>(at_)) != SQLITE_OK) return fail();
    read_.add(into, size);
  } else {
    std::memcpy(into, data_.data() + at_, size);
  }
  at_ += size;
  return true;
}

bool FormReader::count(std::uint64_t& n, std::size_t each) {
  if (!get(n)) return false;
  // Dividing avoids an overflow in n * each. With 100 bytes left and 8 to each, 12 passes and 13
  // fails, so a damaged count is caught before a caller makes room for it. An `each` of 0 sets no
  // limit.
  return each == 0 || n <= (size_ - at_) / each ? true : fail();
}

bool FormReader::at_end() const {
  if (failed_ || at_ != size_) return false;
  return blob_ == nullptr || read_.value() == stored_sum_;
}

std::unique_ptr<FormReader> open_kept_form(SQLite::Database& db, const std::string& name, std::int64_t format) {
  std::optional<SQLite::Statement> q = form_query(db, "rowid, length(data)", name, format);
  if (!q || !q->executeStep()) return nullptr;
  const std::int64_t row = q->getColumn(0).getInt64();
  const std::int64_t length = q->getColumn(1).getInt64();
  // Destroys the statement, ending its query before the blob is opened; the row id and length are
  // already copied out.
  q.reset();
  if (length < static_cast<std::int64_t>(sizeof(std::uint64_t))) return nullptr;
  sqlite3_blob* blob = nullptr;
  if (sqlite3_blob_open(db.getHandle(), "main", "kept_history", "data", row, 0, &blob) != SQLITE_OK) {
    // A failed open can leave the handle null, and closing null does nothing.
    sqlite3_blob_close(blob);
    return nullptr;
  }
  // A stored length of 108 means 100 bytes of data, with the checksum at offset 100.
  const auto size = static_cast<std::size_t>(length) - sizeof(std::uint64_t);
  // The reader owns the blob from here on, so the return below closes it too.
  std::unique_ptr<FormReader> reader(new FormReader(blob, size));
  if (sqlite3_blob_read(blob, &reader->stored_sum_, sizeof reader->stored_sum_, static_cast<int>(size)) != SQLITE_OK) {
    return nullptr;
  }
  return reader;
}

void store_kept_form(SQLite::Database& db, const std::string& name, std::int64_t format,
                     std::vector<std::uint8_t> form) {
  // SQLite takes the size as an int, so the form and its checksum together must fit one.
  if (form.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - sizeof(std::uint64_t)) return;
  FormChecksum checksum;
  checksum.add(form.data(), form.size());
  const std::uint64_t sum = checksum.value();
  const auto* s = reinterpret_cast<const std::uint8_t*>(&sum);
  form.insert(form.end(), s, s + sizeof sum);
  Transaction tx(db);
  SQLite::Statement q(db, "INSERT OR REPLACE INTO kept_history (name, format, schema, data) VALUES (?1, ?2, ?3, ?4)");
  q.bind(1, name);
  q.bind(2, format);
  q.bind(3, kSchemaVersion);
  // The bytes are not copied, so `form` must stay unchanged until exec is done.
  q.bindNoCopy(4, form.data(), static_cast<int>(form.size()));
  q.exec();
  tx.commit();
}

bool kept_form_stored(SQLite::Database& db, const std::string& name, std::int64_t format) {
  std::optional<SQLite::Statement> q = form_query(db, "1", name, format);
  // Finding the row is enough here; the checksum is not tested.
  return q && q->executeStep();
}

}  // namespace hm::app
