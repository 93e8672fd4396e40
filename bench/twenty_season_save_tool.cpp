// Writes the 20-season save of twenty_season_save.hpp to the path given, for the browser
// benchmark to open through hallowmark-web.
#include <cstdio>
#include <exception>

#include "bench/twenty_season_save.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <save.sqlite>\n", argv[0]);
    return 2;
  }
  try {
    hm::bench::build_twenty_season_save(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
