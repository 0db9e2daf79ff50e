#include "catalogue/cube_directory.h"

#include <exception>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "catalogue/cube_file_name.h"

namespace nodara {
namespace fs = std::filesystem;
namespace {

/// The extension as the scan reads it: from the last '.' to the end; a
/// name that begins with '.' and holds no other '.' has none.
std::string_view extensionOf(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

/// A link whose target is missing or that loops leads to no file; such an
/// entry is passed over like any other entry that is not a regular file.
bool isBrokenLink(const std::error_code& error) {
  return error == std::errc::no_such_file_or_directory ||
         error == std::errc::not_a_directory ||
         error == std::errc::too_many_symbolic_link_levels;
}

std::string describe(const char* operation, const fs::path& path,
                     const std::error_code& error) {
  return fs::filesystem_error(operation, path, error).what();
}

/// The listing itself; returns the description of the error that stopped
/// it, or an empty text.
std::string appendCubeFiles(const std::string& directory,
                            std::vector<CubeFileInfo>& found) {
  std::error_code error;
  fs::directory_iterator it(directory, error);
  if (error) {
    return describe("directory iterator cannot open directory", directory,
                    error);
  }
  for (; it != fs::directory_iterator(); it.increment(error)) {
    if (error) {
      return describe("directory iterator cannot advance", directory, error);
    }
    const fs::file_status status = it->status(error);
    if (error && !isBrokenLink(error)) {
      return describe("cannot get file status", it->path(), error);
    }
    error.clear();
    const std::string name = it->path().filename().string();
    if (fs::is_regular_file(status) && extensionOf(name) == ".cub") {
      found.push_back(parseCubeFileName(name));
    }
  }
  if (error) {
    return describe("directory iterator cannot advance", directory, error);
  }
  return "";
}

}  // namespace

bool listCubeFiles(const std::string& directory,
                   std::vector<CubeFileInfo>& files, std::string& failure) {
  try {
    failure = appendCubeFiles(directory, files);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  return failure.empty();
}

}  // namespace nodara
