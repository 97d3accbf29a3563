/*
 * Gives the whole application one light look: the Fusion style, a palette built from the shared
 * colour constants, a fallback list of font families at 14 pixels, and a style sheet. The sheet's
 * rules take hold only on widgets that carry the dynamic properties it selects on: vantryRole,
 * vantryStyle, vantryText, vantryBanner and vantryEdge. Plain Qt types are styled for every
 * instance.
 */
#include "toolkit_qt/style.h"

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyleFactory>

#include "palette.h"

namespace toolkit_qt {

namespace {

QPalette light_palette() {
  // Roles not set here keep the default palette's colours. setColor with no group sets every
  // group, so the two Disabled colours at the end must come after it, or they would be
  // overwritten.
  QPalette palette;
  // Window and WindowText give the page and its text; Base and Button take the surface colour, so
  // fields and buttons match.
  palette.setColor(QPalette::Window, colors::kWindow);
  palette.setColor(QPalette::WindowText, colors::kText);
  palette.setColor(QPalette::Base, colors::kSurface);
  // Alternate rows take the window shade against the surface colour of Base.
  palette.setColor(QPalette::AlternateBase, colors::kWindow);
  palette.setColor(QPalette::Text, colors::kText);
  palette.setColor(QPalette::Button, colors::kSurface);
  palette.setColor(QPalette::ButtonText, colors::kText);
  palette.setColor(QPalette::Highlight, colors::kAccent);
  // Selected text is white on the accent colour.
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::PlaceholderText, colors::kSecondary);
  // Tooltips are inverted: the text colour is their background, and their text is white.
  palette.setColor(QPalette::ToolTipBase, colors::kText);
  palette.setColor(QPalette::ToolTipText, Qt::white);
  // Disabled buttons and text turn muted; every other role keeps the same colour in all groups.
  palette.setColor(QPalette::Disabled, QPalette::ButtonText, colors::kMuted);
  palette.setColor(QPalette::Disabled, QPalette::Text, colors::kMuted);
  return palette;
}

// Roles are dynamic properties set by the renderer; colours repeat the
// palette because style sheets cannot refer to C++ constants.
constexpr const char* kStyleSheet = R"(
QWidget#vantry-window { background: #f4f5f7; }
QScrollArea, QScrollArea > QWidget > QWidget[vantryRole="scroll"] { background: transparent; border: none; }
QFrame[vantryRole="card"] { background: #ffffff; border: 1px solid #858d99; border-radius: 12px; }
QFrame[vantryRole="divider"] { background: #e3e6ea; border: none; }
QLabel[vantryText="body"] { color: #1d2127; }
QLabel[vantryText="heading"] { color: #15181d; }
QLabel[vantryText="secondary"] { color: #5e6672; }
QPushButton { background: #ffffff; color: #1d2127; border: 1px solid #7b8490; border-radius: 8px;
              padding: 7px 16px; font-size: 14px; }
QPushButton:hover { background: #f1f4f8; border-color: #5e6672; }
QPushButton:pressed { background: #e6eaf0; }
QPushButton[vantryStyle="primary"] { background: #2b6cd4; color: #ffffff; border: 1px solid #2b6cd4;
                                     font-weight: 600; }
QPushButton[vantryStyle="primary"]:hover { background: #245dba; border-color: #245dba; }
QPushButton[vantryStyle="primary"]:pressed { background: #1f4f9e; }
QPushButton[vantryStyle="destructive"] { background: #c23a2e; color: #ffffff; border: 1px solid #c23a2e;
                                         font-weight: 600; }
QPushButton[vantryStyle="destructive"]:hover { background: #a83126; border-color: #a83126; }
QPushButton[vantryStyle="text"] { background: transparent; border: 1px solid transparent; color: #2b6cd4;
                                  padding: 4px 8px; }
QPushButton[vantryStyle="text"]:hover { background: #eaf1fc; }
QPushButton[vantryRole="segment"] { border-radius: 0px; margin-left: -1px; padding: 6px 14px; }
QPushButton[vantryRole="segment"][vantryEdge="first"] { border-top-left-radius: 8px;
    border-bottom-left-radius: 8px; margin-left: 0px; }
QPushButton[vantryRole="segment"][vantryEdge="last"] { border-top-right-radius: 8px;
    border-bottom-right-radius: 8px; }
QPushButton[vantryRole="segment"][vantryEdge="only"] { border-radius: 8px; margin-left: 0px; }
QPushButton[vantryRole="segment"]:checked { background: #2b6cd4; color: #ffffff; border-color: #2b6cd4; }
QPushButton:focus { border: 2px solid #15181d; padding: 6px 15px; }
QPushButton[vantryStyle="text"]:focus { border: 2px solid #15181d; padding: 3px 7px; }
QPushButton[vantryRole="segment"]:focus { border: 2px solid #15181d; padding: 5px 13px; }
QPushButton:focus:hover { border-color: #15181d; }
QProgressBar { background: #eef1f5; border: 1px solid #7b8490; border-radius: 4px; min-height: 8px;
               max-height: 8px; }
QProgressBar::chunk { background: #2b6cd4; border-radius: 3px; }
QComboBox, QDoubleSpinBox, QLineEdit[vantryRole="field"] { background: #ffffff; color: #1d2127;
    border: 1px solid #7b8490; border-radius: 8px; padding: 5px 10px; font-size: 14px;
    min-height: 22px; }
QComboBox:focus, QDoubleSpinBox:focus, QLineEdit[vantryRole="field"]:focus { border: 2px solid #15181d;
    padding: 4px 9px; }
QComboBox { combobox-popup: 0; }
QDoubleSpinBox:focus { padding-right: 23px; }
QComboBox::drop-down { border: none; width: 26px; }
QComboBox::down-arrow { image: url(:/vantry/icons/arrow-down.svg); width: 14px; height: 14px; }
QDoubleSpinBox { padding-right: 24px; }
QDoubleSpinBox::up-button, QDoubleSpinBox::down-button { subcontrol-origin: border; width: 22px;
    border: none; background: transparent; }
QDoubleSpinBox::up-button { subcontrol-position: top right; margin-top: 3px; }
QDoubleSpinBox::down-button { subcontrol-position: bottom right; margin-bottom: 3px; }
QDoubleSpinBox::up-button:hover, QDoubleSpinBox::down-button:hover { background: #eef1f5; }
QDoubleSpinBox::up-arrow { image: url(:/vantry/icons/arrow-up.svg); width: 12px; height: 12px; }
QDoubleSpinBox::down-arrow { image: url(:/vantry/icons/arrow-down.svg); width: 12px; height: 12px; }
QFrame[vantryBanner="success"] { background: #e9f6ee; border: 1px solid #bfe3cb; border-radius: 10px; }
QFrame[vantryBanner="info"] { background: #eaf1fc; border: 1px solid #c4d7f5; border-radius: 10px; }
QFrame[vantryBanner="problem"] { background: #fdeeed; border: 1px solid #f2c7c3; border-radius: 10px; }
QFrame[vantryBanner="warning"] { background: #fdf4e3; border: 1px solid #f0d6a8; border-radius: 10px; }
QFrame[vantryBanner="success"] QLabel[vantryText="heading"] { color: #17643a; }
QFrame[vantryBanner="info"] QLabel[vantryText="heading"] { color: #1b4d96; }
QFrame[vantryBanner="problem"] QLabel[vantryText="heading"] { color: #9e2a20; }
QFrame[vantryBanner="warning"] QLabel[vantryText="heading"] { color: #7f4a05; }
QFrame[vantryBanner] QLabel[vantryText="body"] { color: #2f353d; }
QScrollBar:vertical { background: transparent; width: 10px; margin: 2px; }
QScrollBar::handle:vertical { background: #858d99; border-radius: 3px; min-height: 32px; }
QScrollBar::handle:vertical:hover { background: #5e6672; }
QScrollBar::handle:vertical:disabled { background: transparent; }
QScrollBar:horizontal { background: transparent; height: 10px; margin: 2px; }
QScrollBar::handle:horizontal { background: #858d99; border-radius: 3px; min-width: 32px; }
QScrollBar::handle:horizontal:hover { background: #5e6672; }
QScrollBar::add-line, QScrollBar::sub-line { height: 0px; width: 0px; }
QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }
)";

}  // namespace

// Each call sets the style, palette, font and sheet anew on the application as a whole.
void apply_style(QApplication& application) {
  // Fusion draws the same on every platform, so the palette and the sheet give one look
  // everywhere.
  application.setStyle(QStyleFactory::create("Fusion"));
  application.setPalette(light_palette());
  // Starts from the current application font, so only the families and size below change.
  QFont font = application.font();
  // The families are tried in this order, and the first one installed is used.
  font.setFamilies({"Cantarell", "Inter", "Noto Sans", "Roboto", "DejaVu Sans"});
  // A pixel size, not points, matching the 14px font-size the sheet gives buttons and fields.
  font.setPixelSize(14);
  application.setFont(font);
  // The sheet keeps each control's size when it takes focus: the border grows from 1px to 2px and
  // the padding shrinks by 1px. For example, a button's 1px border with 7px 16px padding becomes
  // 2px with 6px 15px, 8 and 17 pixels either way. The spin box's right padding goes from 24px to
  // 23px for the same reason. Segments overlap their neighbour's border by 1px (margin-left -1px),
  // and only those marked first, last or only get rounded outer corners.
  application.setStyleSheet(kStyleSheet);
}

}  // namespace toolkit_qt
