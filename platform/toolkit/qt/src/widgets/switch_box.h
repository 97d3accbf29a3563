#pragma once

#include <QCheckBox>

namespace toolkit_qt::detail {

// A check box drawn as an on/off switch. It keeps QCheckBox's behaviour and
// accessibility; only the painting changes.
class SwitchBox : public QCheckBox {
 public:
  explicit SwitchBox(QWidget* parent = nullptr);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;
};

}  // namespace toolkit_qt::detail
