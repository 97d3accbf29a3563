#include "icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

#include "palette.h"

// Resources of a static library must be registered by name, outside any
// namespace.
static void register_bundled_icons() { Q_INIT_RESOURCE(icons); }

namespace toolkit_qt::icons {

namespace {

struct IconEntry {
  int number;
  const char* bundled;     // file under :/vantry/icons
  const char* theme_name;  // freedesktop icon name
};

constexpr std::array<IconEntry, 9> kIcons{{
    {5, "printer", "printer"},
    {18, "add", "list-add"},
    {19, "search", "system-search"},
    {28, "scanner", "scanner"},
    {38, "back", "go-previous"},
    {39, "open", "go-next"},
    {60, "history", "document-open-recent"},
    {70, "help", "help-browser"},
    {76, "refresh", "view-refresh"},
}};

const IconEntry* find_entry(int number) {
  for (const auto& entry : kIcons) {
    if (entry.number == number) return &entry;
  }
  return nullptr;
}

QPixmap tinted(QPixmap pixmap, const QColor& tint) {
  QPainter painter(&pixmap);
  painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
  painter.fillRect(pixmap.rect(), tint);
  return pixmap;
}

QPixmap bundled_pixmap(int number, int size, qreal ratio, const QColor& tint) {
  static const bool registered = (register_bundled_icons(), true);
  (void)registered;
  const IconEntry* entry = find_entry(number);
  QString path = QStringLiteral(":/vantry/icons/%1.svg").arg(entry ? entry->bundled : "dot");
  QPixmap pixmap(QSize(size, size) * ratio);
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(path);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  renderer.render(&painter);
  painter.end();
  pixmap.setDevicePixelRatio(ratio);
  return tinted(std::move(pixmap), entry ? tint : colors::kMuted);
}

QPixmap theme_pixmap(const QString& name, int size, qreal ratio) {
  if (!QIcon::hasThemeIcon(name)) return {};
  QPixmap pixmap = QIcon::fromTheme(name).pixmap(QSize(size, size), ratio);
  return pixmap;
}

}  // namespace

QPixmap display_pixmap(int number, int size, qreal ratio) {
  if (const IconEntry* entry = find_entry(number)) {
    QPixmap themed = theme_pixmap(QString::fromLatin1(entry->theme_name), size, ratio);
    if (!themed.isNull()) return themed;
  }
  return bundled_pixmap(number, size, ratio, colors::kAccent);
}

QIcon button_icon(int number, const QColor& tint) {
  constexpr int kSize = 16;
  constexpr qreal kRatio = 2.0;
  if (const IconEntry* entry = find_entry(number)) {
    // Symbolic variants are single-colour silhouettes, so tinting them keeps
    // them legible on the filled primary button too.
    QString symbolic = QString::fromLatin1(entry->theme_name) + QStringLiteral("-symbolic");
    QPixmap themed = theme_pixmap(symbolic, kSize, kRatio);
    if (!themed.isNull()) return QIcon(tinted(std::move(themed), tint));
  }
  return QIcon(bundled_pixmap(number, kSize, kRatio, tint));
}

}  // namespace toolkit_qt::icons
