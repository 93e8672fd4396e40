/*
 * Splits CSV text into records in one pass, finds header columns by name, and writes rows back
 * with quotes where needed. CsvSplitter carries the open cell, the cells of the open record and
 * the finished records: a comma closes a cell, a line feed outside quotes closes a record, and the
 * end of the text closes whatever is left.
 */
#include "engine/universe/csv.hpp"

#include "engine/universe/unicode_text.hpp"

namespace hm::engine {

namespace {

// Builds records byte by byte; the dialect's special characters are all ASCII, so UTF-8
// sequences pass through untouched.
class CsvSplitter {
 public:
  // Good for one call per object, since the records are moved out and the state is not reset.
  std::vector<CsvRecord> run(std::string_view text) {
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const char c = text[i];
      if (in_quotes_) {
        if (c == '"') {
          if (i + 1 < text.size() && text[i + 1] == '"') {
            cell_ += '"';
            ++i;
          } else {
            in_quotes_ = false;
          }
          continue;
        }
        // A quoted line feed stays in the cell and raises line_ but not record_line_, so the
        // record keeps the line it started on and later records still get their physical lines.
        if (c == '\n') ++line_;
        cell_ += c;
        continue;
      }
      switch (c) {
        case '\n':
          finish_record();
          ++line_;
          record_line_ = line_;
          break;
        case '\r':
          break;
        case ',':
          cells_.push_back(std::move(cell_));
          cell_.clear();
          break;
        case '"':
          // A quote opens quoting only when nothing but white space stands before it in the cell,
          // and that space is dropped. In 5"x the quote is plain text.
          if (trim_unicode(cell_).empty()) {
            cell_.clear();
            in_quotes_ = true;
          } else {
            cell_ += c;
          }
          break;
        default:
          cell_ += c;
      }
    }
    if (!cell_.empty() || !cells_.empty()) finish_record();
    return std::move(records_);
  }

 private:
  void finish_record() {
    cells_.push_back(std::move(cell_));
    cell_.clear();
    // Only a lone blank cell counts as a blank line; a line holding just a comma gives two empty
    // cells and is kept.
    const bool blank = cells_.size() == 1 && trim_unicode(cells_[0]).empty();
    if (!blank) records_.push_back(CsvRecord{record_line_, std::move(cells_)});
    cells_.clear();
  }

  std::vector<CsvRecord> records_;
  std::vector<std::string> cells_;
  std::string cell_;
  bool in_quotes_ = false;
  std::uint64_t line_ = 1;
  std::uint64_t record_line_ = 1;
};

}  // namespace

std::vector<CsvRecord> split_csv_records(std::string_view text) { return CsvSplitter().run(text); }

std::optional<std::size_t> find_csv_column(const std::vector<std::string>& header,
                                           std::string_view name) {
  for (std::size_t i = 0; i < header.size(); ++i) {
    if (ascii_iequal(header[i], name)) return i;
  }
  return std::nullopt;
}

std::string csv_join_quoted(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += ',';
    const std::string& cell = cells[i];
    if (cell.find_first_of(",\"\n") == std::string::npos) {
      out += cell;
      continue;
    }
    // The cell say "hi" is written as "say ""hi""", which CsvSplitter folds back to the same text.
    out += '"';
    for (char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  out += '\n';
  return out;
}

}  // namespace hm::engine
