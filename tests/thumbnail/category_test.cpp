/*
 * Checks that category_for_path reads a file's first bytes before its name, so content wins when
 * the two disagree. The name decides only when the content says nothing, as with an empty or
 * unknown file or one that is not there. Folders, pipes and devices count as Other whatever their
 * name.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <QBuffer>
#include <QTemporaryDir>

#include "fixtures.h"
#include "thumbnail/category.h"

namespace thumbnail {
namespace {

using namespace thumbnail::testing;

TEST(Category, ContentDecidesBeforeTheName) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const std::filesystem::path root = directory.path().toStdString();
  const QByteArray pdf = hand_made_pdf("[0 0 200 300]", "0 0 1 rg 0 0 100 100 re f");
  QByteArray png;
  {
    // The PNG is encoded in memory so that its real bytes can be written under names that do not
    // match.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    halves(8, 8).save(&buffer, "PNG");
  }
  struct Case {
    const char* name;
    QByteArray bytes;
    Category category;
  };
  // PDF bytes named .txt and PNG bytes named .pdf keep their content's category, while the empty
  // file and the unknown bytes are decided by the name: .png gives Image and .bin gives Other.
  const std::vector<Case> cases = {
      {"letter.pdf", pdf, Category::kPdf},
      {"letter.txt", pdf, Category::kPdf},
      {"photo.png", png, Category::kImage},
      {"photo.pdf", png, Category::kImage},
      {"photo.jpg", jpeg_with_orientation(halves(8, 8), 1), Category::kImage},
      {"notes.txt", "Shopping list\n- bread\n", Category::kText},
      {"notes", "Shopping list\n- bread\n", Category::kText},
      {"empty.pdf", "", Category::kPdf},
      {"unknown.png", QByteArray("\x00\x01\x02\x03\x04\xff\xfe", 7), Category::kImage},
      {"unknown.bin", QByteArray("\x00\x01\x02\x03\x04\xff\xfe", 7), Category::kOther},
  };
  for (const auto& c : cases) {
    write_file(root / c.name, c.bytes);
    EXPECT_EQ(category_for_path(root / c.name), c.category) << c.name;
  }
}

TEST(Category, WhatIsNotARegularFileIsOther) {
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const std::filesystem::path root = directory.path().toStdString();
  std::filesystem::create_directory(root / "folder.pdf");
  // A named pipe called .txt must still count as Other.
  ASSERT_EQ(::mkfifo((root / "pipe.txt").c_str(), 0600), 0);
  EXPECT_EQ(category_for_path(root / "folder.pdf"), Category::kOther);
  EXPECT_EQ(category_for_path(root / "pipe.txt"), Category::kOther);
  // /dev/zero is a character device, and its .pdf-free name does not make it text.
  EXPECT_EQ(category_for_path("/dev/zero"), Category::kOther);
  // A name alone still says something about a file that is not there yet.
  EXPECT_EQ(category_for_path(root / "missing.pdf"), Category::kPdf);
}

}  // namespace
}  // namespace thumbnail
