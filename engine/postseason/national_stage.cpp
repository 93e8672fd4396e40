/*
 * Looks up the ordered stages for a field size. The spans view constant arrays that live as long
 * as the program, so the caller need not copy them.
 */
#include "engine/postseason/national_stage.hpp"

#include <array>

namespace hm::engine {
namespace {

constexpr std::array<NationalStage, 3> kField64 = {NationalStage::regional, NationalStage::super,
                                                   NationalStage::cws};
constexpr std::array<NationalStage, 2> kField32 = {NationalStage::regional, NationalStage::cws};
constexpr std::array<NationalStage, 2> kField16 = {NationalStage::super, NationalStage::cws};
constexpr std::array<NationalStage, 1> kCwsOnly = {NationalStage::cws};

}  // namespace

std::span<const NationalStage> national_stages(std::uint64_t field) {
  switch (field) {
    case 64:
      return kField64;
    case 32:
      return kField32;
    case 16:
      return kField16;
    // The result is not empty even for an unlisted size such as 40, so its first stage can be
    // read.
    default:
      return kCwsOnly;
  }
}

}  // namespace hm::engine
