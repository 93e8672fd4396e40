#pragma once
#include <filesystem>
#include <string>

namespace hm::app {

// What commands need of the desktop shell they run in: the application handle. The shells
// implement it; tests use a fake.
class Platform {
 public:
  virtual ~Platform() = default;

  // The data folder, resolved anew on every call; throws the File error "unknown path"
  // when it cannot be resolved.
  virtual std::filesystem::path app_data_dir() const = 0;

  // Shows a folder (or a file's folder) in the file manager; throws a File error.
  virtual void open_path(const std::filesystem::path& path) = 0;

  // Asks the event loop to end with this exit code.
  virtual void request_exit(int code) = 0;

  // Switches the main window to or from full screen.
  virtual void set_main_fullscreen(bool on) = 0;
};

// The application identifier; it names the data folder below the user's data home.
inline constexpr const char* kAppIdentifier = HM_APP_ID;
// Identifiers of earlier builds whose data folder is moved into place on first start.
inline constexpr const char* kEarlierIdentifiers[2] = {"com.hallowmark.college-baseball",
                                                        "com.hallowmark.app"};

// $XDG_DATA_HOME (absolute) or $HOME/.local/share, joined with the identifier; throws the
// File error "unknown path" when neither is set.
std::filesystem::path resolve_app_data_dir();

}  // namespace hm::app
