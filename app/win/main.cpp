// The zq program on Windows. It takes no arguments and always exits with 0.
#include <windows.h>
#include <objbase.h>

#include "app/startup.h"
#include "app/win/main_window.h"
#include "output/print_zq.h"
#include "platform/win/win_facilities.h"
#include "ui/mail_buttons.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  // Outlook, Excel and the picture loader are reached through COM.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  zq::win::WinMessageBoxes boxes;
  zq::set_message_boxes(&boxes);
  static zq::win::WaitCursor mail_cursor;
  zq::report::set_report_mailing(zq::system_report_mailing(&mail_cursor));
  auto drag = zq::make_system_drag_setting();
  zq::ProgramParts parts{
      zq::error_manager(),
      zq::settings_manager(),
      *drag,
      [] {},  // each window carries the program's icon from its layout and the program file
      [] { zq::shell::run_win_main_window(zq::shell::win_program_commands()); },
  };
  zq::run_program(parts);
  zq::set_message_boxes(nullptr);
  CoUninitialize();
  return 0;
}
