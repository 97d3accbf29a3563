// Without a QGuiApplication: a command-line tool or a unit test may ask for
// previews too, and text must not need the platform's fonts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include "fixtures.h"
#include "thumbnail/generate.h"

namespace thumbnail {
namespace {

using namespace thumbnail::testing;

TEST(HeadlessGenerate, TextAndImagesNeedNoGuiApplication) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  QTemporaryDir directory;
  ASSERT_TRUE(directory.isValid());
  const std::filesystem::path root = directory.path().toStdString();
  write_file(root / "notes.txt", "A line of text\n\tand an indented one \xff\n");
  write_file(root / "camera.jpg", jpeg_with_orientation(halves(400, 200), 8));
  halves(100, 50).save(QString::fromStdString((root / "small.png").string()));
  struct Case {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
  };
  for (const Case& c :
       {Case{"notes.txt", 509, 720}, Case{"camera.jpg", 200, 400}, Case{"small.png", 100, 50}}) {
    const Attempt run = generate_within(root / c.name, category_for_path(root / c.name), 720);
    ASSERT_TRUE(run.finished && run.picture) << c.name;
    EXPECT_EQ(run.picture->width, c.width) << c.name;
    EXPECT_EQ(run.picture->height, c.height) << c.name;
  }
  // Orientation 8 turns the stored picture a quarter to the left: red ends
  // up at the bottom.
  const Picture camera = *generate_within(root / "camera.jpg", Category::kImage, 720).picture;
  EXPECT_GT(pixel(camera, 100, 350).red(), 200);
  EXPECT_GT(pixel(camera, 100, 50).blue(), 200);
}

}  // namespace
}  // namespace thumbnail
