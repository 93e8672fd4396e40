// JSON readers and writers shared by many commands. Readers throw JsonReadError (without a
// position: they see a parsed value); writers add one member to an object being built.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/object.hpp>
#include <boost/json/string.hpp>
#include <boost/json/value.hpp>

#include "engine/award_kind.hpp"
#include "engine/colors.hpp"
#include "engine/conference_tournaments.hpp"
#include "engine/phase.hpp"
#include "engine/position.hpp"
#include "engine/season_finish.hpp"

namespace hm::app {

// Any JSON number as a double (integers to the nearest double).
double deserialize_f64(const boost::json::value& v);
// null is none, otherwise as deserialize_f64.
std::optional<double> deserialize_option_f64(const boost::json::value& v);

// A position code as a string, or an object whose single member is a code set to null.
engine::Position deserialize_position(const boost::json::value& v);
// A position code, byte for byte; otherwise an unknown-variant error listing the codes.
engine::Position deserialize_position_code(std::string_view text);

// One of the three texts as a string, or an object whose single member is one of them
// set to null.
engine::ConferenceTournaments deserialize_conference_tournaments(const boost::json::value& v);

boost::json::string serialize_position(engine::Position p);
void serialize_position_entry(boost::json::object& out, std::string_view key, engine::Position p);
void serialize_phase_entry(boost::json::object& out, engine::Phase p);
// {"primary": ..., "secondary": ...}, in that order.
boost::json::object serialize_colors(const engine::Colors& c);
void serialize_colors_entry(boost::json::object& out, const engine::Colors& c);
void serialize_finish(boost::json::object& out, std::string_view key, engine::SeasonFinish f);
void serialize_award_kind_entry(boost::json::object& out, engine::AwardKind k);

// "unknown variant `{text}`, expected one of `a`, `b`, ..."
template <std::size_t N>
std::string unknown_variant_text(std::string_view text,
                                 const std::array<std::string_view, N>& names) {
  std::string out = "unknown variant `" + std::string(text) + "`, expected one of ";
  for (std::size_t i = 0; i < N; ++i) {
    if (i > 0) out += ", ";
    out += "`" + std::string(names[i]) + "`";
  }
  return out;
}

// The value, or null when it is absent.
template <class T>
boost::json::value optional_json(const std::optional<T>& v) {
  if (!v) return nullptr;
  return boost::json::value(*v);
}

}  // namespace hm::app
