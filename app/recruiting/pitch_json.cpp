/*
 * Turns a pitch into the JSON object that the pitch commands answer with, built from its ids and
 * the state of its card game.
 */
#include "app/recruiting/pitch_json.hpp"

#include <boost/json.hpp>

namespace hm::app {

namespace json = boost::json;

namespace {

json::object range_json(const engine::CardRange& r) { return {{"min", r.min}, {"max", r.max}}; }

// A card shows ranges for cost and effect; the exact numbers appear only in plays, beside the
// ranges of the card played.
json::object card_json(const engine::PitchCard& c) {
  json::object out;
  out["cost"] = range_json(c.cost);
  out["effect"] = range_json(c.effect);
  return out;
}

}  // namespace

json::object serialize_pitch(const Pitch& pitch) {
  const engine::PitchState& s = pitch.state;
  json::object out;
  out["recruit_id"] = pitch.recruit_id;
  out["coach_id"] = pitch.coach_id;
  out["budget"] = s.budget;
  out["remaining"] = s.remaining;
  out["gained"] = s.gained;
  out["status"] = engine::pitch_status_text(s.status);
  // Once the pitch has ended there is nothing left to choose, so hand is null rather than a list.
  if (pitch.open()) {
    json::array hand;
    for (const engine::PitchCard& c : s.hand) hand.push_back(card_json(c));
    out["hand"] = std::move(hand);
  } else {
    out["hand"] = nullptr;
  }
  json::array plays;
  for (const engine::PitchPlay& p : s.plays) {
    json::object play;
    play["card"] = card_json(p.card);
    play["cost"] = p.cost;
    play["effect"] = p.effect;
    plays.push_back(std::move(play));
  }
  out["plays"] = std::move(plays);
  // A result of 0 is sent as the number 0; null stands only for no result.
  const auto result = s.result();
  out["result"] = result ? json::value(*result) : json::value(nullptr);
  return out;
}

}  // namespace hm::app
