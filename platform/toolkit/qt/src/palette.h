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
inline const QColor kSuccess{0x1f, 0x8a, 0x4c};
inline const QColor kInfo{0x2b, 0x6c, 0xd4};
inline const QColor kWarning{0xb4, 0x6b, 0x0a};
inline const QColor kProblem{0xc2, 0x3a, 0x2e};

}  // namespace toolkit_qt::colors
