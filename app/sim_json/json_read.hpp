// Strict readers for the simulation's JSON records.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include <boost/json/value.hpp>

namespace hm::app {

// A JSON value that does not read as the record asked for; the callers turn
// it into the command error that fits (damaged save, bad argument).
class SimJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A record given as an object with every known key (any order, unknown keys
// skipped) or as an array of exactly its values in key order.
class RecordReader {
 public:
  RecordReader(const boost::json::value& v, std::string_view record,
               std::initializer_list<std::string_view> keys)
      : RecordReader(v, record, std::span<const std::string_view>(keys.begin(), keys.size())) {}
  RecordReader(const boost::json::value& v, std::string_view record,
               std::span<const std::string_view> keys);

  const boost::json::value& at(std::size_t index) const;

 private:
  std::string_view record_;
  const boost::json::value* values_[12] = {};
};

std::int64_t read_i64(const boost::json::value& v, std::string_view what);
std::uint64_t read_u64(const boost::json::value& v, std::string_view what);

template <typename T>
T read_unsigned(const boost::json::value& v, std::string_view what) {
  const std::uint64_t n = read_u64(v, what);
  if (n > std::numeric_limits<T>::max()) {
    throw SimJsonError(std::string(what) + ": " + std::to_string(n) + " is out of range");
  }
  return static_cast<T>(n);
}

double read_number(const boost::json::value& v, std::string_view what);
bool read_bool(const boost::json::value& v, std::string_view what);
const boost::json::array& read_array(const boost::json::value& v, std::string_view what);

// Fixed-length array of numbers.
template <std::size_t N>
std::array<double, N> read_numbers(const boost::json::value& v, std::string_view what) {
  const boost::json::array& a = read_array(v, what);
  if (a.size() != N) {
    throw SimJsonError(std::string(what) + ": expected " + std::to_string(N) + " values, found " +
                       std::to_string(a.size()));
  }
  std::array<double, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = read_number(a[i], what);
  return out;
}

// A code from a fixed list, as a string (or an object with the code as its
// only key and null as its value); the error lists the accepted codes.
template <std::size_t N>
std::size_t read_code(const boost::json::value& v, const std::array<std::string_view, N>& codes,
                      std::string_view what);

std::string unknown_code_message(std::string_view what, std::string_view found,
                                 const std::string_view* codes, std::size_t count);
std::string_view code_text(const boost::json::value& v, std::string_view what);

template <std::size_t N>
std::size_t read_code(const boost::json::value& v, const std::array<std::string_view, N>& codes,
                      std::string_view what) {
  const std::string_view text = code_text(v, what);
  for (std::size_t i = 0; i < N; ++i) {
    if (codes[i] == text) return i;
  }
  throw SimJsonError(unknown_code_message(what, text, codes.data(), N));
}

}  // namespace hm::app
