#include "app/db/kept_forms.hpp"

#include <bit>
#include <limits>

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/db/migrations.hpp"
#include "app/db/transaction.hpp"

namespace hm::app {

static_assert(std::endian::native == std::endian::little, "stored forms are written little-endian");

std::uint64_t form_checksum(std::span<const std::uint8_t> data) {
  // Four lanes of multiply-rotate over 8-byte words, then the tail byte by byte.
  constexpr std::uint64_t k1 = 0x9E3779B185EBCA87ULL;
  constexpr std::uint64_t k2 = 0xC2B2AE3D27D4EB4FULL;
  std::uint64_t lanes[4] = {k1, k2, ~k1, ~k2};
  std::size_t i = 0;
  for (; i + 32 <= data.size(); i += 32) {
    for (int l = 0; l < 4; ++l) {
      std::uint64_t w;
      std::memcpy(&w, data.data() + i + 8 * l, 8);
      lanes[l] = std::rotl(lanes[l] + w * k2, 31) * k1;
    }
  }
  std::uint64_t h = data.size() * k1;
  for (const std::uint64_t lane : lanes) h = std::rotl(h ^ lane, 27) * k2 + k1;
  for (; i < data.size(); ++i) h = std::rotl(h ^ data[i], 11) * k1;
  h ^= h >> 33;
  h *= k2;
  h ^= h >> 29;
  return h;
}

namespace {

// The query on kept_history; none on a connection to a save of an earlier schema without it.
std::optional<SQLite::Statement> kept_query(SQLite::Database& db, const char* sql) {
  try {
    return std::optional<SQLite::Statement>(std::in_place, db, sql);
  } catch (const SQLite::Exception&) {
    if (db.tableExists("kept_history")) throw;
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> read_kept_form(SQLite::Database& db, const std::string& name,
                                                        std::int64_t format) {
  std::optional<SQLite::Statement> query =
      kept_query(db, "SELECT data FROM kept_history WHERE name = ?1 AND format = ?2 AND schema = ?3");
  if (!query) return std::nullopt;
  SQLite::Statement& q = *query;
  q.bind(1, name);
  q.bind(2, format);
  q.bind(3, kSchemaVersion);
  if (!q.executeStep()) return std::nullopt;
  const SQLite::Column column = q.getColumn(0);
  if (!column.isBlob()) return std::nullopt;
  const auto size = static_cast<std::size_t>(column.getBytes());
  if (size < sizeof(std::uint64_t)) return std::nullopt;
  const auto* p = static_cast<const std::uint8_t*>(column.getBlob());
  std::vector<std::uint8_t> form(p, p + size - sizeof(std::uint64_t));
  std::uint64_t sum;
  std::memcpy(&sum, p + form.size(), sizeof sum);
  if (sum != form_checksum(form)) return std::nullopt;
  return form;
}

void store_kept_form(SQLite::Database& db, const std::string& name, std::int64_t format,
                     std::vector<std::uint8_t> form) {
  if (form.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - sizeof(std::uint64_t)) return;
  const std::uint64_t sum = form_checksum(form);
  const auto* s = reinterpret_cast<const std::uint8_t*>(&sum);
  form.insert(form.end(), s, s + sizeof sum);
  Transaction tx(db);
  SQLite::Statement q(db, "INSERT OR REPLACE INTO kept_history (name, format, schema, data) VALUES (?1, ?2, ?3, ?4)");
  q.bind(1, name);
  q.bind(2, format);
  q.bind(3, kSchemaVersion);
  q.bindNoCopy(4, form.data(), static_cast<int>(form.size()));
  q.exec();
  tx.commit();
}

bool kept_form_stored(SQLite::Database& db, const std::string& name, std::int64_t format) {
  std::optional<SQLite::Statement> query =
      kept_query(db, "SELECT 1 FROM kept_history WHERE name = ?1 AND format = ?2 AND schema = ?3");
  if (!query) return false;
  SQLite::Statement& q = *query;
  q.bind(1, name);
  q.bind(2, format);
  q.bind(3, kSchemaVersion);
  return q.executeStep();
}

}  // namespace hm::app
