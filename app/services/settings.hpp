#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <boost/json/fwd.hpp>

namespace hm::app {

// The user's two preferences that belong to no save, kept in settings.json of the data folder.
struct Settings {
  bool fullscreen = false;
  bool reduce_motion = false;
};

// settings.json of the data folder; a missing or damaged file, or no data folder, reads as
// the defaults. Never fails, logs nothing and never repairs the file.
Settings load_settings();

// Reads the record from file text: an object (missing keys false, other keys skipped, a
// known key twice refused) or an array of at most two booleans. Nothing when it is no record.
std::optional<Settings> parse_settings_text(std::string_view text);

// Reads the record from an argument value by the same rules; throws ArgTypeError.
Settings settings_from_json(const boost::json::value& v);

// The file's pretty form: two-blank indent, LF line ends, no LF after the closing brace.
std::string settings_file_text(const Settings& s);

// The reply form: {"fullscreen":…,"reduce_motion":…}.
boost::json::value settings_to_json(const Settings& s);

// Writes settings.json, creating the data folder when it is missing. Throws the
// FixedMessage error "settings aren't available yet" without a data folder, and the File
// error when the folder or the file cannot be written.
void store_settings(const Settings& s);

}  // namespace hm::app
