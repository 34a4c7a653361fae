// The solver runs as a child process started with CreateProcessW, without a
// console window and below normal priority, so a waiting window stays quick; each argument is quoted for the program's
// command-line parser, so a folder name with blanks reaches it whole.
#include <windows.h>

#include <thread>

#include "platform/timed_program.h"

namespace zq {
namespace {

std::wstring widen(const std::string& text) {
  if (text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// One argument as the C runtime's parser reads it back.
std::wstring quoted(const std::wstring& arg) {
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  return out + L"\"";
}

}  // namespace

TimedRunOutcome run_to_end(const std::vector<std::string>& argv, std::chrono::milliseconds limit,
                           const std::atomic<bool>* cancel) {
  TimedRunOutcome outcome;
  if (argv.empty()) return outcome;
  std::wstring command;
  for (const std::string& a : argv) {
    if (!command.empty()) command += L' ';
    command += quoted(widen(a));
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW | BELOW_NORMAL_PRIORITY_CLASS,
                      nullptr, nullptr, &startup, &process))
    return outcome;
  CloseHandle(process.hThread);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (WaitForSingleObject(process.hProcess, 10) == WAIT_OBJECT_0) {
      DWORD code = 0;
      GetExitCodeProcess(process.hProcess, &code);
      outcome.ending = TimedRunOutcome::Ending::Exited;
      outcome.exit_code = static_cast<int>(code);
      break;
    }
    const bool cancelled = cancel && cancel->load();
    if (cancelled || std::chrono::steady_clock::now() >= deadline) {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
      outcome.ending = cancelled ? TimedRunOutcome::Ending::Cancelled : TimedRunOutcome::Ending::TimedOut;
      break;
    }
  }
  CloseHandle(process.hProcess);
  return outcome;
}

std::optional<std::filesystem::path> make_scratch_folder(const std::string& prefix) {
  std::error_code ec;
  const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
  if (ec) return std::nullopt;
  // The user's own temporary folder is private to the user already.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path folder =
        tmp / (prefix + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(GetTickCount64() + attempt));
    if (CreateDirectoryW(folder.wstring().c_str(), nullptr)) return folder;
  }
  return std::nullopt;
}

}  // namespace zq
