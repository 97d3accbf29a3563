#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "app_session.h"

namespace app_ui {

// The print queue page lists this many documents on their way, in the
// order they were sent (and counts the rest); the newest that ended follow.
inline constexpr int kQueuePageCards = 50;

// How long a command-line tool may take on a loaded machine.
inline constexpr Seconds kToolTimeout{60};

// Skips without a sandbox in the environment, brings the test's own queue to
// a known state (present, enabled, accepting, empty) and owns the window of
// one test.
class AppFixture : public ::testing::Test {
 protected:
  void SetUp() override;

  // How long a page may take to show what a step waits for: a window on a
  // loaded two-core machine.
  static constexpr Seconds kPageDeadline{90};

  // Starts the window; fails the test when it does not show its dashboard.
  void start_app();
  AppSession& app() { return *app_; }
  // Waits until the page shows `text` and returns the page; fails the test,
  // with what the page read last, when it does not in time.
  QString wait_for(const QString& text, Seconds timeout = kPageDeadline);
  // Runs vantryctl; fails the test when it refuses.
  bool ctl_ok(const QStringList& arguments);

  // Submits a document that stays held on the test queue; returns its id
  // ("QUEUE-N"), or an empty text after failing the test.
  QString submit_held_job();

  // Whether the window lists `action` on the resource; nothing when the
  // resource is not listed.
  std::optional<bool> offers_action(const QString& resource_id, const std::string& action);

  // Finds the occurrence of the cancel button of the test queue's document
  // on the queue page `page`. Skips the test when documents sent earlier by
  // others fill the page, since the page cannot show ours then.
  void find_own_cancel_button(const QString& page, std::optional<int>& occurrence);

  // The queue this test pauses, resumes and sends documents to: its own,
  // named after the test, with a virtual printer of its own, so tests that
  // run side by side (ctest -j) never pause, fill or empty each other's
  // queue, and the shared sandbox printers keep their state.
  static QString queue();
  // The queue's display name ("T ui 0123abcd").
  static QString queue_title();
  static QString printer_resource_id();
  static QString job_resource_id(const QString& job);

 private:
  std::unique_ptr<AppSession> app_;
};

// Runs scripts/sandbox with the arguments.
Outcome sandbox(const QStringList& arguments);

}  // namespace app_ui
