/*
 * Turns files sent as JSON into a stored universe. The JSON is first checked and copied into name
 * and text pairs; the import then sorts these into a programs file, an optional conferences file
 * and an optional universe.json, parses them together and hands the result to the folder writer.
 * Nothing is written until each file has been recognised and the whole has parsed, so a failure up
 * to that point leaves the library as it was.
 */
#include "app/universes/import_universe.hpp"

#include <optional>

#include <boost/json.hpp>

#include "app/lib/app_error.hpp"
#include "app/lib/args.hpp"
#include "app/universes/meta_json.hpp"
#include "app/universes/write_universe_folder.hpp"
#include "engine/universe/csv.hpp"
#include "engine/universe/unicode_text.hpp"
#include "engine/universe/universe_files.hpp"

namespace hm::app {

namespace json = boost::json;

namespace {

ImportFile read_import_file(const json::value& v) {
  if (!v.is_object()) throw ArgTypeError(invalid_type(v, "struct ImportFile"));
  std::optional<std::string> name;
  std::optional<std::string> text;
  for (const auto& member : v.get_object()) {
    std::optional<std::string>* target =
        member.key() == "name" ? &name : member.key() == "text" ? &text : nullptr;
    // Other keys are skipped without looking at their values, so extra members do no harm.
    if (target == nullptr) continue;
    if (!member.value().is_string()) throw ArgTypeError(invalid_type(member.value(), "a string"));
    *target = std::string(member.value().get_string());
  }
  // Optionals tell a missing field from an empty one: an empty text gets through here and is
  // judged later by its content. With both fields missing, the error names `name`.
  if (!name) throw ArgTypeError("missing field `name`");
  if (!text) throw ArgTypeError("missing field `text`");
  return ImportFile{std::move(*name), std::move(*text)};
}

std::string no_header(const ImportFile& file) {
  return file.name + ": no header row naming school and conference, or abbrev and name";
}

}  // namespace

std::vector<ImportFile> deserialize_import_files(const json::value& value) {
  if (!value.is_array()) throw ArgTypeError(invalid_type(value, "a sequence"));
  std::vector<ImportFile> files;
  for (const json::value& v : value.get_array()) files.push_back(read_import_file(v));
  return files;
}

UniverseSummary import_universe_files(const std::filesystem::path& library, std::string_view name,
                                      const std::vector<ImportFile>& files) {
  const std::string_view trimmed = engine::trim_unicode(name);
  if (trimmed.empty()) throw AppError::message("name the universe");

  const ImportFile* programs = nullptr;
  const ImportFile* conferences = nullptr;
  std::optional<Meta> meta;
  for (const ImportFile& file : files) {
    // The size is tested before any parsing, so an oversized file costs no more than this
    // comparison.
    if (file.text.size() > kMaxImportFileBytes) throw AppError::message(file.name + " is too large");
    if (engine::ascii_iequal(file.name, engine::kUniverseJsonFile)) {
      if (meta) throw AppError::message("pick at most one universe.json");
      std::variant<Meta, std::string> read = parse_meta(file.text);
      if (auto* error = std::get_if<std::string>(&read)) throw AppError::message("universe.json: " + *error);
      meta = std::move(std::get<Meta>(read));
      continue;
    }
    const std::vector<engine::CsvRecord> records = engine::split_csv_records(file.text);
    if (records.empty()) throw AppError::message(no_header(file));
    const std::vector<std::string>& header = records[0].cells;
    // Points at whichever of the two file pointers this header selects, so the single check below
    // catches a second file of either kind.
    const ImportFile** slot = nullptr;
    // The programs test comes first: a header with school, conference, abbrev and name is taken as
    // programs.
    if (engine::find_csv_column(header, "school") && engine::find_csv_column(header, "conference")) {
      slot = &programs;
    } else if (engine::find_csv_column(header, "abbrev") && engine::find_csv_column(header, "name")) {
      slot = &conferences;
    } else {
      throw AppError::message(no_header(file));
    }
    // The chosen pointers refer into `files`, which must stay unchanged until parsing is done.
    if (*slot != nullptr) throw AppError::message("pick one programs file and at most one conferences file");
    *slot = &file;
  }
  if (programs == nullptr) throw AppError::message("no programs file: it needs school and conference columns");

  std::optional<std::string_view> conferences_text;
  // Left empty when no conferences file was picked, which the parser can tell apart from a file
  // with empty text.
  if (conferences != nullptr) conferences_text = conferences->text;
  engine::OrProblem<engine::Universe> parsed = engine::parse_universe_files(trimmed, programs->text, conferences_text);
  if (auto* problem = std::get_if<engine::Problem>(&parsed)) throw AppError::message(engine::format_problem(*problem));
  engine::Universe universe = std::move(std::get<engine::Universe>(parsed));
  // The typed name stays; universe.json only lends its naming.
  if (meta) universe.naming = std::move(meta->naming);
  return write_universe_folder(library, universe);
}

}  // namespace hm::app
