/*
 * Tests how the app exposes itself to automation. The resource tree is a dashboard resource with
 * printer, document and scanner children, and each child offers the actions that fit its state.
 * handle_resource_operation takes a JSON string payload made of an operation name, a NUL and a
 * percent-escaped argument, and turns it into a handled outcome, a short failure message or
 * not-handled. The RootTest tests drive a full root and its runner, while the AutomationTree tests
 * build the tree straight from a snapshot.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "automation/resources.h"
#include "root_fixture.h"

namespace vantry {
namespace {

using printing::JobState;
using testing::RootTest;
using toolkit::OperationOutcome;

std::string json_payload(std::string_view name, std::string_view argument) {
  std::string text(name);
  text.push_back('\0');
  text.append(argument);
  std::string escaped = "\"";
  for (char c : text) escaped += c == '\0' ? std::string("\\u0000") : std::string(1, c);
  return escaped + "\"";
}

// Each case gives an execution kind, an operation type and a payload, with the expected outcome
// kind and message prefix. Whitespace around the JSON string is accepted, but the kind is still
// checked. A number or trailing text is invalid, and another operation type or kind 0 goes
// unhandled rather than failing.
TEST_F(RootTest, ResourceOperationsBecomeMessagesOrShortErrors) {
  struct Case {
    int kind;
    std::string type;
    std::string payload;
    OperationOutcome::Kind outcome;
    std::string message;  // the failure text, or a fragment of it
  };
  const Case cases[] = {
      {1, "vantry.operation", "\"pause\"", OperationOutcome::Kind::Failed,
       "Vantry resource is no longer available"},
      {2, "vantry.operation", json_payload("dashboard", "x"), OperationOutcome::Kind::Handled, ""},
      {2, "vantry.operation", " \"refresh\" ", OperationOutcome::Kind::Failed,
       "Vantry operation has the wrong execution kind"},
      {1, "vantry.operation", "\"print-all\"", OperationOutcome::Kind::Failed,
       "unknown Vantry operation"},
      {2, "vantry.operation", "\"\"", OperationOutcome::Kind::Failed, "unknown Vantry operation"},
      {1, "vantry.operation", "7", OperationOutcome::Kind::Failed, "invalid Vantry operation: "},
      {1, "vantry.operation", "\"refresh\" x", OperationOutcome::Kind::Failed,
       "invalid Vantry operation: "},
      {1, "orva.ui.control.invoke", "\"refresh\"", OperationOutcome::Kind::NotHandled, ""},
      {0, "vantry.operation", "\"refresh\"", OperationOutcome::Kind::NotHandled, ""},
      {1, "vantry.operation", json_payload("pause", "Office"), OperationOutcome::Kind::Handled, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    make_refreshed_root();
    const auto outcome = root->handle_resource_operation(c.kind, c.type, c.payload);
    EXPECT_EQ(outcome.kind, c.outcome);
    if (c.outcome == OperationOutcome::Kind::Failed) {
      // rfind at position 0 matches only when the message starts with the expected text, so the
      // table holds prefixes.
      EXPECT_EQ(outcome.message.rfind(c.message, 0), 0u) << outcome.message;
      // An expected prefix that ends in a space, such as "invalid Vantry operation: ", must be
      // followed by some detail.
      if (c.message.back() == ' ') {
        EXPECT_GT(outcome.message.size(), c.message.size());
      }
    }
  }
}

// The queue operation takes effect inside the call, since the dashboard is gone before any step.
// The pause becomes a background job named orva-toggle-printer, and nothing is posted to the
// receiver to be handled later.
TEST_F(RootTest, AutomationReachesTheHandlerAtOnce) {
  make_refreshed_root();
  EXPECT_EQ(root->handle_resource_operation(2, "vantry.operation", "\"queue\"").kind,
            OperationOutcome::Kind::Handled);
  EXPECT_FALSE(shows("Your printers"));
  EXPECT_EQ(
      root->handle_resource_operation(1, "vantry.operation", json_payload("pause", "Office")).kind,
      OperationOutcome::Kind::Handled);
  EXPECT_EQ(runner->names(), std::vector<std::string>{"orva-toggle-printer"});
  EXPECT_FALSE(root->receiver.try_recv().has_value());
}

// Without a refresh the tree holds only the dashboard resource and its eight actions. The
// find-printers input is a bare JSON string with no NUL or argument, and vantry.operation is the
// only operation type offered.
TEST_F(RootTest, BeforeTheFirstRefreshTheTreeHasEightActionsAndNoChildren) {
  make_root();
  const auto tree = root->resources();
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].id, "vantry");
  EXPECT_EQ(tree[0].kind, "vantry.dashboard");
  EXPECT_EQ(tree[0].actions.size(), 8u);
  EXPECT_TRUE(tree[0].children.empty());
  EXPECT_EQ(tree[0].actions[5].name, "find-printers");
  EXPECT_EQ(tree[0].actions[5].input, "\"discover\"");
  EXPECT_EQ(root->operation_types(), std::vector<std::string>{"vantry.operation"});
}

// Two printers, a completed and a stopped document and one scanner make five children, asserted in
// that order: printers, documents, scanner. The default printer lacks set-default, while the other
// one, not default and not accepting, offers it along with Resume. A completed document can only
// open its queue; a stopped one adds cancel and retry.
TEST(AutomationTree, ChildActionsFollowPrinterAndDocumentState) {
  auto preferred = testing::printer("Büro");
  preferred.is_default = true;
  auto paused = testing::printer("Office");
  paused.accepting = false;
  ServiceSnapshot snapshot = testing::empty_snapshot();
  snapshot.printers = std::vector{preferred, paused};
  snapshot.documents = std::vector{testing::job("Office-1", JobState::completed),
                                   testing::job("Office-2", JobState::stopped)};
  snapshot.scanners = std::vector<printing::ScannerDevice>{{"scanner0", "Flatbed"}};
  const auto children = automation::resource_tree(snapshot)[0].children;
  ASSERT_EQ(children.size(), 5u);

  auto names = [](const toolkit::Resource& resource) {
    std::vector<std::string> list;
    for (const auto& action : resource.actions) list.push_back(action.name + ":" + action.title);
    return list;
  };
  EXPECT_EQ(children[0].id, "vantry.printer.42c3bc726f");
  EXPECT_EQ(names(children[0]),
            (std::vector<std::string>{"open:Open printer", "toggle-enabled:Pause printer",
                                      "test-page:Print a test page"}));
  // set-default sends the operation name default with the queue name as its argument.
  EXPECT_EQ(children[1].actions[1].input, json_payload("default", "Office"));
  EXPECT_EQ(
      names(children[1]),
      (std::vector<std::string>{"open:Open printer", "set-default:Set as default printer",
                                "toggle-enabled:Resume printer", "test-page:Print a test page"}));
  EXPECT_EQ(names(children[2]), (std::vector<std::string>{"open-queue:Open queue"}));
  EXPECT_EQ(names(children[3]),
            (std::vector<std::string>{"open-queue:Open queue", "cancel:Cancel document",
                                      "retry:Print again"}));
  // The title uses the number after the dash in the job id Office-2.
  EXPECT_EQ(children[3].title, "Document 2");
  EXPECT_EQ(children[4].id, "vantry.scanner.7363616e6e657230");
  EXPECT_EQ(children[4].actions[0].execution_kind, 2);
}

// A stopped queue that still accepts jobs is offered resume, so the toggle follows the queue state
// and not only the accepting flag.
TEST(AutomationTree, PausedPrinterThatStillAcceptsOffersResume) {
  auto paused = testing::printer("Office", printing::QueueState::stopped);
  paused.accepting = true;
  ServiceSnapshot snapshot = testing::empty_snapshot();
  snapshot.printers = std::vector{paused};
  const auto printer = automation::resource_tree(snapshot)[0].children.at(0);
  const auto toggle =
      *std::find_if(printer.actions.begin(), printer.actions.end(),
                    [](const auto& action) { return action.name == "toggle-enabled"; });
  EXPECT_EQ(toggle.title, "Resume printer");
  EXPECT_EQ(toggle.input, json_payload("resume", "Office"));
}

TEST(AutomationTree, PayloadsEscapeWhatJsonRequires) {
  ServiceSnapshot snapshot = testing::empty_snapshot();
  snapshot.printers = std::vector{testing::printer("Q\"\\\n")};
  const auto open = automation::resource_tree(snapshot)[0].children.at(0).actions.at(0);
  EXPECT_EQ(open.input, "\"device\\u0000Q\\\"\\\\\\u000a\"");
}

// A queue added by another program with a Latin-1 name: the listed input
// names it in a form that is UTF-8, and invoking that input reaches the print
// system with the queue's own bytes.
TEST_F(RootTest, ALatin1QueueSurvivesTheRoundTripThroughAutomation) {
  service->printers = std::vector{testing::printer("Caf\xe9"), testing::printer("50%_off")};
  make_refreshed_root();
  const auto children = root->resources().at(0).children;
  ASSERT_GE(children.size(), 2u);
  EXPECT_EQ(children[0].id, "vantry.printer.436166e9");
  // The byte \xe9 is written as %E9, which keeps the listed input valid UTF-8.
  EXPECT_EQ(children[0].actions.at(0).input, "\"device\\u0000Caf%E9\"");
  // A literal percent sign is escaped as %25, so decoding cannot mistake 50%_off for an escape.
  EXPECT_EQ(children[1].actions.at(0).input,
            "\"device\\u0000"
            "50%25_off\"");
  // Only the toggle-enabled actions are invoked; the recorded calls below show that each one
  // pauses.
  for (const auto& printer : {children[0], children[1]}) {
    for (const auto& action : printer.actions) {
      if (action.name != "toggle-enabled") continue;
      EXPECT_EQ(root->handle_resource_operation(action.execution_kind, action.operation_type,
                                                action.input)
                    .kind,
                OperationOutcome::Kind::Handled);
    }
  }
  // The service is reached only once the queued jobs run, and its calls carry the original bytes,
  // not the escaped form.
  runner->run_all();
  EXPECT_EQ(service->calls, (std::vector<std::string>{"pause Caf\xe9", "pause 50%_off"}));
}

// Whatever a client sends, the root answers with an outcome: invalid UTF-8,
// escapes JSON refuses, broken percent escapes.
TEST_F(RootTest, PayloadsWithInvalidTextGetShortErrors) {
  make_refreshed_root();
  struct Case {
    std::string payload;
    std::string message;
  };
  // The first three break UTF-8 or JSON string rules: a raw Latin-1 byte, the bytes \xff\xfe, and
  // a lone surrogate escape. The two broken percent escapes fail as a malformed argument, and the
  // last case puts a raw NUL inside the string.
  const Case cases[] = {
      {"\"pause\\u0000Caf\xe9\"", "invalid Vantry operation: "},
      {"\"\xff\xfe\"", "invalid Vantry operation: "},
      {"\"pause\\u0000\\udc80\"", "invalid Vantry operation: "},
      {"\"pause\\u0000Caf%E\"", "invalid Vantry operation: malformed argument"},
      {"\"pause\\u0000%\"", "invalid Vantry operation: malformed argument"},
      {std::string("\"pau\0se\"", 8), "invalid Vantry operation: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.payload);
    // Declared outside EXPECT_NO_THROW so the outcome can still be checked after it.
    toolkit::OperationOutcome outcome;
    EXPECT_NO_THROW(outcome = root->handle_resource_operation(1, "vantry.operation", c.payload));
    EXPECT_EQ(outcome.kind, OperationOutcome::Kind::Failed);
    EXPECT_EQ(outcome.message.rfind(c.message, 0), 0u) << outcome.message;
  }
  // No rejected payload may queue a job.
  EXPECT_TRUE(runner->jobs.empty());
}

}  // namespace
}  // namespace vantry
