#include "icons.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <map>
#include <tuple>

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

QPixmap make_display_pixmap(int number, int size, qreal ratio) {
  if (const IconEntry* entry = find_entry(number)) {
    QPixmap themed = theme_pixmap(QString::fromLatin1(entry->theme_name), size, ratio);
    if (!themed.isNull()) return themed;
  }
  return bundled_pixmap(number, size, ratio, colors::kAccent);
}

QIcon make_button_icon(int number, const QColor& tint) {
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

// A page shows the same few icons many times (a printer picture and an
// "Open" arrow on every printer card); each is drawn once and shared.
// Icons are made on the interface thread only; the caches are never
// destroyed, so no pixmap outlives the application object at exit.
using IconKey = std::tuple<int, int, qreal, QRgb>;

}  // namespace

QPixmap display_pixmap(int number, int size, qreal ratio) {
  static auto& made = *new std::map<IconKey, QPixmap>;
  const IconKey key{number, size, ratio, 0};
  auto found = made.find(key);
  if (found == made.end())
    found = made.emplace(key, make_display_pixmap(number, size, ratio)).first;
  return found->second;
}

QPixmap tinted_display_pixmap(int number, int size, qreal ratio, const QColor& tint) {
  static auto& made = *new std::map<IconKey, QPixmap>;
  const IconKey key{number, size, ratio, tint.rgba()};
  auto found = made.find(key);
  if (found == made.end())
    found = made.emplace(key, bundled_pixmap(number, size, ratio, tint)).first;
  return found->second;
}

QIcon button_icon(int number, const QColor& tint) {
  static auto& made = *new std::map<IconKey, QIcon>;
  const IconKey key{number, 0, 0.0, tint.rgba()};
  auto found = made.find(key);
  if (found == made.end()) found = made.emplace(key, make_button_icon(number, tint)).first;
  return found->second;
}

}  // namespace toolkit_qt::icons
