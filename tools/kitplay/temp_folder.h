// A fresh folder under the system's temporary folder, removed with all it holds when the object
// goes.
#pragma once
#include <string>

namespace kitplay {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix);  // named PREFIX-XXXXXX
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  bool Made() const { return !path_.empty(); }  // false when no folder could be made
  const std::string& Path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace kitplay
