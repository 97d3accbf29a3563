// The one-line text field: typing writes its state, Enter submits, and a
// secret field hides what it holds from the screen and from automation.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "toolkit/inspect.h"
#include "toolkit/layout.h"
#include "toolkit/text_entry.h"
#include "toolkit_qt/render.h"

namespace toolkit_qt {
namespace {

using namespace toolkit;

// The state starts as "guest", so the field's first text shows that rendering reads the bound
// value instead of starting empty.
TEST(TextEntryRender, TypingWritesTheStateAndEnterSubmits) {
  auto text = LocalState<EnteredText>::create(EnteredText(std::string("guest")));
  int submitted = 0;
  auto entry = TextEntry::from_state(text, "User name");
  entry->id = "sample.user";
  entry->on_submit = [&submitted] { ++submitted; };
  auto widget = render(*entry);
  auto* edit = qobject_cast<QLineEdit*>(widget.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->objectName(), "sample.user");
  EXPECT_EQ(edit->accessibleName(), "User name");
  EXPECT_EQ(edit->text(), "guest");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Normal);
  // Clearing first makes the typed keys replace "guest" rather than append to it, so the state
  // must read exactly "admin".
  edit->clear();
  QTest::keyClicks(edit, "admin");
  EXPECT_EQ(text->get().text(), "admin");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(submitted, 1);
  // The state emptied from elsewhere empties the field.
  text->set(EnteredText{});
  // The field is checked only after refresh_bound_values(), so this covers a change made outside
  // the widget reaching it through that refresh.
  refresh_bound_values();
  EXPECT_TRUE(edit->text().isEmpty());
}

TEST(TextEntryRender, ASecretEntryShowsDotsAndIsNeverDumped) {
  auto text = LocalState<EnteredText>::create(EnteredText{});
  auto entry = TextEntry::from_state(text, "Password");
  entry->id = "sample.password";
  entry->secret = true;
  auto widget = render(*entry);
  auto* edit = qobject_cast<QLineEdit*>(widget.get());
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  QTest::keyClicks(edit, "s3cret");
  EXPECT_EQ(text->get().text(), "s3cret");
  // The test searches the dump text for the secret itself and prints the whole dump on failure.
  const std::string dumped = dump(*entry);
  EXPECT_EQ(dumped.find("s3cret"), std::string::npos) << dumped;
  // A secret entry offers no resources, so its value cannot be reached that way either.
  EXPECT_TRUE(entry->resources().empty());
}

TEST(EnteredText, CopiesAndMovesLeaveNothingBehind) {
  EnteredText first(std::string("short"));
  // A moved-from EnteredText is expected to be empty, not just valid, so reading it after the move
  // is deliberate.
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
