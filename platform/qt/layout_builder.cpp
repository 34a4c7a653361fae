/*
 * Turns a window layout description into Qt widgets on a canvas, and a menu description into a
 * menu bar. build_controls walks the controls in order, so a parent must be listed before its
 * children. Each control is made by make_widget, gets its font, a geometry converted from dialog
 * units, a tooltip and focus rules, and is recorded by label together with any button hot key.
 * Controls inside another widget are positioned by a PagePlacer, and text and fixed-size buttons
 * are shrunk by fit_text until their text fits. Pictures and icons come from the embedded
 * resources under :/zq/, which are registered on first use.
 */
#include "platform/qt/layout_builder.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFile>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QPointer>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "platform/error_manager.h"
#include "platform/qt/canvas.h"

// The pictures are compiled into the static GUI library; registering them
// here keeps the linker from dropping them.
static void register_embedded_files() { Q_INIT_RESOURCE(zq); }

namespace zq::qt {

namespace {

// The length is passed explicitly because a string_view need not end in a null character.
QString text_of(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Keeps the controls of a tab page where their window coordinates put them:
// the page's own offset is known only once the sheet has laid it out.
class PagePlacer : public QObject {
 public:
  // The placer is a QObject child of the page, so it is deleted with the page; it watches the
  // page's own resize, move and show events.
  PagePlacer(QWidget* page, QWidget* canvas) : QObject(page), page_(page), canvas_(canvas) {
    page->installEventFilter(this);
  }
  void add(QWidget* child, const QRect& window_rect) {
    children_.push_back({child, window_rect});
    // Placing at once covers a page that is already laid out; later changes arrive through
    // eventFilter.
    place();
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == page_ &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show))
      place();
    // The event is never consumed, so the page still handles it as usual.
    return false;
  }

 private:
  void place() {
    // A page whose top-left corner lies at (10, 30) in the canvas moves a child given at canvas
    // (50, 80) to (40, 50) within the page.
    const QPoint offset = page_->mapTo(canvas_, QPoint(0, 0));
    for (const auto& [child, rect] : children_) child->setGeometry(rect.translated(-offset));
  }
  QWidget* page_;
  QWidget* canvas_;
  std::vector<std::pair<QWidget*, QRect>> children_;
};

// A field a person clicks into selects its whole text, as Tab does, so what
// is typed replaces the value; a click into a field that already has the
// focus places the cursor as usual, and a drag keeps what it selected.
class SelectOnClickIn : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::FocusIn:
        // Only a focus gained by the mouse marks the field; the selection itself waits for the
        // button release.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) pending_ = edit_of(watched);
        break;
      case QEvent::MouseButtonRelease:
        // The release must belong to the edit that got focus from this click, so the text is
        // selected once per click-in and not on later clicks.
        if (QLineEdit* edit = edit_of(watched); edit && edit == pending_) {
          pending_ = nullptr;
          // A drag during that click has already selected something, and that selection is kept.
          if (!edit->hasSelectedText()) edit->selectAll();
        }
        break;
      case QEvent::FocusOut:
        pending_ = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  // A spin box and its inner line edit map to the same edit, so focus and release events seen on
  // either match pending_.
  static QLineEdit* edit_of(QObject* watched) {
    if (auto* edit = qobject_cast<QLineEdit*>(watched)) return edit;
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched)) return spin->findChild<QLineEdit*>();
    return nullptr;
  }
  // QPointer turns null if the edit is destroyed between the focus and the release.
  QPointer<QLineEdit> pending_;
};

void select_on_click_in(QWidget* field) {
  // One filter serves every field; it is owned by the application object and created on the first
  // call, and its single pending_ is shared across fields.
  static auto* filter = new SelectOnClickIn(qApp);
  field->installEventFilter(filter);
  // Both the box and its inner edit are filtered, so whichever of them receives an event, edit_of
  // resolves it to the same edit.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(field)) {
    if (auto* edit = spin->findChild<QLineEdit*>()) edit->installEventFilter(filter);
  }
}

// A spin box that reads a typed comma as the decimal point ("4,5" is 4.5)
// and shows its value with a point whatever the desktop's language.
class DecimalSpinBox : public QDoubleSpinBox {
 public:
  explicit DecimalSpinBox(QWidget* parent) : QDoubleSpinBox(parent) {
    // The C locale writes a point and, with these options, neither shows nor accepts a thousands
    // separator.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    setLocale(plain);
  }
  QValidator::State validate(QString& input, int& pos) const override {
    // The input is changed in place, so a comma becomes a point before the base validator judges
    // it.
    input.replace(',', '.');
    return QDoubleSpinBox::validate(input, pos);
  }
  double valueFromText(const QString& text) const override {
    // The text is const, so a copy is changed before it is parsed.
    return QDoubleSpinBox::valueFromText(QString(text).replace(',', '.'));
  }
};

// Left, and any value not listed, give left alignment.
Qt::Alignment alignment_of(layout::Align align) {
  switch (align) {
    case layout::Align::Center:
      return Qt::AlignHCenter;
    case layout::Align::Right:
      return Qt::AlignRight;
    case layout::Align::Left:
      break;
  }
  return Qt::AlignLeft;
}

QWidget* make_widget(const layout::Control& control, QWidget* parent) {
  using layout::Kind;
  const QString text = text_of(control.text);
  // format may be empty; when present it caps the length of text entries and fixes the decimals of
  // spin boxes.
  const auto format = layout::parse_display_format(control.format);
  switch (control.kind) {
    case Kind::Text: {
      auto* label = new QLabel(text, parent);
      label->setWordWrap(true);
      label->setTextFormat(Qt::PlainText);
      label->setAlignment(alignment_of(control.align) | Qt::AlignTop);
      return label;
    }
    case Kind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setPixmap(embedded_picture(control.text));
      picture->setScaledContents(true);
      return picture;
    }
    case Kind::Panel: {
      auto* panel = new QFrame(parent);
      panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      // Panels and groups let mouse events pass to the widgets beneath them instead of catching
      // them.
      panel->setAttribute(Qt::WA_TransparentForMouseEvents);
      return panel;
    }
    case Kind::Group: {
      auto* group = new QGroupBox(text, parent);
      group->setAlignment(alignment_of(control.align));
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    case Kind::Button:
      return new QPushButton(text, parent);
    case Kind::Entry: {
      auto* entry = new QLineEdit(text, parent);
      // Only non-numeric formats cap the length, at the format's width.
      if (format && !format->numeric) entry->setMaxLength(format->width);
      select_on_click_in(entry);
      entry->setAlignment(alignment_of(control.align) | Qt::AlignVCenter);
      entry->setReadOnly(control.read_only);
      return entry;
    }
    case Kind::Spin: {
      auto* spin = new DecimalSpinBox(parent);
      select_on_click_in(spin);
      int places = format ? format->places : 0;
      // A step of 0.25 gives 2 places: 0.25 is fractional, 2.5 is fractional, and 25 is whole; the
      // count is capped at 6.
      if (!format) {
        // Without a format the step decides how many places are shown.
        for (double step = control.spin.step; places < 6 && std::abs(step - std::round(step)) > 1e-9; step *= 10)
          ++places;
      }
      spin->setDecimals(places);
      spin->setRange(control.spin.minimum, control.spin.maximum);
      spin->setSingleStep(control.spin.step);
      spin->setAlignment(alignment_of(control.align));
      spin->setReadOnly(control.read_only);
      return spin;
    }
    case Kind::Sheet:
      return new QTabWidget(parent);
    case Kind::Tab:
      // The widget has no parent yet; addTab in build_controls reparents it into its sheet.
      return new QWidget();  // added to its sheet below
    case Kind::Canvas:
      return new Canvas(parent);
    case Kind::ScrollText: {
      auto* scroll = new QPlainTextEdit(text, parent);
      scroll->setReadOnly(true);
      scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
      return scroll;
    }
  }
  // This is reached only for a kind outside the switch, and returning an empty widget keeps
  // callers from receiving null.
  return new QWidget(parent);
}

// The font is replaced only when the layout sets some part of it; a color is applied to the
// window-text, text and button-text roles, so it shows whichever role the widget draws with.
void apply_font(QWidget* widget, const layout::Font& font, const QFont& base) {
  if (!font.family.empty() || font.points > 0 || font.bold) widget->setFont(make_font(font, base));
  if (!font.color.empty()) {
    const QColor color(text_of(font.color));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
  }
}

}  // namespace

QWidget* BuiltLayout::find(std::string_view label) const {
  auto it = widgets_.find(label);
  return it == widgets_.end() ? nullptr : it->second;
}

// qt_key is a combined key code of the kind hot_key returns.
QAbstractButton* BuiltLayout::button_for_key(int qt_key) const {
  auto it = keys_.find(qt_key);
  return it == keys_.end() ? nullptr : it->second;
}

int hot_key(std::string_view text) {
  if (text.empty()) return 0;
  const QKeySequence sequence(text_of(text));
  // Only the first key of a sequence counts; text that is not a key sequence gives 0, which means
  // no hot key.
  return sequence.isEmpty() ? 0 : sequence[0].toCombined();
}

BuiltLayout build_controls(const layout::WindowLayout& layout, QWidget* canvas) {
  // Dialog units come from the canvas's font, so every rectangle scales with that font.
  BuiltLayout built{DialogUnits(canvas->font())};
  const DialogUnits& units = built.units();
  canvas->setMinimumSize(units.to_px(layout.size));
  canvas->resize(units.to_px(layout.size));
  // Each container gets one placer, made when its first child arrives.
  std::map<QWidget*, PagePlacer*> placers;

  for (const layout::Control& control : layout.controls) {
    QWidget* container = canvas;
    QWidget* parent_widget = nullptr;
    // A parent not built so far leaves the control on the canvas.
    if (!control.parent.empty()) parent_widget = built.find(control.parent);
    // A tab goes into its sheet through addTab rather than being placed, so it is never treated as
    // on a page.
    const bool on_page = parent_widget && control.kind != layout::Kind::Tab;
    if (on_page) container = parent_widget;

    QWidget* widget = make_widget(control, container);
    const QString label = text_of(control.label);
    widget->setObjectName(label);
    // Using the widget's own font as the base keeps what it inherited for any part the layout font
    // leaves unset.
    apply_font(widget, control.font, widget->font());

    if (control.kind == layout::Kind::Tab) {
      if (auto* sheet = qobject_cast<QTabWidget*>(parent_widget)) {
        sheet->addTab(widget, text_of(control.text));
      } else {
        error_manager().report("Tab " + std::string(control.label) + " has no sheet");
      }
    } else {
      QRect rect = units.to_px(control.rect);
      // A zero or negative width or height means natural size: the size hint fills that side only.
      if (control.rect.width <= 0 || control.rect.height <= 0) {
        // A text of natural size stays on one line.
        if (auto* text = qobject_cast<QLabel*>(widget); text && control.rect.width <= 0) text->setWordWrap(false);
        const QSize natural = widget->sizeHint();
        if (control.rect.width <= 0) rect.setWidth(natural.width());
        if (control.rect.height <= 0) rect.setHeight(natural.height());
      }
      if (on_page) {
        PagePlacer*& placer = placers[container];
        if (!placer) placer = new PagePlacer(container, canvas);
        // rect is in canvas coordinates, and the placer shifts it into the container.
        placer->add(widget, rect);
      } else {
        widget->setGeometry(rect);
      }
    }

    // Only controls of fixed size have their text shrunk; a natural size already fits its text.
    if (control.rect.width > 0 && control.rect.height > 0 &&
        (control.kind == layout::Kind::Text || control.kind == layout::Kind::Button))
      fit_text(widget);

    if (!control.tip.empty()) {
      widget->setToolTip(text_of(control.tip));
      widget->setAccessibleDescription(text_of(control.tip));
    }
    // A control left out of the tab order can still take focus by a click, and controls that take
    // no focus are left as they are.
    if (!control.tab_stop && widget->focusPolicy() != Qt::NoFocus) widget->setFocusPolicy(Qt::ClickFocus);
    if (control.hidden) widget->setVisible(false);
    if (control.kind == layout::Kind::Button) {
      // The cast holds because Kind::Button always makes a QPushButton.
      if (const int key = hot_key(control.key)) built.keys_[key] = static_cast<QAbstractButton*>(widget);
    }
    // A control is recorded only after it is built, so later controls can name it as their parent.
    built.widgets_.emplace(std::string(control.label), widget);
    built.order_.emplace_back(control.label);
  }

  // Accessible names: the control's own text, the text of the control that
  // names it, or its label; panels have none.
  for (const layout::Control& control : layout.controls) {
    if (control.kind == layout::Kind::Panel) continue;
    // Names are set only after every control is built, because a name may come from a control
    // listed further down.
    built.find(control.label)
        ->setAccessibleName(QString::fromStdString(layout::accessible_name(layout.controls, control)));
  }
  return built;
}

QAction* BuiltMenu::find(std::string_view label) const {
  auto it = actions_.find(label);
  return it == actions_.end() ? nullptr : it->second;
}

namespace {

// The text broken into lines at blanks so that no line is wider than `room`
// (a single word wider than it stays whole).
QString wrapped(const QString& text, const QFontMetrics& metrics, int room) {
  // "Save all files", where only "Save all" fits, becomes "Save all", a line break, then "files".
  QString lines;
  QString line;
  for (const QString& word : text.split(' ', Qt::SkipEmptyParts)) {
    const QString longer = line.isEmpty() ? word : line + ' ' + word;
    // The first word of a line is taken even when it alone is too wide.
    if (!line.isEmpty() && metrics.horizontalAdvance(longer) > room) {
      lines += line + '\n';
      line = word;
    } else {
      line = longer;
    }
  }
  return lines + line;
}

bool lines_fit(const QString& text, const QFontMetrics& metrics, const QSize& room) {
  const QStringList lines = text.split('\n');
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
  // The needed height is the line spacing times the number of lines.
  return widest <= room.width() && metrics.lineSpacing() * lines.size() <= room.height();
}

}  // namespace

void fit_text(QWidget* control) {
  constexpr double kSmallestPoints = 6;
  // A label that shows a picture is left alone.
  if (auto* text = qobject_cast<QLabel*>(control); text && text->pixmap().isNull()) {
    const QSize room = text->contentsRect().size();
    if (text->text().isEmpty() || room.isEmpty()) return;
    const int flags = (text->wordWrap() ? Qt::TextWordWrap : 0) | Qt::TextExpandTabs;
    QFont font = text->font();
    auto fits = [&] {
      const QRect need =
          QFontMetrics(font).boundingRect(QRect(QPoint(0, 0), QSize(room.width(), 1 << 20)), flags, text->text());
      return need.width() <= room.width() && need.height() <= room.height();
    };
    while (!fits() && font.pointSizeF() - 0.5 >= kSmallestPoints) font.setPointSizeF(font.pointSizeF() - 0.5);
    if (font != text->font()) text->setFont(font);
  } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
    // The room inside the button's frame and margins.
    const QSize room = button->size() - QSize(8, 4);
    if (room.isEmpty()) return;
    // An accessible name set by an earlier fit holds the unwrapped text, so fitting again starts
    // from one line.
    const QString one_line =
        button->accessibleName().isEmpty() ? QString(button->text()).replace('\n', ' ') : button->accessibleName();
    if (one_line.isEmpty()) return;
    QFont font = button->font();
    QString shown = one_line;
    for (;;) {
      const QFontMetrics metrics(font);
      // At each size the text is first tried on one line and wrapped at blanks only when it is too
      // wide.
      shown = metrics.horizontalAdvance(one_line) <= room.width() ? one_line : wrapped(one_line, metrics, room.width());
      // The loop stops at the first size that fits, or when one more half-point step would go
      // below 6 points.
      if (lines_fit(shown, metrics, room) || font.pointSizeF() - 0.5 < kSmallestPoints) break;
      font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    if (font != button->font()) button->setFont(font);
    if (shown != one_line) button->setAccessibleName(one_line);  // read as one line
    button->setText(shown);
  }
}

// A menu must be listed before its entries; an entry naming an unknown menu is reported and
// skipped, and an entry without a parent goes straight onto the bar.
BuiltMenu build_menu(std::span<const layout::MenuEntry> entries, QMenuBar* bar) {
  BuiltMenu built;
  std::map<std::string, QMenu*, std::less<>> menus;
  for (const layout::MenuEntry& entry : entries) {
    QMenu* holder = nullptr;
    if (!entry.parent.empty()) {
      auto it = menus.find(entry.parent);
      if (it == menus.end()) {
        error_manager().report("Menu entry " + std::string(entry.label) + " has no menu");
        continue;
      }
      holder = it->second;
    }
    QAction* action = nullptr;
    if (entry.kind == layout::MenuKind::Menu) {
      QMenu* menu = holder ? holder->addMenu(text_of(entry.text)) : bar->addMenu(text_of(entry.text));
      menu->setObjectName(text_of(entry.label));
      menus.emplace(std::string(entry.label), menu);
      // The menu is recorded so later entries can go into it, and its menuAction is what the bar
      // or parent menu shows.
      action = menu->menuAction();
    } else {
      action = holder ? holder->addAction(text_of(entry.text)) : bar->addAction(text_of(entry.text));
    }
    // Every entry, whether menu or item, can be found by its label through its action.
    action->setObjectName(text_of(entry.label));
    built.actions_.emplace(std::string(entry.label), action);
  }
  return built;
}

QString embedded_path(std::string_view file_name) {
  // The static initializer registers the resources exactly once, on the first call.
  static const bool registered = (register_embedded_files(), true);
  (void)registered;
  return QStringLiteral(":/zq/") + text_of(file_name);
}

QPixmap embedded_picture(std::string_view file_name) {
  // A picture that cannot be loaded is reported, and a null pixmap is returned.
  QPixmap picture(embedded_path(file_name));
  if (picture.isNull()) error_manager().report("Picture " + std::string(file_name) + " could not be loaded");
  return picture;
}

QIcon embedded_icon(std::string_view file_name) {
  const QString path = embedded_path(file_name);
  // Existence is checked before the icon is made, so an absent resource gives a report and an
  // empty icon.
  if (!QFile::exists(path)) {
    error_manager().report("Icon " + std::string(file_name) + " could not be loaded");
    return QIcon();
  }
  return QIcon(path);
}

}  // namespace zq::qt
