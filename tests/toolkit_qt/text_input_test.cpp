// The one-line text field: typing writes its state, Enter submits, leaving
// it after a change commits, and a secret field hides what it holds from
// the screen, from dumps and from automation.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "toolkit/controls.h"
#include "toolkit/inspect.h"
#include "toolkit/layout.h"
#include "toolkit/text_entry.h"
#include "toolkit_qt/automation.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

// The same field bound to either kind of cell behaves the same.
template <typename Cell>
void typing_enter_and_leaving(Cell cell, const std::function<std::string()>& held) {
  int submitted = 0;
  std::vector<std::string> commits;
  auto field = TextInput::from_state(cell);
  field->with_id("sample.user").label = "User name";
  field->on_submit = [&submitted] { ++submitted; };
  field->on_commit = [&commits](const std::string& text) { commits.push_back(text); };
  auto widget = render(*field);
  auto* edit = qobject_cast<QLineEdit*>(widget.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->objectName(), "sample.user");
  EXPECT_EQ(edit->accessibleName(), "User name");
  EXPECT_EQ(edit->text(), "guest");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
  edit->clear();
  QTest::keyClicks(edit, "admin");
  EXPECT_EQ(held(), "admin");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
  EXPECT_EQ(commits, std::vector<std::string>{"admin"});  // Enter ends the edit too
  // The state emptied from elsewhere empties the field.
  ASSERT_TRUE(cell->set({}));
  refresh_bound_values();
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST(TextInputRender, TypingWritesTheStateEnterSubmitsAndLeavingCommits) {
  {
    SCOPED_TRACE("plain text");
    auto text = LocalState<std::string>::create("guest");
    typing_enter_and_leaving(text, [text] { return text->get(); });
  }
  {
    SCOPED_TRACE("text that wipes itself");
    auto text = LocalState<EnteredText>::create(EnteredText(std::string("guest")));
    typing_enter_and_leaving(text, [text] { return text->get().text(); });
  }
}

TEST(TextInputRender, ASecretFieldShowsDotsAndIsNeverWrittenOut) {
  auto text = LocalState<EnteredText>::create(EnteredText{});
  auto page = std::make_unique<Column>();
  auto field = TextInput::from_state(text);
  field->with_id("sample.password").label = "Password";
  field->secret = true;
  TextInput& secret = *field;
  page->push(std::move(field));
  auto widget = render(secret);
  auto* edit = qobject_cast<QLineEdit*>(widget.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  QTest::keyClicks(edit, "s3cret");
  EXPECT_EQ(text->get().text(), "s3cret");

  const std::string dumped = dump(*page);
  EXPECT_EQ(dumped.find("s3cret"), std::string::npos) << dumped;
  EXPECT_NE(dumped.find("[sample.password]"), std::string::npos) << dumped;
  EXPECT_TRUE(secret.resources().empty());
  // Neither offered nor taken: a password never travels over the bus.
  const auto outcome = secret.handle_resource_operation(
      1, kTextSetOperation, R"({"control":"sample.password","value":"guess"})");
  EXPECT_EQ(outcome.kind, OperationOutcome::Kind::NotHandled);
  Automation automation([&page]() -> Widget& { return *page; }, [] {});
  EXPECT_FALSE(automation.set("sample.password", "guess").has_value());
  EXPECT_EQ(text->get().text(), "s3cret");
  EXPECT_EQ(automation.resources_json().find("sample.password"), std::string::npos);
}

TEST(EnteredText, CopiesAndMovesLeaveNothingBehind) {
  EnteredText first(std::string("short"));
  EnteredText moved(std::move(first));
  EXPECT_TRUE(first.empty());  // NOLINT(bugprone-use-after-move): wiped on purpose
  EXPECT_EQ(moved.text(), "short");
  EnteredText assigned;
  assigned = std::move(moved);
  EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(assigned.text(), "short");
  assigned.wipe();
  EXPECT_TRUE(assigned.empty());
}

}  // namespace
}  // namespace toolkit_qt
