// The CSV dialect of universe files: lenient reading, minimal quoting on writing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hm::engine {

struct CsvRecord {
  std::uint64_t line = 1;          // physical line on which the record starts
  std::vector<std::string> cells;  // raw, untrimmed

  bool operator==(const CsvRecord&) const = default;
};

// Never fails. A leading byte-order mark is skipped, CR outside quotes is dropped
// wherever it stands, blank lines give no record but are counted, a quote left open runs
// to the end of the text.
std::vector<CsvRecord> split_csv_records(std::string_view text);

// Index of the first header cell equal to the name with ASCII case ignored; cells are not
// trimmed.
std::optional<std::size_t> find_csv_column(const std::vector<std::string>& header,
                                           std::string_view name);

// One line ending in LF; a cell holding a comma, a double quote or a line feed is quoted
// with inner quotes doubled, any other cell is written as it is.
std::string csv_join_quoted(const std::vector<std::string>& cells);

}  // namespace hm::engine
