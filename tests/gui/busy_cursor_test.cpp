// The desktop program's one busy cursor: shows and restores nest, a restore
// without a show leaves an override cursor of someone else alone, and one
// still shown at the end is restored.
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "platform/qt/busy_cursor.h"

namespace zq {
namespace {

TEST(OverrideBusyCursor, NestsAndNeverRestoresMoreThanItShowed) {
  QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));  // another part's cursor
  {
    qt::OverrideBusyCursor busy;
    busy.show();
    busy.show();
    busy.restore();
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    busy.restore();
    busy.restore();  // one too many: not this cursor's to take away
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    busy.show();  // left shown: restored when the cursor ends
  }
  ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace zq
