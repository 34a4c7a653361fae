/*
 * Builds a modal top-level window from a layout table, with an optional menu bar above a canvas
 * that holds the built controls. The open_ flag guards every step of the life cycle. open() does
 * nothing a second time, and closeEvent() and the destructor both finish a close only while it is
 * set, so each push_procedure is matched by exactly one pop_procedure and one saved placement.
 * run() nests a QEventLoop that finish_closing() quits.
 */
#include "ui/qt/layout_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/error_manager.h"
#include "settings/qt/widget_placement.h"

namespace zq::qt {

LayoutWindow::LayoutWindow(const layout::WindowLayout& layout, std::string procedure_name,
                           std::span<const layout::MenuEntry> menu, SettingsManager& settings)
    : layout_(layout), procedure_(std::move(procedure_name)), settings_(settings) {
  setFont(make_font(layout.font, QApplication::font()));
  setWindowTitle(QString::fromUtf8(layout.caption.data(), static_cast<qsizetype>(layout.caption.size())));
  if (!layout.icon.empty()) setWindowIcon(embedded_icon(layout.icon));
  setWindowModality(Qt::ApplicationModal);

  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  if (!menu.empty()) {
    menu_bar_ = new QMenuBar(this);
    menu_ = build_menu(menu, menu_bar_);
    box->setMenuBar(menu_bar_);
  }
  canvas_ = new QWidget(this);
  canvas_->setObjectName(QStringLiteral("canvas"));
  controls_ = std::make_unique<BuiltLayout>(build_controls(layout, canvas_));
  box->addWidget(canvas_);
  // Fixed size pins the window to its layout's size hint, so the user cannot resize it.
  if (!layout.resizable) box->setSizeConstraint(QLayout::SetFixedSize);
}

LayoutWindow::~LayoutWindow() {
  // A window destroyed while still open still saves its placement and withdraws its procedure
  // name; after a normal close open_ is already false and this is skipped.
  if (open_) finish_closing();
}

void LayoutWindow::open() {
  // Without this guard a second call would push the procedure name again with no matching pop.
  if (open_) return;
  error_manager().push_procedure(procedure_);
  on_open();
  // The first-run place: centred on the screen. A saved placement replaces it.
  if (layout()) layout()->activate();
  // The layout was activated just above, so width() and height() already hold the built size when
  // the window is centred.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // A window larger than the screen keeps its top left corner on it.
    const QPoint centred = area.center() - QPoint(width() / 2, height() / 2);
    // With an available area of 1920 wide starting at x 0 and a window 2000 wide, centred x is 960
    // - 1000 = -40, which is clamped to 0.
    move(qMax(centred.x(), area.left()), qMax(centred.y(), area.top()));
  }
  restore_placement(procedure_, this, units(), layout_.resizable, settings_);
  open_ = true;
  show();
}

void LayoutWindow::run() {
  open();
  if (!open_) return;
  QEventLoop loop;
  // loop_ is a QPointer, so finish_closing() reaches this loop through it, and the pointer is
  // cleared once exec() returns.
  loop_ = &loop;
  loop.exec();
  loop_ = nullptr;
}

void LayoutWindow::queue_key(int qt_key) {
  // The event is delivered through the event queue to keyPressEvent(), so it goes through the same
  // hot-key lookup as a typed key.
  QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, qt_key, Qt::NoModifier));
}

void LayoutWindow::closeEvent(QCloseEvent* event) {
  // A window that was never opened, or is already closed, skips on_close() and saves nothing, but
  // the close is still accepted.
  if (open_) {
    on_close();
    finish_closing();
  }
  event->accept();
}

void LayoutWindow::finish_closing() {
  save_placement(procedure_, this, units(), layout_.resizable, settings_);
  error_manager().pop_procedure();
  open_ = false;
  // Quitting makes the exec() in run() return.
  if (loop_) loop_->quit();
}

void LayoutWindow::keyPressEvent(QKeyEvent* event) {
  // Only keys without modifiers act as hot keys; Ctrl or Alt combinations go to the default
  // handling.
  if (event->modifiers() == Qt::NoModifier) {
    // A missing or disabled button lets the key fall through to QWidget's handling.
    if (QAbstractButton* target = controls_->button_for_key(event->key()); target && target->isEnabled()) {
      target->click();
      event->accept();
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zq::qt
