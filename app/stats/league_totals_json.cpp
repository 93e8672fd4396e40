/*
 * Turns league totals into JSON text and back. Writing builds the three parts field by field,
 * while reading is driven by tables: a RecordForm names a record's keys and sets one field by
 * index, and read_record walks it for both the object and the array form. Key order in the writer
 * and in the tables should stay the same, since the array form has nothing but position to go by.
 * A wrong shape, type or range throws JsonReadError, so the caller never receives half-read
 * totals.
 */
#include "app/stats/league_totals_json.hpp"

#include <array>
#include <cstdint>
#include <limits>

#include <boost/json.hpp>

#include "app/lib/args.hpp"
#include "app/lib/reply_json.hpp"
#include "app/save/json_forms.hpp"
#include "app/save/json_read_error.hpp"
#include "app/save/json_text.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

// A record's fields in declared order, each read from one JSON value.
template <class Record, std::size_t N>
struct RecordForm {
  std::string_view name;  // "Batting", ...
  std::array<std::string_view, N> keys;
  // The index is the one in keys. This is a plain function pointer, so the lambdas that fill it
  // cannot capture anything.
  void (*read_field)(Record&, std::size_t, const json::value&);
};

// Accepts integers from 0 to 4294967295; -1 and 4294967296 are invalid values, and a real such as
// 3.0 is an invalid type. Both integer kinds are checked because Boost.JSON keeps signed and
// unsigned numbers apart.
std::uint32_t read_count(const json::value& v) {
  if (v.is_int64()) {
    const std::int64_t x = v.get_int64();
    if (x < 0 || x > std::numeric_limits<std::uint32_t>::max()) {
      throw JsonReadError(invalid_value(v, "u32"));
    }
    return static_cast<std::uint32_t>(x);
  }
  if (v.is_uint64()) {
    if (v.get_uint64() > std::numeric_limits<std::uint32_t>::max()) {
      throw JsonReadError(invalid_value(v, "u32"));
    }
    return static_cast<std::uint32_t>(v.get_uint64());
  }
  throw JsonReadError(invalid_type(v, "u32"));
}

template <class Record, std::size_t N>
Record read_record(const json::value& v, const RecordForm<Record, N>& form) {
  const std::string record = "struct " + std::string(form.name);
  Record out{};
  if (v.is_array()) {
    const json::array& a = v.get_array();
    // Values without keys can only be matched by position, so the length must be exact: 10 for
    // Batting and Pitching, 8 for Fielding.
    if (a.size() != N) {
      throw JsonReadError("invalid length " + std::to_string(a.size()) + ", expected " + record +
                          " with " + std::to_string(N) + " elements");
    }
    for (std::size_t i = 0; i < N; ++i) form.read_field(out, i, a[i]);
    return out;
  }
  if (!v.is_object()) throw JsonReadError(invalid_type(v, record));
  const json::object& o = v.get_object();
  // Walks the expected keys and not the object's own, which makes key order irrelevant, skips
  // unknown keys and reports the first missing key in declared order.
  for (std::size_t i = 0; i < N; ++i) {
    const json::value* field = o.if_contains(form.keys[i]);
    if (field == nullptr) throw JsonReadError("missing field `" + std::string(form.keys[i]) + "`");
    form.read_field(out, i, *field);
  }
  return out;
}

const RecordForm<engine::Batting, 10> kBatting{
    "Batting",
    {"pa", "ab", "h", "doubles", "triples", "hr", "bb", "hbp", "sb", "cs"},
    [](engine::Batting& b, std::size_t i, const json::value& v) {
      // Must list the fields in the order of the keys above, because the index picks from both.
      std::uint32_t* fields[] = {&b.pa, &b.ab, &b.h,   &b.doubles, &b.triples,
                                 &b.hr, &b.bb, &b.hbp, &b.sb,      &b.cs};
      *fields[i] = read_count(v);
    }};

const RecordForm<engine::Pitching, 10> kPitching{
    "Pitching",
    {"g", "gs", "outs", "r", "er", "hr", "bb", "hbp", "so", "def"},
    [](engine::Pitching& p, std::size_t i, const json::value& v) {
      std::uint32_t* fields[] = {&p.g, &p.gs, &p.outs, &p.r, &p.er, &p.hr, &p.bb, &p.hbp, &p.so};
      // Indexes 0 to 8 are the counts in the table above; index 9 is def, the one real of this
      // record.
      if (i < 9) {
        *fields[i] = read_count(v);
      } else {
        p.def = deserialize_f64(v);
      }
    }};

const RecordForm<engine::Fielding, 8> kFielding{
    "Fielding",
    {"position", "pa", "outs", "oaa", "fld", "rng", "arm", "frm"},
    [](engine::Fielding& f, std::size_t i, const json::value& v) {
      // The reals start at key index 3, so oaa (3) uses slot 0 and frm (7) uses slot 4.
      double* reals[] = {&f.oaa, &f.fld, &f.rng, &f.arm, &f.frm};
      if (i == 0) {
        f.position = deserialize_position(v);
      } else if (i == 1) {
        f.pa = read_count(v);
      } else if (i == 2) {
        f.outs = read_count(v);
      } else {
        *reals[i - 3] = deserialize_f64(v);
      }
    }};

}  // namespace

std::string serialize_league_totals(const engine::LeagueTotals& t) {
  const engine::Batting& b = t.batting;
  const engine::Pitching& p = t.pitching;
  // Boost.JSON objects keep insertion order, so the order written here is the order in the text.
  json::object batting{{"pa", b.pa}, {"ab", b.ab}, {"h", b.h}, {"doubles", b.doubles},
                       {"triples", b.triples}, {"hr", b.hr}, {"bb", b.bb}, {"hbp", b.hbp},
                       {"sb", b.sb}, {"cs", b.cs}};
  json::object pitching{{"g", p.g},   {"gs", p.gs}, {"outs", p.outs}, {"r", p.r},
                        {"er", p.er}, {"hr", p.hr}, {"bb", p.bb},     {"hbp", p.hbp},
                        {"so", p.so}, {"def", p.def}};
  json::array fielding;
  for (const engine::Fielding& f : t.fielding) {
    json::object o;
    serialize_position_entry(o, "position", f.position);
    o["pa"] = f.pa;
    o["outs"] = f.outs;
    o["oaa"] = f.oaa;
    o["fld"] = f.fld;
    o["rng"] = f.rng;
    o["arm"] = f.arm;
    o["frm"] = f.frm;
    fielding.push_back(std::move(o));
  }
  // The reader finds batting, pitching and fielding by indexes 0, 1 and 2, so this order is part
  // of the stored form.
  return write_reply(json::array{std::move(batting), std::move(pitching), std::move(fielding)});
}

engine::LeagueTotals deserialize_league_totals(std::string_view text) {
  const json::value v = parse_json_text_unique_keys(text);
  if (!v.is_array()) throw JsonReadError(invalid_type(v, "a tuple of size 3"));
  const json::array& parts = v.get_array();
  if (parts.size() != 3) {
    throw JsonReadError("invalid length " + std::to_string(parts.size()) +
                        ", expected a tuple of size 3");
  }
  engine::LeagueTotals out;
  out.batting = read_record(parts[0], kBatting);
  out.pitching = read_record(parts[1], kPitching);
  // get_array requires a value already known to be an array, hence the check before the loop. An
  // empty array is accepted and gives no fielding entries.
  if (!parts[2].is_array()) throw JsonReadError(invalid_type(parts[2], "a sequence"));
  for (const json::value& f : parts[2].get_array()) out.fielding.push_back(read_record(f, kFielding));
  return out;
}

}  // namespace hm::app
