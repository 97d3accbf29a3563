// vantry-contact-sheet OUT.png IN.png...: lays pictures side by side on one
// sheet, in rows of four, each scaled into the same cell with its file name
// under it, so a folder of window captures can be looked at in one glance.
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <vector>

namespace {

constexpr int kColumns = 4;
constexpr int kCellWidth = 640;
constexpr int kPictureHeight = 420;
constexpr int kLabelHeight = 36;
constexpr int kGap = 16;
const QColor kSheet(232, 233, 236);

struct Named {
  QString name;
  QImage image;
};

QSize sheet_size(int count) {
  const int rows = (count + kColumns - 1) / kColumns;
  const int columns = count < kColumns ? count : kColumns;
  return {kGap + columns * (kCellWidth + kGap),
          kGap + rows * (kPictureHeight + kLabelHeight + kGap)};
}

// Scales the picture into its cell without changing its proportions and
// centres it there; narrow windows keep their height, wide ones their width.
void draw_cell(QPainter& painter, const Named& picture, int index) {
  const int left = kGap + (index % kColumns) * (kCellWidth + kGap);
  const int top = kGap + (index / kColumns) * (kPictureHeight + kLabelHeight + kGap);
  const QImage scaled = picture.image.scaled(kCellWidth, kPictureHeight, Qt::KeepAspectRatio,
                                             Qt::SmoothTransformation);
  const QPoint at(left + (kCellWidth - scaled.width()) / 2, top);
  painter.drawImage(at, scaled);
  painter.setPen(QColor(150, 152, 158));
  painter.drawRect(QRect(at, scaled.size()).adjusted(0, 0, -1, -1));
  painter.setPen(QColor(40, 44, 52));
  painter.drawText(QRect(left, top + kPictureHeight, kCellWidth, kLabelHeight), Qt::AlignCenter,
                   picture.name);
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication application(argc, argv);
  const QStringList arguments = QGuiApplication::arguments();
  if (arguments.size() < 3) {
    std::fprintf(stderr, "usage: vantry-contact-sheet OUT.png IN.png...\n");
    return 2;
  }
  std::vector<Named> pictures;
  for (const QString& path : arguments.mid(2)) {
    QImage image(path);
    if (image.isNull()) {
      std::fprintf(stderr, "vantry-contact-sheet: cannot read %s\n",
                   path.toLocal8Bit().constData());
      return 1;
    }
    pictures.push_back({QFileInfo(path).completeBaseName(), std::move(image)});
  }
  QImage sheet(sheet_size(static_cast<int>(pictures.size())), QImage::Format_RGB32);
  sheet.fill(kSheet);
  {
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(20);
    painter.setFont(font);
    for (std::size_t index = 0; index < pictures.size(); ++index) {
      draw_cell(painter, pictures[index], static_cast<int>(index));
    }
  }
  if (!sheet.save(arguments[1], "PNG")) {
    std::fprintf(stderr, "vantry-contact-sheet: cannot write %s\n",
                 arguments[1].toLocal8Bit().constData());
    return 1;
  }
  return 0;
}
