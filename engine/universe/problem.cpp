/*
 * Renders a Problem as text, either as a message with its place in front or as a dump of all three
 * fields.
 */
#include "engine/universe/problem.hpp"

namespace hm::engine {

namespace {

// Backslashes are escaped along with quotes, so the end of the value stays unambiguous: a"b
// becomes "a\"b".
std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

std::string format_problem(const Problem& problem) {
  if (!problem.file) return problem.message;
  if (problem.line) return *problem.file + ", line " + std::to_string(*problem.line) + ": " + problem.message;
  return *problem.file + ": " + problem.message;
}

std::string debug_problem(const Problem& problem) {
  std::string out = "Problem { file: ";
  out += problem.file ? "Some(" + quoted(*problem.file) + ")" : "None";
  out += ", line: ";
  out += problem.line ? "Some(" + std::to_string(*problem.line) + ")" : "None";
  out += ", message: " + quoted(problem.message) + " }";
  return out;
}

}  // namespace hm::engine
