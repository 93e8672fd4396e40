#include "app/lib/errors.hpp"

#include <filesystem>

#include <SQLiteCpp/Exception.h>
#include <boost/json/error.hpp>
#include <boost/system/system_error.hpp>

namespace hm::app {

std::optional<AppError> as_app_error(std::exception_ptr e) {
  try {
    std::rethrow_exception(e);
  } catch (const AppError& err) {
    return err;
  } catch (const SQLite::Exception& err) {
    return AppError::database(err.what());
  } catch (const std::filesystem::filesystem_error& err) {
    return AppError::file(err.code().message());
  } catch (const boost::system::system_error& err) {
    if (err.code().category() == boost::json::error_code(boost::json::error::syntax).category())
      return AppError::damaged(err.code().message());
    return std::nullopt;
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace hm::app
