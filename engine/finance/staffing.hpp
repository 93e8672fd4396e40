// How a program the user does not coach changes its assistants once a year.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/finance/persona.hpp"

namespace hm::engine {

// A free coach: mean of his three ratings and his asking salary.
struct MarketEntry {
  std::int64_t id = 0;
  double mean = 0.0;
  std::int64_t asking = 0;

  bool operator==(const MarketEntry&) const = default;
};

// An assistant of the program with his stored salary.
struct AssistantEntry {
  std::int64_t id = 0;
  double mean = 0.0;
  std::int64_t salary = 0;
};

struct StaffingMoves {
  std::vector<std::int64_t> releases;  // in the order to apply
  std::vector<std::int64_t> hires;
};

// `assistants` in id order, `market` in market order. A program in deficit releases its
// dearest assistants beyond three (equal salaries by id) and hires nobody; one with
// a surplus hires the first market coaches that fit a share of it, up to its persona's staff
// target, then may trade its weakest assistant for the first coach at least 8 points better
// whose extra salary fits what is left. No random draws.
StaffingMoves plan_staffing(std::int64_t net, Persona persona, std::span<const AssistantEntry> assistants,
                            std::span<const MarketEntry> market);

// Puts a released coach back after every entry of equal or higher mean.
void return_to_market(std::vector<MarketEntry>& market, const MarketEntry& coach);
// Takes a hired coach out; an id not in the list changes nothing.
void take_from_market(std::vector<MarketEntry>& market, std::int64_t id);

}  // namespace hm::engine
