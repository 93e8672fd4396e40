/*
 * Gives each test its own folder on disk, plus whole-file reads and writes that keep bytes
 * unchanged.
 */
#include "tests/support/temp_dir.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace hm::test {

TempDir::TempDir() {
  const char* base = std::getenv("HM_TEST_TMP");
  std::filesystem::path root = base != nullptr ? base : std::filesystem::temp_directory_path();
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The process id separates parallel runs, the counter separates objects within one process, and
  // the random part separates this folder from a leftover under a reused process id.
  path_ = root / ("hm-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                  std::to_string(rd()));
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports a failed removal without throwing, which in a destructor would end
  // the program.
  std::filesystem::remove_all(path_, ec);
}

std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
}

}  // namespace hm::test
