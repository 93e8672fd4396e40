#include "app/sim_json/side_json.hpp"

#include <boost/json.hpp>

#include "app/sim_json/json_read.hpp"

namespace hm::app {

namespace json = boost::json;
using engine::Hitter;
using engine::Pitcher;
using engine::Readiness;
using engine::Side;

namespace {

template <std::size_t N>
json::array numbers(const std::array<double, N>& values) {
  json::array a;
  a.reserve(N);
  for (double d : values) a.emplace_back(d);
  return a;
}

}  // namespace

json::value serialize_readiness(const Readiness& r) {
  return json::object{{"percent", r.percent},
                      {"pitches_7_days", r.pitches_7_days},
                      {"consecutive_days", r.consecutive_days},
                      {"pitched_today", r.pitched_today},
                      {"start_available", r.start_available},
                      {"relief_available", r.relief_available},
                      {"start_ready_in", r.start_ready_in},
                      {"relief_ready_in", r.relief_ready_in}};
}

json::value serialize_hitter(const Hitter& h) {
  return json::object{{"id", h.id},
                      {"listed", engine::position_code(h.listed)},
                      {"bats", engine::hand_code(h.bats)},
                      {"ratings", numbers(h.ratings)},
                      {"condition", h.condition}};
}

json::value serialize_pitcher(const Pitcher& p) {
  return json::object{{"id", p.id},
                      {"listed", engine::position_code(p.listed)},
                      {"throws", engine::hand_code(p.throws)},
                      {"ratings", numbers(p.ratings)},
                      {"readiness", serialize_readiness(p.readiness)}};
}

json::value serialize_side(const Side& s) {
  json::array lineup;
  for (const engine::LineupEntry& e : s.lineup) {
    lineup.push_back(json::array{serialize_hitter(e.hitter), engine::position_code(e.position)});
  }
  json::array bullpen;
  for (const Pitcher& p : s.bullpen) bullpen.push_back(serialize_pitcher(p));
  json::array bench;
  for (const Hitter& h : s.bench) bench.push_back(serialize_hitter(h));
  return json::object{{"lineup", std::move(lineup)},
                      {"starter", serialize_pitcher(s.starter)},
                      {"bullpen", std::move(bullpen)},
                      {"bench", std::move(bench)}};
}

engine::Position read_position(const json::value& v) {
  return static_cast<engine::Position>(read_code(v, engine::kPositionCodes, "position"));
}

engine::Hand read_hand(const json::value& v) {
  return static_cast<engine::Hand>(read_code(v, engine::kHandCodes, "hand"));
}

Readiness read_readiness(const json::value& v) {
  const RecordReader r(v, "readiness",
                       {"percent", "pitches_7_days", "consecutive_days", "pitched_today",
                        "start_available", "relief_available", "start_ready_in",
                        "relief_ready_in"});
  Readiness out;
  out.percent = read_unsigned<std::uint8_t>(r.at(0), "percent");
  out.pitches_7_days = read_unsigned<std::uint32_t>(r.at(1), "pitches_7_days");
  out.consecutive_days = read_unsigned<std::uint8_t>(r.at(2), "consecutive_days");
  out.pitched_today = read_bool(r.at(3), "pitched_today");
  out.start_available = read_bool(r.at(4), "start_available");
  out.relief_available = read_bool(r.at(5), "relief_available");
  out.start_ready_in = read_unsigned<std::uint8_t>(r.at(6), "start_ready_in");
  out.relief_ready_in = read_unsigned<std::uint8_t>(r.at(7), "relief_ready_in");
  return out;
}

Hitter read_hitter(const json::value& v) {
  const RecordReader r(v, "hitter", {"id", "listed", "bats", "ratings", "condition"});
  Hitter h;
  h.id = read_i64(r.at(0), "id");
  h.listed = read_position(r.at(1));
  h.bats = read_hand(r.at(2));
  h.ratings = read_numbers<8>(r.at(3), "ratings");
  h.condition = read_unsigned<std::uint8_t>(r.at(4), "condition");
  return h;
}

Pitcher read_pitcher(const json::value& v) {
  const RecordReader r(v, "pitcher", {"id", "listed", "throws", "ratings", "readiness"});
  Pitcher p;
  p.id = read_i64(r.at(0), "id");
  p.listed = read_position(r.at(1));
  p.throws = read_hand(r.at(2));
  p.ratings = read_numbers<5>(r.at(3), "ratings");
  p.readiness = read_readiness(r.at(4));
  return p;
}

Side read_side(const json::value& v) {
  const RecordReader r(v, "side", {"lineup", "starter", "bullpen", "bench"});
  Side s;
  for (const json::value& entry : read_array(r.at(0), "lineup")) {
    const json::array& pair = read_array(entry, "lineup entry");
    if (pair.size() != 2) {
      throw SimJsonError("lineup entry: expected 2 values, found " + std::to_string(pair.size()));
    }
    s.lineup.push_back({read_hitter(pair[0]), read_position(pair[1])});
  }
  s.starter = read_pitcher(r.at(1));
  for (const json::value& p : read_array(r.at(2), "bullpen")) s.bullpen.push_back(read_pitcher(p));
  for (const json::value& h : read_array(r.at(3), "bench")) s.bench.push_back(read_hitter(h));
  return s;
}

}  // namespace hm::app
