// The first thing a universe reader or checker found wrong: an ordinary return value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace hm::engine {

struct Problem {
  std::optional<std::string> file;   // "programs.csv" or "conferences.csv"
  std::optional<std::uint64_t> line;  // 1-based line where the faulty record starts
  std::string message;

  bool operator==(const Problem&) const = default;
};

// "{file}, line {line}: {message}", "{file}: {message}", or the message alone (a line
// without a file is not shown).
std::string format_problem(const Problem& problem);

// Names the three fields and their values; only for internal failure texts.
std::string debug_problem(const Problem& problem);

// A result or the problem that stopped it.
template <class T>
using OrProblem = std::variant<T, Problem>;

}  // namespace hm::engine
