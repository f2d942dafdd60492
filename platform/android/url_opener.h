#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What the URL stand-in was asked during one launch.
struct UrlRecord {
  std::vector<std::string> opened;
};

// Stand-in for the phone opening a URL (a store page in the browser or the store app): records
// it in the launch's record and traces it as a `url` record.
class UrlOpener {
 public:
  static void OpenURL(std::string_view url);
  static UrlRecord& record();
};

}  // namespace platform
