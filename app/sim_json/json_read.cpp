/*
 * Reads typed values out of parsed JSON and throws SimJsonError, naming the item, when the shape
 * or type is wrong. RecordReader accepts a record as an object or as an array and puts both in the
 * order of its key list, so code using it need not know which form came in. The free functions
 * then check and convert single values.
 */
#include "app/sim_json/json_read.hpp"

#include <boost/json.hpp>

namespace hm::app {

namespace json = boost::json;

// Stores pointers into `v`, so `v` must outlive the reader and stay unchanged. An array needs
// exactly one value per key; an object may hold extra keys, which are ignored.
RecordReader::RecordReader(const json::value& v, std::string_view record,
                           std::span<const std::string_view> keys)
    : record_(record) {
  const std::size_t n = keys.size();
  // Too many keys is a mistake in the calling code, not in the data, hence a logic_error instead
  // of SimJsonError.
  if (n > std::size(values_)) throw std::logic_error("record with too many keys");
  if (const json::array* a = v.if_array()) {
    if (a->size() != n) {
      throw SimJsonError(std::string(record) + ": expected " + std::to_string(n) +
                         " values, found " + std::to_string(a->size()));
    }
    for (std::size_t i = 0; i < n; ++i) values_[i] = &(*a)[i];
    return;
  }
  const json::object* o = v.if_object();
  if (o == nullptr) throw SimJsonError(std::string(record) + ": expected an object");
  std::size_t i = 0;
  for (std::string_view key : keys) {
    const auto it = o->find(key);
    if (it == o->end()) {
      throw SimJsonError(std::string(record) + ": missing key " + std::string(key));
    }
    values_[i++] = &it->value();
  }
}

// The index is a position in the key list given to the constructor; it isn't checked, so it must
// be below that list's length.
const json::value& RecordReader::at(std::size_t index) const { return *values_[index]; }

std::int64_t read_i64(const json::value& v, std::string_view what) {
  if (const std::int64_t* i = v.if_int64()) return *i;
  if (const std::uint64_t* u = v.if_uint64()) {
    // An unsigned value passes up to 9223372036854775807; one more would not fit the signed result
    // and is refused.
    if (*u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return static_cast<std::int64_t>(*u);
    }
  }
  throw SimJsonError(std::string(what) + ": expected a 64-bit integer");
}

std::uint64_t read_u64(const json::value& v, std::string_view what) {
  if (const std::uint64_t* u = v.if_uint64()) return *u;
  if (const std::int64_t* i = v.if_int64()) {
    // Boost.JSON parses small positive integers as signed, so 5 arrives here, while -1 falls
    // through to the error. A double such as 5.0 is refused too.
    if (*i >= 0) return static_cast<std::uint64_t>(*i);
  }
  throw SimJsonError(std::string(what) + ": expected an unsigned integer");
}

double read_number(const json::value& v, std::string_view what) {
  if (const double* d = v.if_double()) return *d;
  // Integers are accepted as numbers, but beyond 2^53 the conversion may round them.
  if (const std::int64_t* i = v.if_int64()) return static_cast<double>(*i);
  if (const std::uint64_t* u = v.if_uint64()) return static_cast<double>(*u);
  throw SimJsonError(std::string(what) + ": expected a number");
}

bool read_bool(const json::value& v, std::string_view what) {
  if (const bool* b = v.if_bool()) return *b;
  throw SimJsonError(std::string(what) + ": expected true or false");
}

const json::array& read_array(const json::value& v, std::string_view what) {
  if (const json::array* a = v.if_array()) return *a;
  throw SimJsonError(std::string(what) + ": expected an array");
}

// A code is either a string or an object with one key whose value is null, so "bunt" and
// {"bunt":null} read the same. The view points into `v` and is valid only as long as it is.
std::string_view code_text(const json::value& v, std::string_view what) {
  if (const json::string* s = v.if_string()) return *s;
  if (const json::object* o = v.if_object()) {
    if (o->size() == 1 && o->begin()->value().is_null()) return o->begin()->key();
  }
  throw SimJsonError(std::string(what) + ": expected a code");
}

// Only builds the text; throwing is left to the caller. Codes "a" and "b" with "c" found end in
// "unknown code `c`, expected one of `a`, `b`".
std::string unknown_code_message(std::string_view what, std::string_view found,
                                 const std::string_view* codes, std::size_t count) {
  std::string msg = std::string(what) + ": unknown code `" + std::string(found) + "`, expected one of ";
  for (std::size_t i = 0; i < count; ++i) {
    if (i > 0) msg += ", ";
    msg += '`';
    msg += codes[i];
    msg += '`';
  }
  return msg;
}

}  // namespace hm::app
