#pragma once

#include <QColor>

// The few colours the renderer paints with by hand; the style sheet in
// style.cpp uses the same values.
namespace toolkit_qt::colors {

inline const QColor kWindow{0xf4, 0xf5, 0xf7};
inline const QColor kSurface{0xff, 0xff, 0xff};
inline const QColor kBorder{0xe3, 0xe6, 0xea};
inline const QColor kText{0x1d, 0x21, 0x27};
inline const QColor kSecondary{0x5e, 0x66, 0x72};
inline const QColor kMuted{0x9a, 0xa1, 0xab};
inline const QColor kAccent{0x2b, 0x6c, 0xd4};
// Edges of controls and cards, and the focus ring: at least 3:1 against the
// surface and the window behind them (3.79:1 and 3.47:1; cards 3.35:1 and
// 3.07:1; the ring 17.8:1 on white and 3.56:1 on the accent).
inline const QColor kControlEdge{0x7b, 0x84, 0x90};
inline const QColor kCardEdge{0x85, 0x8d, 0x99};
inline const QColor kFocusRing{0x15, 0x18, 0x1d};
inline const QColor kSuccess{0x1f, 0x8a, 0x4c};
inline const QColor kInfo{0x2b, 0x6c, 0xd4};
inline const QColor kWarning{0xb4, 0x6b, 0x0a};
inline const QColor kProblem{0xc2, 0x3a, 0x2e};

}  // namespace toolkit_qt::colors
