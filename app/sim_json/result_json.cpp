/*
 * Writes game records as JSON and reads plays back from it. The serializers build on one another,
 * from a move or box line up to the whole game result, and turn enums into codes by indexing the
 * tables in the header. Reading goes the other way for plays: the text becomes tokens, a
 * TokenReader walks them, and read_play fills one Play per list element. The key tables and the
 * switch cases are tied by index, so they have to change together.
 */
#include "app/sim_json/result_json.hpp"

#include <boost/json.hpp>

#include "app/sim_json/token_reader.hpp"
#include "app/sim_json/side_json.hpp"

namespace hm::app {

namespace json = boost::json;
using engine::GameBattingLine;
using engine::GamePitchingLine;
using engine::Play;

namespace {

// Gives the position's code, or JSON null when there is none, so the key that holds it is still
// written.
json::value position_or_null(const std::optional<engine::Position>& p) {
  if (!p) return nullptr;
  return json::string(engine::position_code(*p));
}

// The counts go out as JSON numbers in their stored order; an empty vector gives [].
json::array line_score(const std::vector<std::uint8_t>& runs) {
  json::array a;
  for (std::uint8_t r : runs) a.emplace_back(r);
  return a;
}

}  // namespace

json::value serialize_play(const Play& p) {
  // Built first so it can be moved into the object below; a play without moves gives [].
  json::array moves;
  for (const engine::PlayMove& m : p.moves) {
    moves.push_back(json::object{{"player", m.player}, {"from", m.from}, {"to", m.to}});
  }
  // The keys go in the order of kPlayKeys, the record that read_play asks for.
  return json::object{{"inning", p.inning},
                      {"top", p.top},
                      {"batter", p.batter},
                      {"pitcher", p.pitcher},
                      {"event", kPlayEventCodes[static_cast<std::size_t>(p.event)]},
                      {"outs", p.outs},
                      {"runs", p.runs},
                      {"bases", p.bases},
                      {"pitches", p.pitches},
                      {"zone", position_or_null(p.zone)},
                      {"moves", std::move(moves)}};
}

json::value serialize_plays(const std::vector<Play>& plays) {
  json::array a;
  a.reserve(plays.size());
  for (const Play& p : plays) a.push_back(serialize_play(p));
  return a;
}

// The kind's numeric value is the index into kSubstitutionKindCodes, so that table must keep the
// enum's order.
json::value serialize_substitution(const engine::Substitution& s) {
  return json::object{{"at", s.at},
                      {"inning", s.inning},
                      {"top", s.top},
                      {"team", s.team},
                      {"kind", kSubstitutionKindCodes[static_cast<std::size_t>(s.kind)]},
                      {"player_in", s.player_in},
                      {"player_out", s.player_out},
                      {"position", position_or_null(s.position)}};
}

void serialize_subs_entry(json::object& out, std::string_view key,
                          const std::vector<engine::Substitution>& subs) {
  json::array a;
  a.reserve(subs.size());
  for (const engine::Substitution& sub : subs) a.push_back(serialize_substitution(sub));
  // Adds the key at the end of out, or replaces its value if it is already there.
  out[key] = std::move(a);
}

// Built key by key, because entered is either a code or null. Boost.JSON keeps insertion order, so
// the order of these statements is the order of the keys in the output.
json::value serialize_batting_line(const GameBattingLine& l) {
  json::object o;
  o["player_id"] = l.player;
  o["position"] = engine::position_code(l.position);
  if (l.entered) {
    o["entered"] = kEnteredCodes[static_cast<std::size_t>(*l.entered)];
  } else {
    o["entered"] = nullptr;
  }
  // Widening the counts to one type lets a single loop write them; a row's place here is its place
  // in the JSON.
  const std::pair<const char*, std::uint32_t> counts[] = {
      {"pa", l.pa},     {"ab", l.ab},   {"r", l.r},     {"h", l.h},           {"doubles", l.doubles},
      {"triples", l.triples}, {"hr", l.hr}, {"rbi", l.rbi}, {"bb", l.bb},     {"so", l.so},
      {"hbp", l.hbp},   {"sb", l.sb},   {"cs", l.cs},   {"sf", l.sf},         {"sh", l.sh},
      {"fo", l.fo},     {"po", l.po},   {"a", l.a},     {"e", l.e}};
  for (const auto& [key, value] : counts) o[key] = value;
  o["oaa"] = l.oaa;
  o["rng"] = l.rng;
  o["arm"] = l.arm;
  o["frm"] = l.frm;
  o["fld"] = l.fld;
  return o;
}

// Follows the pattern of serialize_batting_line: identity first, then the counts from a table,
// then the rest, with decision null for a pitcher who has none.
json::value serialize_pitching_line(const GamePitchingLine& l) {
  json::object o;
  o["player_id"] = l.player;
  o["started"] = l.started;
  const std::pair<const char*, std::uint32_t> counts[] = {
      {"outs", l.outs}, {"bf", l.bf}, {"pitches", l.pitches}, {"h", l.h},   {"r", l.r},
      {"er", l.er},     {"bb", l.bb}, {"so", l.so},           {"hbp", l.hbp}, {"hr", l.hr}};
  for (const auto& [key, value] : counts) o[key] = value;
  o["def"] = l.def;
  if (l.decision) {
    o["decision"] = kDecisionCodes[static_cast<std::size_t>(*l.decision)];
  } else {
    o["decision"] = nullptr;
  }
  return o;
}

json::value serialize_game_result(const engine::GameResult& r) {
  // This helper and the next each serve both teams, and keep the lines in the order the result
  // holds them.
  auto batting = [](const std::vector<GameBattingLine>& lines) {
    json::array a;
    for (const GameBattingLine& l : lines) a.push_back(serialize_batting_line(l));
    return a;
  };
  auto pitching = [](const std::vector<GamePitchingLine>& lines) {
    json::array a;
    for (const GamePitchingLine& l : lines) a.push_back(serialize_pitching_line(l));
    return a;
  };
  json::object o;
  o["away_line_score"] = line_score(r.away_line_score);
  o["home_line_score"] = line_score(r.home_line_score);
  o["away_batting"] = batting(r.away_batting);
  o["home_batting"] = batting(r.home_batting);
  o["away_pitching"] = pitching(r.away_pitching);
  o["home_pitching"] = pitching(r.home_pitching);
  o["plays"] = serialize_plays(r.plays);
  // The totals are copied as stored, not added up from the line scores or box lines above.
  o["away_runs"] = r.away_runs;
  o["home_runs"] = r.home_runs;
  o["away_hits"] = r.away_hits;
  o["home_hits"] = r.home_hits;
  o["away_errors"] = r.away_errors;
  o["home_errors"] = r.home_errors;
  return o;
}

namespace {

// An index in this table is the case number in read_play, with the last key, moves, taken by
// default. A key added or moved here needs the same change there.
constexpr std::string_view kPlayKeys[] = {"inning", "top",  "batter", "pitcher", "event", "outs",
                                          "runs",   "bases", "pitches", "zone",   "moves"};
constexpr std::string_view kMoveKeys[] = {"player", "from", "to"};

engine::PlayMove read_move(TokenReader& in) {
  engine::PlayMove m;
  in.read_record("PlayMove", kMoveKeys, [&](std::size_t i) {
    // Taken before the read, which moves on to the next token; the reference still names the value
    // that the error messages describe.
    const JsonToken& at = in.peek();
    switch (i) {
      case 0: m.player = in.read_i64(); break;
      case 1:
        m.from = in.read_u8();
        // With 4 here the message reads: invalid value: integer `4`, expected a base 0 to 3.
        if (m.from > 3) in.fail("invalid value: " + in.unexpected(at) + ", expected a base 0 to 3", at.end);
        break;
      default:
        m.to = in.read_u8();
        // 4 is accepted as the end of a move, though not as its start.
        if (m.to > 4) in.fail("invalid value: " + in.unexpected(at) + ", expected a base 0 to 4", at.end);
        break;
    }
  });
  return m;
}

}  // namespace

Play read_play(TokenReader& in) {
  Play p;
  in.read_record("Play", kPlayKeys, [&](std::size_t i) {
    switch (i) {
      case 0: p.inning = in.read_u8(); break;
      case 1: p.top = in.read_bool(); break;
      case 2: p.batter = in.read_i64(); break;
      case 3: p.pitcher = in.read_i64(); break;
      // read_code returns the index of the matching code and the cast makes it the enum value, the
      // reverse of the lookup in serialize_play.
      case 4: p.event = static_cast<engine::PlayEvent>(in.read_code(kPlayEventCodes)); break;
      case 5: p.outs = in.read_u8(); break;
      case 6: p.runs = in.read_u8(); break;
      case 7: p.bases = in.read_u8(); break;
      case 8: p.pitches = in.read_u8(); break;
      case 9:
        // Cleared first, so that null leaves the zone empty whatever it held.
        p.zone.reset();
        if (in.peek().kind == TokenKind::null) {
          in.next();
        } else {
          p.zone = read_position(in);
        }
        break;
      default:
        p.moves.clear();
        in.read_list([&] {
          const JsonToken& at = in.peek();
          // Checked before the element is read, so a move too many is refused at its first token
          // and push_back never runs on a full list. The numbers in the message are fixed text and
          // have to follow kCapacity.
          if (p.moves.size() == engine::PlayMoves::kCapacity) {
            in.fail("invalid length 5, expected at most 4 moves", at.start + 1);
          }
          p.moves.push_back(read_move(in));
        });
        break;
    }
  });
  return p;
}

std::vector<Play> read_plays_text(std::string_view text) {
  // The whole text is tokenized before the first play is read, so a syntax error at its far end is
  // thrown before any play is built. The tokens have to stay alive as long as the reader that
  // walks them.
  const JsonTokens tokens = tokenize_json_text(text);
  TokenReader in(tokens);
  std::vector<Play> out;
  in.read_list([&] { out.push_back(read_play(in)); });
  return out;
}

}  // namespace hm::app
