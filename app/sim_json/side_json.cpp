/*
 * Converts sides, hitters, pitchers and readiness to JSON and back. The serializers build larger
 * objects from smaller ones, and the readers nest the same way over one shared TokenReader, each
 * using up its own value so that the next starts where it stopped. The key order in the
 * serializers equals the order in the key tables, and a key's index in its table picks the switch
 * case that reads it. serialize_sides and read_sides_text are the outermost pair, for the text of
 * two sides.
 */
#include "app/sim_json/side_json.hpp"

#include <boost/json.hpp>

#include "app/lib/reply_json.hpp"
#include "app/sim_json/token_reader.hpp"

namespace hm::app {

namespace json = boost::json;
using engine::Hitter;
using engine::Pitcher;
using engine::Readiness;
using engine::Side;

namespace {

// Writes a plain array in which only the place tells one value from another; read_ratings fills
// the same places by index.
template <std::size_t N>
json::array numbers(const std::array<double, N>& values) {
  json::array a;
  a.reserve(N);
  for (double d : values) a.emplace_back(d);
  return a;
}

// An index in one of these tables is a case number in the reader of that record, with the last key
// falling to default. Inserting a key shifts the cases of those after it.
constexpr std::string_view kReadinessKeys[] = {
    "percent",         "pitches_7_days",   "consecutive_days", "pitched_today",
    "start_available", "relief_available", "start_ready_in",   "relief_ready_in"};
constexpr std::string_view kHitterKeys[] = {"id", "listed", "bats", "ratings", "condition"};
constexpr std::string_view kPitcherKeys[] = {"id", "listed", "throws", "ratings", "readiness"};
constexpr std::string_view kSideKeys[] = {"lineup", "starter", "bullpen", "bench"};

template <std::size_t N>
void read_ratings(TokenReader& in, std::array<double, N>& out) {
  // Being static in a template, the text is built once for each N rather than on each call.
  static const std::string expected = "an array of length " + std::to_string(N);
  in.read_fixed(N, expected, [&](std::size_t i) { out[i] = in.read_f64(); });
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

void serialize_hand_entry(json::object& out, std::string_view key, engine::Hand hand) {
  out[key] = engine::hand_code(hand);
}

json::value serialize_hitter(const Hitter& h) {
  return json::object{{"id", h.id},
                      {"listed", engine::position_code(h.listed)},
                      {"bats", engine::hand_code(h.bats)},
                      {"ratings", numbers(h.ratings)},
                      {"condition", h.condition}};
}

// The readiness becomes a nested object, where a hitter has the single number condition.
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
    // A lineup slot is a pair, [hitter, position]; this position is separate from the listed one
    // inside the hitter.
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

std::string serialize_sides(const std::array<Side, 2>& sides) {
  // Index 0 is written first, and read_sides_text puts the first element back at index 0.
  return write_reply(json::array{serialize_side(sides[0]), serialize_side(sides[1])});
}

// The code's index in kPositionCodes becomes the enum value, so that table has to follow the
// enum's order. An unknown code throws inside read_code, before the cast.
engine::Position read_position(TokenReader& in) {
  return static_cast<engine::Position>(in.read_code(engine::kPositionCodes));
}

engine::Hand read_hand(TokenReader& in) {
  return static_cast<engine::Hand>(in.read_code(engine::kHandCodes));
}

// The switch fills one field per call and depends on the index alone, not on the order in which
// the keys come.
Readiness read_readiness(TokenReader& in) {
  Readiness r;
  in.read_record("Readiness", kReadinessKeys, [&](std::size_t i) {
    switch (i) {
      case 0: r.percent = in.read_u8(); break;
      case 1: r.pitches_7_days = in.read_u32(); break;
      case 2: r.consecutive_days = in.read_u8(); break;
      case 3: r.pitched_today = in.read_bool(); break;
      case 4: r.start_available = in.read_bool(); break;
      case 5: r.relief_available = in.read_bool(); break;
      case 6: r.start_ready_in = in.read_u8(); break;
      default: r.relief_ready_in = in.read_u8(); break;
    }
  });
  return r;
}

Hitter read_hitter(TokenReader& in) {
  Hitter h;
  in.read_record("Hitter", kHitterKeys, [&](std::size_t i) {
    switch (i) {
      case 0: h.id = in.read_i64(); break;
      case 1: h.listed = read_position(in); break;
      case 2: h.bats = read_hand(in); break;
      // N comes from the field's type, so hitters and pitchers may have different numbers of
      // ratings without a change here.
      case 3: read_ratings(in, h.ratings); break;
      default: h.condition = in.read_u8(); break;
    }
  });
  return h;
}

Pitcher read_pitcher(TokenReader& in) {
  Pitcher p;
  in.read_record("Pitcher", kPitcherKeys, [&](std::size_t i) {
    switch (i) {
      case 0: p.id = in.read_i64(); break;
      case 1: p.listed = read_position(in); break;
      case 2: p.throws = read_hand(in); break;
      case 3: read_ratings(in, p.ratings); break;
      // A nested record: read_readiness uses up the whole readiness value on the same reader
      // before control returns here.
      default: p.readiness = read_readiness(in); break;
    }
  });
  return p;
}

Side read_side(TokenReader& in) {
  Side s;
  in.read_record("Side", kSideKeys, [&](std::size_t i) {
    switch (i) {
      case 0:
        // The lists are cleared before they are filled, so what they end up with comes from this
        // one read.
        s.lineup.clear();
        in.read_list([&] {
          engine::LineupEntry e;
          // Index 0 is the hitter and 1 the position, as serialize_side writes them. The entry is
          // appended only once both are read; a failure throws before that, so no half-filled slot
          // gets into the lineup.
          in.read_fixed(2, "a tuple of size 2", [&](std::size_t k) {
            if (k == 0) {
              e.hitter = read_hitter(in);
            } else {
              e.position = read_position(in);
            }
          });
          s.lineup.push_back(e);
        });
        break;
      case 1: s.starter = read_pitcher(in); break;
      case 2:
        s.bullpen.clear();
        in.read_list([&] { s.bullpen.push_back(read_pitcher(in)); });
        break;
      default:
        s.bench.clear();
        in.read_list([&] { s.bench.push_back(read_hitter(in)); });
        break;
    }
  });
  return s;
}

std::array<Side, 2> read_sides_text(std::string_view text) {
  // The tokens keep a view of the text, which is needed to place errors, so both have to last
  // until the reading is done.
  const JsonTokens tokens = tokenize_json_text(text);
  TokenReader in(tokens);
  std::array<Side, 2> sides;
  in.read_fixed(2, "an array of length 2", [&](std::size_t i) { sides[i] = read_side(in); });
  return sides;
}

}  // namespace hm::app
