#pragma once
// The busy cursor of the desktop program: QGuiApplication's override cursor,
// Qt::WaitCursor. It counts its own shows, so a restore without a show does
// nothing and whatever is still shown when it ends is restored.
#include "platform/busy_cursor.h"

namespace zq::qt {

class OverrideBusyCursor : public BusyCursor {
 public:
  OverrideBusyCursor() = default;
  ~OverrideBusyCursor() override;
  OverrideBusyCursor(const OverrideBusyCursor&) = delete;
  OverrideBusyCursor& operator=(const OverrideBusyCursor&) = delete;

  void show() override;
  void restore() override;

 private:
  int shown_ = 0;
};

}  // namespace zq::qt
