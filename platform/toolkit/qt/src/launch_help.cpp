// The window program's own description of its command line. The manual
// page is made from this text, so it says everything a reader needs.
#include "toolkit_qt/launch_args.h"
#include "vantry_build/version.h"

namespace toolkit_qt {

// The program name appears in the usage line and again in the paragraph about an instance that
// already runs. Everything else is fixed text, so the option lines have to be kept in step with
// parse_launch_args by hand.
std::string launch_help_text(std::string_view program) {
  // This is copied into a std::string because operator+ cannot join a string_view and a string
  // literal, and both joins below need it.
  const std::string name(program);
  return "Usage: " + name +
         " [OPTION]...\n"
         "Show printers, documents and scanners in one window: print, scan and\n"
         "recognise text.\n"
         "\n"
         "  --screenshot FILE    render the window offscreen, write it to FILE as a PNG\n"
         "                       once the first refresh is done, and exit\n"
         "  --preview NAME       open a preview state filled with sample data\n"
         "  --list-previews      print the preview state names, one a line, and exit\n"
         "  -h, --help           print this help and exit\n"
         "  --version            print the version and exit\n"
         "\n"
         "When " +
         name +
         " already runs on this desktop, a new start raises its window and\n"
         "exits. Runs with --screenshot or --preview always open a window of their own.\n"
         "Automation clients such as vantryctl reach the window on the session bus\n"
         "as org.vantry.Vantry. Other options are left to Qt (for example -platform\n"
         "offscreen).\n"
         "\n"
         "Exit status: 0 on success, 1 when the window could not run or the picture\n"
         "could not be written, 2 for a usage error.\n";
}

// Gives a single line: the program name, a space, the build's version string and a newline.
std::string launch_version_text(std::string_view program) {
  return std::string(program) + " " + vantry_build::kVersion + "\n";
}

}  // namespace toolkit_qt
