#include "ui/win/simulation_tab.h"

#include <commctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "output/win/drawing_gdi.h"
#include "simulation/simulation_plot.h"
#include "ui/calculator_layout.h"

namespace zq::win {
namespace {

// Posted by the run's thread to the window: a step's progress (wparam: 0..100)
// and the run's end.
constexpr UINT kProgressMessage = WM_APP + 0x51;
constexpr UINT kEndedMessage = WM_APP + 0x52;

// The table's names and figures hold "µ" and "–": the table and the status
// line take their texts as UTF-16.
std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// The inside of a place holder (a sunken panel), where the tab's own control
// goes; the panel keeps its frame and shows and hides it with its tab.
RECT inside(HWND panel) {
  RECT area;
  GetClientRect(panel, &area);
  InflateRect(&area, -1, -1);
  return area;
}

HWND fill_panel(HWND panel, const wchar_t* cls, DWORD style) {
  if (!panel) return nullptr;
  SetWindowLongPtrA(panel, GWL_STYLE, GetWindowLongPtrA(panel, GWL_STYLE) | WS_CLIPCHILDREN);
  const RECT area = inside(panel);
  return CreateWindowExW(0, cls, L"", WS_CHILD | WS_VISIBLE | style, area.left, area.top, area.right - area.left,
                         area.bottom - area.top, panel, nullptr, GetModuleHandleA(nullptr), nullptr);
}

void add_column(HWND table, int index, const wchar_t* title, int width, int format) {
  LVCOLUMNW column{};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
  column.fmt = format;
  column.cx = width;
  column.pszText = const_cast<wchar_t*>(title);
  SendMessageW(table, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void set_cell(HWND table, int row, int column, const std::string& text) {
  std::wstring wide = widen(text);
  LVITEMW item{};
  item.mask = LVIF_TEXT;
  item.iItem = row;
  item.iSubItem = column;
  item.pszText = wide.data();
  if (column == 0) {
    SendMessageW(table, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  } else {
    SendMessageW(table, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
}

}  // namespace

SimulationTab::SimulationTab(LayoutWindow& window, std::function<DesignRecord()> record, UnitSystem units,
                             nec::Solver& solver)
    : window_(window), record_(std::move(record)), units_(units), solver_(solver) {
  using namespace calculator;
  INITCOMMONCONTROLSEX common{sizeof common, ICC_PROGRESS_CLASS | ICC_LISTVIEW_CLASSES};
  InitCommonControlsEx(&common);
  // The window's own font, as the builder gave it to the status line (a
  // control of the layout's font).
  status_ = window.control(kSimulateStatus);
  const auto font = static_cast<WPARAM>(status_ ? SendMessageA(status_, WM_GETFONT, 0, 0) : 0);
  status_font_ = font;
  if (LOGFONTA info{}; font && GetObjectA(reinterpret_cast<HFONT>(font), sizeof info, &info))
    text_height_ = info.lfHeight < 0 ? -info.lfHeight : (info.lfHeight > 0 ? info.lfHeight : text_height_);

  progress_ = fill_panel(window.control(kSimulateProgress), PROGRESS_CLASSW, PBS_SMOOTH);
  if (progress_) SendMessageW(progress_, PBM_SETRANGE32, 0, 100);

  if (HWND panel = window.control(kSimulatePlot)) {
    SetWindowLongPtrA(panel, GWL_STYLE, GetWindowLongPtrA(panel, GWL_STYLE) | WS_CLIPCHILDREN);
    plot_ = make_canvas(panel, inside(panel));
    set_canvas_painter(plot_, [this](HDC dc, const RECT& area) { paint_plot(dc, area); });
  }

  table_ = fill_panel(window.control(kSimulateTable), WC_LISTVIEWW, LVS_REPORT | LVS_NOSORTHEADER | LVS_SINGLESEL);
  if (table_) {
    if (font) SendMessageW(table_, WM_SETFONT, font, FALSE);
    SendMessageW(table_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    RECT area;
    GetClientRect(table_, &area);
    // The eight rows fit without a scroll bar: the columns share the width.
    const int names = area.right * 42 / 100;
    const int figures = (area.right - names) / 2 - 1;
    add_column(table_, 0, L"", names, LVCFMT_LEFT);
    add_column(table_, 1, L"Calculator", figures, LVCFMT_RIGHT);
    add_column(table_, 2, L"NEC-2 simulation", figures, LVCFMT_RIGHT);
  }

  set_status("Simulate runs nec2c on this design; the calculator's values stay.");
  window.on_click(kSimulateButton, [this] { simulate(); });
  window.on_click(kSimulateCancelButton, [this] { cancel(); });
  set_running(false);
}

SimulationTab::~SimulationTab() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void SimulationTab::set_running(bool running) {
  running_ = running;
  if (HWND b = window_.control(calculator::kSimulateButton)) EnableWindow(b, !running);
  if (HWND b = window_.control(calculator::kSimulateCancelButton)) EnableWindow(b, running);
}

// A long message (a solver's reason) is fitted into the line's two rows,
// from the window's font each time so a short one reads at full size.
void SimulationTab::set_status(const std::string& text) {
  if (!status_) return;
  if (status_font_) SendMessageW(status_, WM_SETFONT, status_font_, FALSE);
  SetWindowTextW(status_, widen(text).c_str());
  fit_text(status_);
}

void SimulationTab::simulate() {
  if (running_) return;
  if (thread_.joinable()) thread_.join();
  simulated_ = record_();
  // The last run's figures belong to the design as it was then.
  shown_ = false;
  if (plot_) InvalidateRect(plot_, nullptr, FALSE);
  if (table_) SendMessageW(table_, LVM_DELETEALLITEMS, 0, 0);
  if (progress_) SendMessageW(progress_, PBM_SETPOS, 0, 0);
  set_status("Simulating with nec2c...");
  // Simulate is disabled while the run goes on: a focus it held moves on to
  // Cancel, so the keyboard still reaches the tab.
  const bool had_focus = GetFocus() == window_.control(calculator::kSimulateButton);
  set_running(true);
  if (had_focus) SetFocus(window_.control(calculator::kSimulateCancelButton));
  cancel_ = false;
  HWND target = window_.hwnd();
  thread_ = std::thread([this, target, design = simulated_, units = units_] {
    nec::SimulationResult result = nec::simulate(design, units, solver_, &cancel_, [target](int percent) {
      PostMessageA(target, kProgressMessage, static_cast<WPARAM>(percent), 0);
    });
    {
      const std::lock_guard<std::mutex> hold(ended_lock_);
      ended_ = std::move(result);
    }
    PostMessageA(target, kEndedMessage, 0, 0);
  });
}

void SimulationTab::cancel() { cancel_ = true; }

bool SimulationTab::handle(UINT message, WPARAM wparam, LPARAM) {
  if (message == kProgressMessage) {
    if (progress_ && running_) SendMessageW(progress_, PBM_SETPOS, wparam, 0);
    return true;
  }
  if (message != kEndedMessage) return false;
  if (thread_.joinable()) thread_.join();
  nec::SimulationResult result;
  {
    const std::lock_guard<std::mutex> hold(ended_lock_);
    result = std::move(ended_);
  }
  show_result(result);
  return true;
}

void SimulationTab::show_result(const nec::SimulationResult& result) {
  const bool had_focus = GetFocus() == window_.control(calculator::kSimulateCancelButton);
  set_running(false);
  if (had_focus) SetFocus(window_.control(calculator::kSimulateButton));
  if (result.cancelled) {
    set_status("Simulation cancelled.");
    if (progress_) SendMessageW(progress_, PBM_SETPOS, 0, 0);
    return;
  }
  if (!result.ok()) {
    set_status(result.message);
    if (progress_) SendMessageW(progress_, PBM_SETPOS, 0, 0);
    return;
  }
  char text[96];
  std::snprintf(text, sizeof text, "Simulated: resonance %.4f MHz with the calculated coil.", result.NEC_RF);
  set_status(text);
  if (progress_) SendMessageW(progress_, PBM_SETPOS, 100, 0);
  result_ = result;
  shown_ = true;
  if (plot_) InvalidateRect(plot_, nullptr, FALSE);
  if (table_) {
    const std::vector<nec::ComparisonRow> rows = nec::comparison_rows(simulated_, result);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
      const nec::ComparisonRow& row = rows[static_cast<std::size_t>(i)];
      set_cell(table_, i, 0, row.what);
      set_cell(table_, i, 1, row.calculator.empty() ? "–" : row.calculator);
      set_cell(table_, i, 2, row.simulation);
    }
  }
}

void SimulationTab::paint_plot(HDC dc, const RECT& area) const {
  if (!shown_) {
    FillRect(dc, &area, GetSysColorBrush(COLOR_BTNFACE));
    return;
  }
  const drawing::Picture plot =
      nec::simulation_plot(simulated_, result_, area.right - area.left, area.bottom - area.top, text_height_);
  output::paint_picture_gdi(dc, plot, area);
}

}  // namespace zq::win
