// Tables behind full Unicode lower-casing (generated into unicode_case_data.cpp).
#pragma once

#include <cstddef>

namespace hm::engine::unicode_data {

struct CaseMapping {
  char32_t from;
  char32_t to;
};

struct ScalarRange {
  char32_t lo;
  char32_t hi;  // inclusive
};

// Sorted by `from`; single-scalar lower-case mappings only (U+0130 is handled in code).
extern const CaseMapping kLowerMappings[];
extern const std::size_t kLowerMappingCount;

// Sorted, disjoint ranges of the Cased and Case_Ignorable properties.
extern const ScalarRange kCasedRanges[];
extern const std::size_t kCasedRangeCount;
extern const ScalarRange kCaseIgnorableRanges[];
extern const std::size_t kCaseIgnorableRangeCount;

}  // namespace hm::engine::unicode_data
