#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "toolkit/channel.h"

namespace toolkit::portal {

struct Chosen {
  std::filesystem::path path;
};
struct Cancelled {};
struct PickFailed {
  std::string text;  // the picker's own wording; never shown to the user
};
using PickResult = std::variant<Chosen, Cancelled, PickFailed>;
using PickReceiver = Receiver<PickResult>;

struct FileFilter {
  static FileFilter make(std::string filter_name) {
    FileFilter filter;
    filter.name = std::move(filter_name);
    return filter;
  }
  FileFilter& mimetype(std::string type) {
    mime_types.push_back(std::move(type));
    return *this;
  }
  std::string name;
  std::vector<std::string> mime_types;
};

// Everything a file dialog needs to know.
struct PickRequest {
  enum class Mode { Open, Save };

  static PickRequest open(std::string title, std::string accept_label);
  static PickRequest save(std::string title, std::string accept_label, std::string suggested_name);
  PickRequest& filter(FileFilter file_filter);
  PickRequest& all_files();
  PickRequest& thread_name(std::string name);
  // For a save picker: the extension the chosen name gets when it has
  // none. The picker adds it before it asks whether to replace an existing
  // file, so the name it answers with is the one the user confirmed.
  PickRequest& added_extension(std::string extension);
  // Opens the picker; the receiver later yields exactly one result. A
  // receiver whose sender vanished counts as a failure.
  PickReceiver send() const;

  Mode mode = Mode::Open;
  std::string title;
  std::string accept_label;
  std::string suggested_name;
  std::vector<FileFilter> filters;
  bool include_all_files = false;
  std::string picker_thread_name;
  std::string extension_when_none;
};

// Returns the path with "." and `extension` added when its file name has no
// extension (no "." after the name's first character); an empty extension
// adds nothing.
std::filesystem::path with_added_extension(std::filesystem::path path,
                                           const std::string& extension);

// Shows file dialogs. The backend installs one; tests install a double.
class PickerService {
 public:
  virtual ~PickerService() = default;
  // Must eventually send exactly one result (or drop the sender).
  virtual void pick(PickRequest request, Sender<PickResult> reply) = 0;
};

void set_picker_service(std::shared_ptr<PickerService> service);

}  // namespace toolkit::portal
