// vantryctl: drives a running Vantry window over the session bus. Every
// command is one call to the window's automation bridge; a refusal prints
// the window's short text and exits with 1, a usage mistake exits with 2.
#include <QByteArray>
#include <QCoreApplication>
#include <QFileInfo>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge_call.h"
#include "path_argument.h"
#include "resource_listing.h"
#include "toolkit_qt/automation_names.h"
#include "vantry_build/version.h"
#include "vantryctl_wait.h"

namespace {

namespace names = toolkit_qt::automation_names;
using vantryctl::call;
using vantryctl::kRefused;
using vantryctl::kUsage;
using vantryctl::refused;

// This text goes to stderr after a usage error, and to stdout for help, --help and -h.
constexpr const char* kUsageText =
    "Usage: vantryctl [--app-id ID] [--json] COMMAND [ARGUMENT]...\n"
    "Drive a running Vantry window over the session bus. When none runs, a bus\n"
    "that knows the installed Vantry starts it.\n"
    "\n"
    "Commands:\n"
    "  resources                              list resources and their actions\n"
    "  invoke RESOURCE-ID ACTION-NAME         invoke an action as listed\n"
    "  operation KIND OPERATION-TYPE PAYLOAD  invoke a raw resource operation\n"
    "  press CONTROL-ID [--occurrence N]      press a button\n"
    "  select CONTROL-ID INDEX                pick a segment of a segmented choice\n"
    "  set CONTROL-ID VALUE                   set a number input (a number), a switch\n"
    "                                         (on or off) or a dropdown (an option's value)\n"
    "  pick [--open|--save] FILE|--cancel|--fail\n"
    "                                         answer the open file picker, or the next one\n"
    "                                         (of that kind) within 30 s on this page; saving\n"
    "                                         over a file still asks the user\n"
    "  show                                   print the current page\n"
    "  wait TEXT [--timeout S]                wait until the page shows TEXT (default 30 s)\n"
    "  screenshot FILE                        write the window to FILE as a PNG\n"
    "\n"
    "Options:\n"
    "  --app-id ID   the window's application id; else $VANTRY_APP_ID, else\n"
    "                org.vantry.Vantry\n"
    "  --json        print listings as JSON: resources as the window sends them;\n"
    "                show, invoke, operation and press as the page's summary\n"
    "                {\"page\", \"notice\", \"working\"} (show adds \"text\")\n"
    "  -h, --help    print this help and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when the window refused or could not be reached,\n"
    "or wait ran out of time, 2 for a usage error.\n";

// The parsed line holds the application id after the environment and option overrides, whether
// --json was given, and every other word in order, with the command first.
struct CommandLine {
  QString application_id;
  bool json = false;
  std::vector<std::string> words;
};

// A null problem prints only the usage text, as run does when no command is given. Every usage
// error exits with 2.
int usage(const char* problem) {
  if (problem) std::fprintf(stderr, "vantryctl: usage error: %s\n", problem);
  std::fputs(kUsageText, stderr);
  return kUsage;
}

std::optional<int> whole_number(const std::string& text) {
  int value = 0;
  // The end pointer must reach the end of the string, so "12x", an empty word and a value out of
  // range for int are all rejected instead of being cut short.
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Takes `--app-id ID` (or `--app-id=ID`) and `--json` from anywhere on the
// line.
std::optional<CommandLine> read_command_line(int argc, char** argv) {
  CommandLine line;
  // An unset or empty VANTRY_APP_ID falls back to the default id, and an --app-id anywhere on the
  // line overrides either.
  const char* from_environment = std::getenv("VANTRY_APP_ID");
  line.application_id = QString::fromLocal8Bit(
      from_environment && *from_environment ? from_environment : names::kDefaultApplicationId);
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    if (word == "--app-id") {
      // A trailing --app-id with nothing after it makes the whole parse fail, which main reports
      // as a usage error.
      if (index + 1 >= argc) return std::nullopt;
      line.application_id = QString::fromLocal8Bit(argv[++index]);
    } else if (word.starts_with("--app-id=")) {
      // substr(9) drops the nine characters of "--app-id=", so "--app-id=" alone leaves an empty
      // id.
      line.application_id = QString::fromStdString(word.substr(9));
    } else if (word == "--json") {
      line.json = true;
    } else {
      // Every other word is kept, including options such as --timeout, --open or --occurrence, for
      // the command to read by position.
      line.words.push_back(word);
    }
  }
  return line;
}

int print_answer(const std::optional<QString>& answer) {
  if (!answer) return kRefused;
  // The answer is printed exactly as the window sent it, with no newline added.
  if (!answer->isEmpty()) std::fputs(answer->toUtf8().constData(), stdout);
  return 0;
}

// Requests that change something answer with the page's summary; it is
// printed only when asked for, so plain scripts see no output.
int print_summary(const CommandLine& line, const std::optional<QString>& answer) {
  if (!answer) return kRefused;
  // The summary gets a newline so that each JSON answer ends its own line.
  if (line.json) std::printf("%s\n", answer->toUtf8().constData());
  return 0;
}

int resources(const CommandLine& line) {
  // The command word itself is words[0], so a count of 1 means that no arguments followed it.
  if (line.words.size() != 1) return usage("resources takes only --json");
  const auto answer = call(line.application_id, "Resources", {});
  if (!answer) return kRefused;
  if (line.json) {
    std::printf("%s\n", answer->toUtf8().constData());
    return 0;
  }
  // With exceptions turned off, bad JSON gives a discarded value instead of throwing.
  const auto tree = nlohmann::json::parse(answer->toStdString(), nullptr, false);
  if (tree.is_discarded())
    return refused(QStringLiteral("the window sent a resource list that is not JSON"));
  std::fputs(vantryctl::readable(tree).c_str(), stdout);
  return 0;
}

int invoke(const CommandLine& line) {
  if (line.words.size() != 3) return usage("invoke needs RESOURCE-ID ACTION-NAME");
  const auto answer = call(line.application_id, "Resources", {});
  if (!answer) return kRefused;
  // Bad JSON is not reported separately here. A discarded tree is not an array, so find_action
  // finds nothing and the "no action" refusal is printed.
  const auto tree = nlohmann::json::parse(answer->toStdString(), nullptr, false);
  const auto action = vantryctl::find_action(tree, line.words[1], line.words[2]);
  if (!action) {
    return refused(
        QStringLiteral("no action \"%1\" on resource \"%2\"")
            .arg(QString::fromStdString(line.words[2]), QString::fromStdString(line.words[1])));
  }
  // The kind, operation type and input are forwarded as the listing holds them. This is the same
  // call that the operation command makes with values typed on the command line.
  return print_summary(line,
                       call(line.application_id, "InvokeResourceOperation",
                            {action->execution_kind, QString::fromStdString(action->operation_type),
                             QString::fromStdString(action->input)}));
}

int operation(const CommandLine& line) {
  if (line.words.size() != 4) return usage("operation needs KIND OPERATION-TYPE PAYLOAD-JSON");
  // For example, "operation 2 rename {}" sends kind 2, while "2.0" or " 2" is a usage error.
  const auto kind = whole_number(line.words[1]);
  if (!kind) return usage("KIND must be a whole number");
  return print_summary(line, call(line.application_id, "InvokeResourceOperation",
                                  {*kind, QString::fromStdString(line.words[2]),
                                   QString::fromStdString(line.words[3])}));
}

int press(const CommandLine& line) {
  // The occurrence defaults to 0. With --occurrence N, a word that is not a number leaves the
  // optional empty, and the check below reports that together with negative values.
  std::optional<int> occurrence = 0;
  if (line.words.size() == 4 && line.words[2] == "--occurrence")
    occurrence = whole_number(line.words[3]);
  else if (line.words.size() != 2)
    return usage("press needs CONTROL-ID [--occurrence N]");
  if (!occurrence || *occurrence < 0)
    return usage("the occurrence must be a whole number, 0 or more");
  return print_summary(line, call(line.application_id, "Press",
                                  {QString::fromStdString(line.words[1]), *occurrence}));
}

int select(const CommandLine& line) {
  if (line.words.size() != 3) return usage("select needs CONTROL-ID INDEX");
  const auto index = whole_number(line.words[2]);
  if (!index || *index < 0) return usage("INDEX must be a whole number, 0 or more");
  // select and set print whatever text the window answers, unlike press, invoke and operation,
  // whose summaries are printed only with --json.
  return print_answer(
      call(line.application_id, "Select", {QString::fromStdString(line.words[1]), *index}));
}

int set(const CommandLine& line) {
  if (line.words.size() != 3) return usage("set needs CONTROL-ID VALUE");
  return print_answer(
      call(line.application_id, "Set",
           {QString::fromStdString(line.words[1]), QString::fromStdString(line.words[2])}));
}

// The window resolves nothing against its own working directory, so a
// relative name is made absolute here, where the user meant it.
QString absolute(const std::string& name) {
  // QFileInfo resolves the name against vantryctl's own current directory, and the name travels as
  // decoded text, unlike pick, which sends bytes.
  return QFileInfo(QString::fromLocal8Bit(name.c_str())).absoluteFilePath();
}

int screenshot(const CommandLine& line) {
  // An empty FILE is rejected here rather than being resolved to the working directory itself.
  if (line.words.size() != 2 || line.words[1].empty()) return usage("screenshot needs FILE");
  return print_answer(call(line.application_id, "Screenshot", {absolute(line.words[1])}));
}

int pick(const CommandLine& line) {
  constexpr const char* kNeeds = "pick needs [--open|--save] and FILE, --cancel or --fail";
  // The command word is dropped. An optional --open or --save must come first and becomes the
  // picker kind "open" or "save"; without one the kind is "any".
  std::vector<std::string> words(line.words.begin() + 1, line.words.end());
  QString picker = QStringLiteral("any");
  if (!words.empty() && (words.front() == "--open" || words.front() == "--save")) {
    picker = QString::fromStdString(words.front().substr(2));
    words.erase(words.begin());
  }
  // Exactly one word must remain: the file, --cancel or --fail. For example, "pick --save out.pdf"
  // gives picker "save", kind "path" and the absolute bytes of out.pdf.
  if (words.size() != 1 || words.front().empty()) return usage(kNeeds);
  const std::string& answer = words.front();
  QString kind = QStringLiteral("path");
  // The path stays empty for --cancel and --fail, where the kind alone carries the answer.
  QByteArray path;
  if (answer == "--cancel") {
    kind = QStringLiteral("cancel");
  } else if (answer == "--fail") {
    kind = QStringLiteral("fail");
  } else if (answer.starts_with("--")) {
    return usage(kNeeds);
  } else {
    std::error_code error;
    const auto here = std::filesystem::current_path(error);
    // Without a working directory only an absolute name can still be resolved, and absolute_path
    // then ignores the empty directory it is given.
    if (error && !answer.starts_with('/'))
      return refused(QStringLiteral("cannot tell the working directory"));
    path = QByteArray::fromStdString(vantryctl::absolute_path(answer, here.native()));
  }
  // The name goes as bytes, exactly as it came on the command line.
  return print_answer(call(line.application_id, "AnswerPickerBytes", {picker, kind, path}));
}

int show(const CommandLine& line) {
  if (line.words.size() != 1) return usage("show takes only --json");
  const auto text = call(line.application_id, "Show", {});
  // Without --json the page text is printed as it is. With --json, a second call fetches the
  // summary and the text is added to it under "text".
  if (!line.json) return print_answer(text);
  if (!text) return kRefused;
  const auto summary = call(line.application_id, "Summary", {});
  if (!summary) return kRefused;
  // ordered_json keeps the window's key order when the summary is printed again. A parse failure,
  // or any value that is not an object, is refused.
  auto out = nlohmann::ordered_json::parse(summary->toStdString(), nullptr, false);
  if (!out.is_object())
    return refused(QStringLiteral("the window sent a summary that is not JSON"));
  out["text"] = text->toStdString();
  // An indent of -1 prints the JSON compactly on one line, and replace turns invalid UTF-8 from
  // the page text into U+FFFD instead of throwing.
  std::printf("%s\n", out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
  return 0;
}

// Seconds as a whole or decimal number, 0 or more, up to a day.
std::optional<std::chrono::milliseconds> seconds(const std::string& text) {
  double value = 0;
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (problem != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  // The negated range test also rejects NaN, which fails every comparison, as well as infinity.
  // The cast then truncates, so "1.5" becomes 1500 ms and "0.0004" becomes 0.
  if (!(value >= 0 && value <= 86400)) return std::nullopt;
  return std::chrono::milliseconds(static_cast<std::int64_t>(value * 1000));
}

int wait(const CommandLine& line) {
  std::optional<std::chrono::milliseconds> timeout = std::chrono::seconds(30);
  // The timeout is taken only in the fourth position, as in "wait Ready --timeout 5"; any other
  // shape of the line is a usage error.
  if (line.words.size() == 4 && line.words[2] == "--timeout")
    timeout = seconds(line.words[3]);
  else if (line.words.size() != 2)
    return usage("wait needs TEXT [--timeout S]");
  if (line.words[1].empty()) return usage("wait needs a TEXT that is not empty");
  // This check comes after the TEXT check, so an empty TEXT is reported first even when the
  // timeout is also bad.
  if (!timeout) return usage("the timeout must be a number of seconds from 0 to 86400");
  return vantryctl::wait_for_text(line.application_id, QString::fromStdString(line.words[1]),
                                  *timeout);
}

// Only words[0] is matched as the command. Options were already removed, so "--json show" and
// "show --json" behave the same.
int run(const CommandLine& line) {
  if (line.words.empty()) return usage(nullptr);
  const std::string& command = line.words[0];
  if (command == "resources") return resources(line);
  if (command == "invoke") return invoke(line);
  if (command == "operation") return operation(line);
  if (command == "press") return press(line);
  if (command == "select") return select(line);
  if (command == "set") return set(line);
  if (command == "pick") return pick(line);
  if (command == "screenshot") return screenshot(line);
  if (command == "show") return show(line);
  if (command == "wait") return wait(line);
  // The help command prints to stdout and succeeds, like --help, whereas an unknown command prints
  // the same text to stderr and exits with 2.
  if (command == "help") {
    std::fputs(kUsageText, stdout);
    return 0;
  }
  return usage(("unknown command \"" + command + "\"").c_str());
}

// Answers --help and --version wherever they stand; returns whether it did.
bool answered_help_or_version(int argc, char** argv) {
  // This runs before any other parsing, so --help or --version anywhere on the line wins even over
  // a malformed line, and whichever of the two comes first decides.
  for (int index = 1; index < argc; ++index) {
    const std::string_view word = argv[index];
    if (word == "--help" || word == "-h") {
      std::fputs(kUsageText, stdout);
      return true;
    }
    if (word == "--version") {
      std::printf("vantryctl %s\n", vantry_build::kVersion);
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (answered_help_or_version(argc, argv)) return 0;
  // Arguments are read before Qt sees them, so Qt's own options never apply.
  const auto line = read_command_line(argc, argv);
  // A count of 1 hides every argument after the program name from Qt. qt_argc has to outlive the
  // application, because QCoreApplication keeps a reference to its argc.
  int qt_argc = 1;
  QCoreApplication application(qt_argc, argv);
  // The only way read_command_line can fail is a missing --app-id value, which is why the message
  // here is fixed.
  const int code = line ? run(*line) : usage("--app-id needs a value");
  // The bus connection's own thread may still be busy with the reply at
  // teardown and complains on stderr; nothing is left to clean up, so leave
  // at once.
  std::fflush(nullptr);
  // std::_Exit ends the process without running destructors or atexit handlers, so the flush just
  // above is what gets buffered output onto stdout and stderr.
  std::_Exit(code);
}
