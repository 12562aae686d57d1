// The installer's action before it removes the programs: each program running from the folder it
// removes is asked to close as its close button asks, and waited for; one that is still running
// after that stops the uninstall with a message, so that no running .exe and its folder are left
// behind. A program started from elsewhere (the zip's folder) is left alone.
#include <windows.h>
// After windows.h, which it needs.
#include <msi.h>
#include <msiquery.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// As long as a program may take to end after its close request, and more.
constexpr DWORD patience_ms = 10000;

std::wstring lower(std::wstring text) {
  CharLowerBuffW(text.data(), static_cast<DWORD>(text.size()));
  return text;
}

std::wstring property(MSIHANDLE install, const wchar_t* name) {
  DWORD size = 0;
  wchar_t none[1] = L"";
  MsiGetPropertyW(install, name, none, &size);
  std::wstring value(size + 1, L'\0');
  size = static_cast<DWORD>(value.size());
  if (MsiGetPropertyW(install, name, value.data(), &size) != ERROR_SUCCESS) {
    return L"";
  }
  value.resize(size);
  return value;
}

// The folder of a process's .exe, with its final backslash; empty if Windows does not say.
std::wstring image_folder(HANDLE process) {
  std::wstring path(MAX_PATH * 4, L'\0');
  auto size = static_cast<DWORD>(path.size());
  if (QueryFullProcessImageNameW(process, 0, path.data(), &size) == 0) {
    return L"";
  }
  path.resize(size);
  return path.substr(0, path.rfind(L'\\') + 1);
}

struct running_program {
  DWORD id;
  HANDLE handle;
};

// Every process whose .exe lies right in `folder` (lower case, ending in a backslash).
std::vector<running_program> running_from(const std::wstring& folder) {
  std::vector<running_program> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) {
    return found;
  }
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more != 0;
       more = Process32NextW(snapshot, &entry)) {
    HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, entry.th32ProcessID);
    if (process == nullptr) {
      continue;
    }
    if (lower(image_folder(process)) == folder) {
      found.push_back({entry.th32ProcessID, process});
    } else {
      CloseHandle(process);
    }
  }
  CloseHandle(snapshot);
  return found;
}

// Only the windows a player sees, as their close button is what is asked for: a process has
// hidden top-level windows of Windows' own too (its input method's), which WM_CLOSE would destroy.
void close_windows(const std::vector<running_program>& running) {
  for (HWND window = FindWindowExW(nullptr, nullptr, nullptr, nullptr); window != nullptr;
       window = FindWindowExW(nullptr, window, nullptr, nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (IsWindowVisible(window) != 0 &&
        std::any_of(running.begin(), running.end(),
                    [owner](const running_program& p) { return p.id == owner; })) {
      PostMessageW(window, WM_CLOSE, 0, 0);
    }
  }
}

// Said in the installer's own way: a message box, or its log when it runs silently.
void say(MSIHANDLE install, const std::wstring& text) {
  MSIHANDLE record = MsiCreateRecord(0);
  MsiRecordSetStringW(record, 0, text.c_str());
  MsiProcessMessage(install, INSTALLMESSAGE_ERROR, record);
  MsiCloseHandle(record);
}

}  // namespace

extern "C" __declspec(dllexport) UINT __stdcall CloseRunningPrograms(MSIHANDLE install) {
  std::wstring folder = lower(property(install, L"INSTALLDIR"));
  if (folder.empty()) {
    return ERROR_SUCCESS;
  }
  if (folder.back() != L'\\') {
    folder += L'\\';
  }
  std::vector<running_program> running = running_from(folder);
  close_windows(running);
  const DWORD start = GetTickCount();
  bool ended = true;
  for (const running_program& p : running) {
    const DWORD waited = GetTickCount() - start;
    if (WaitForSingleObject(p.handle, waited < patience_ms ? patience_ms - waited : 0) !=
        WAIT_OBJECT_0) {
      ended = false;
    }
    CloseHandle(p.handle);
  }
  if (!ended) {
    say(install,
        L"A program of ballswarm is still running and did not close when asked. Close it, then "
        L"uninstall again.");
    return ERROR_INSTALL_FAILURE;
  }
  return ERROR_SUCCESS;
}
