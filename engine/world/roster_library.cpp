/*
 * Decodes the roster file in one forward pass, checking values as they are read, then sorts the
 * rosters by strength. Fields have no tags or lengths, so the read order is the format: a player's
 * position decides how many ratings follow, and one wrong count would misalign the rest. The
 * result copies its numbers out and keeps no view of the bytes.
 */
#include "engine/world/roster_library.hpp"

#include <algorithm>
#include <string>

#include "engine/data/embedded.hpp"
#include "engine/panic.hpp"
#include "engine/position.hpp"
#include "engine/ratings.hpp"

namespace hm::engine {
namespace {

constexpr std::string_view kMagic = "QLR1";
constexpr std::int32_t kMinRating = 200;
constexpr std::int32_t kMaxRating = 800;
// The size if the whole roster were pitchers: 1 + 34 x (3 + 2 x 5) = 443 bytes.
constexpr std::size_t kSmallestRoster = 1 + kLibraryRosterSize * (3 + 2 * kPitchingRatingCount);

// Little-endian reads over the file's bytes; reading past the end stops.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  std::uint8_t u8() {
    need(1);
    return static_cast<std::uint8_t>(bytes_[pos_++]);
  }
  std::uint16_t u16() {
    // The low byte is read in its own statement because the operands of | have no fixed evaluation
    // order. Bytes 2C 01 give 300.
    const std::uint16_t lo = u8();
    return static_cast<std::uint16_t>(lo | (u8() << 8));
  }
  std::uint32_t u32() {
    const std::uint32_t lo = u16();
    return lo | (static_cast<std::uint32_t>(u16()) << 16);
  }
  std::size_t position() const { return pos_; }

 private:
  void need(std::size_t n) const {
    // pos_ stays within the size, so this subtraction cannot wrap.
    if (bytes_.size() - pos_ < n) {
      HM_PANIC("initial roster length: read past the end at byte " + std::to_string(pos_) +
               " of " + std::to_string(bytes_.size()));
    }
  }

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

LibraryPlayer read_player(Reader& in) {
  LibraryPlayer player;
  player.years = in.u8();
  const std::uint8_t position = in.u8();
  const std::uint8_t potential = in.u8();
  // Checked before the casts, since the position goes on to select the rating count.
  HM_ASSERT(position < kPositionCount, "initial roster position " + std::to_string(position));
  HM_ASSERT(potential < kGradeCount, "initial roster potential " + std::to_string(potential));
  player.position = static_cast<Position>(position);
  player.potential = static_cast<Grade>(potential);
  const bool pitcher = is_pitcher_position(player.position);
  player.ratings.count = static_cast<std::uint8_t>(pitcher ? kPitchingRatingCount : kHittingRatingCount);
  for (std::size_t i = 0; i < player.ratings.count; ++i) {
    const std::int32_t rating = in.u16();
    HM_ASSERT(rating >= kMinRating && rating <= kMaxRating, "initial rating bounds");
    player.ratings.values[i] = rating;
  }
  HM_ASSERT(player.years < 4, "assertion failed: years < 4");
  return player;
}

}  // namespace

RosterLibrary load_roster_library(std::string_view bytes) {
  HM_ASSERT(bytes.substr(0, kMagic.size()) == kMagic, "initial roster magic");
  // The matched magic guarantees four bytes, so this substr cannot throw. Reader positions count
  // from after it, which is why the end check adds its size back.
  Reader in(bytes.substr(kMagic.size()));
  const std::uint32_t count = in.u32();
  RosterLibrary library;
  // Capped by what the file could hold, so a corrupt count cannot ask for a huge allocation; the
  // reads then stop at the end of the data.
  library.reserve(std::min<std::size_t>(count, bytes.size() / kSmallestRoster));
  for (std::uint32_t r = 0; r < count; ++r) {
    LibraryRoster roster;
    roster.strength = in.u8();
    roster.players.reserve(kLibraryRosterSize);
    for (std::size_t p = 0; p < kLibraryRosterSize; ++p) roster.players.push_back(read_player(in));
    library.push_back(std::move(roster));
  }
  const std::size_t end = in.position() + kMagic.size();
  // Leftover bytes are an error too, as they mean the count and the contents disagree.
  HM_ASSERT(end == bytes.size(), "initial roster length: ended at byte " + std::to_string(end) +
                                     " of " + std::to_string(bytes.size()));
  HM_ASSERT(!library.empty(), "initial roster library is empty");
  std::stable_sort(library.begin(), library.end(),
                   [](const LibraryRoster& a, const LibraryRoster& b) { return a.strength < b.strength; });
  return library;
}

const RosterLibrary& roster_library() {
  static const RosterLibrary library = load_roster_library(embedded_data("initial_rosters.qlr"));
  return library;
}

}  // namespace hm::engine
