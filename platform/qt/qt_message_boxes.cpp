/*
 * Shows a text in a modal message box with no icon and one OK button, over the active window,
 * after passing the text through message_lines.
 */
#include "platform/qt/qt_message_boxes.h"

#include <QApplication>
#include <QMessageBox>

namespace zq::qt {

void QtMessageBoxes::show(std::string_view text, std::string_view caption) {
  const std::string lines = message_lines(text);
  QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())),
                  QString::fromStdString(lines), QMessageBox::Ok, QApplication::activeWindow());
  // Plain text, so characters that look like markup show as they are.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace zq::qt
