// Team files on Windows. The atomic write's primitives: a temporary file in the target's
// directory, written and flushed to the disk; hard links, and moves with write-through.
// Failures are told in the system's own words (FormatMessageW), a file that another
// program holds open as "in use by another program".
// Names are UTF-8, opened by their UTF-16 form. Windows files have no mode bits to
// carry over: a saved file gets the directory's default security, as every new file does.
// Writers of one directory take turns: each holds its lock file, opened exclusively and
// gone when closed, from the temporary file to the move.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <memory>
#include <string>
#include <string_view>

#include "teamdata/os_files.h"
#include "teamdata/teamfile.h"

namespace teamdata {

namespace {

// An error code of our own (bit 29 marks those of applications): the target is a directory.
constexpr DWORD target_is_directory = 0x20000000 | 1;

struct ErrorPair {
  DWORD windows;
  int posix;
};

constexpr ErrorPair error_pairs[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},      {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_WRITE_PROTECT, EROFS},      {ERROR_SHARING_VIOLATION, EBUSY},
    {ERROR_LOCK_VIOLATION, EBUSY},     {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},  {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
    {ERROR_OUTOFMEMORY, ENOMEM},       {ERROR_FILENAME_EXCED_RANGE, ENAMETOOLONG},
    {ERROR_NOT_READY, EIO},            {ERROR_CURRENT_DIRECTORY, EACCES},
    {target_is_directory, EISDIR},
};

int posix_error(DWORD error) {
  for (const ErrorPair& pair : error_pairs)
    if (pair.windows == error) return pair.posix;
  return EIO;
}

// The Windows error back from an errno of posix_error, for the system's words about it.
DWORD windows_error(int posix) {
  for (const ErrorPair& pair : error_pairs)
    if (pair.posix == posix) return pair.windows;
  return 0;
}

std::string utf8(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string result(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
  return result;
}

// The system's message for error, without the full stop and line end it comes with.
std::string reason_of(DWORD error) {
  if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return in_use_reason;
  if (error == target_is_directory) return std::strerror(EISDIR);
  wchar_t* message = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&message), 0, nullptr);
  std::wstring text = length > 0 && message != nullptr ? std::wstring(message, length) : L"";
  LocalFree(message);
  while (!text.empty() && (std::iswspace(text.back()) || text.back() == L'.')) text.pop_back();
  return text.empty() ? std::strerror(posix_error(error)) : utf8(text);
}

// Team file names are UTF-8, as every name the programs are given.
std::wstring wide(const std::string& name) {
  const int size = MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, name.data(), static_cast<int>(name.size()), result.data(), size);
  return result;
}

// A move over a directory is refused as access denied; the reason given elsewhere is clearer.
DWORD move_failure(const std::wstring& target) {
  const DWORD error = GetLastError();
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
      (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return target_is_directory;
  }
  return error;
}

// The volume and file index of name, which tell two names of one file; flags may add
// FILE_FLAG_OPEN_REPARSE_POINT, for the link itself.
bool file_identity(const std::string& name, BY_HANDLE_FILE_INFORMATION& info, DWORD flags = 0) {
  const HANDLE file = CreateFileW(wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | flags, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

FileIdentity identity_of(const BY_HANDLE_FILE_INFORMATION& info) {
  return {info.dwVolumeSerialNumber, (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

std::wstring directory_of(const std::wstring& name) {
  const std::size_t slash = name.find_last_of(L"/\\:");
  return slash == std::wstring::npos ? L"" : name.substr(0, slash + 1);
}

// Temporary files are named .pitchora-save-PID-N (and that with .bak for the link of the
// old file, .old for an older .bak set aside), so that one left by a killed writer can be
// told by its writer's pid.
constexpr std::wstring_view temporary_prefix = L".pitchora-save-";

// The lock of a directory, held while it lives: its lock file, opened with no sharing, so
// that the next writer waits until it is closed (and, being delete-on-close, gone: a killed
// writer's handle is closed by the system). A lock file that cannot be made (a read-only
// directory) leaves the write unlocked; it fails on its own then.
class DirectoryLock {
 public:
  explicit DirectoryLock(const std::wstring& directory) {
    const std::wstring name = directory + std::wstring(temporary_prefix) + L"lock";
    for (int denied = 0; denied < 200;) {
      file_ = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
      if (file_ != INVALID_HANDLE_VALUE) return;
      const DWORD error = GetLastError();
      // A lock file being deleted by its last writer is refused as access denied for a moment.
      if (error == ERROR_ACCESS_DENIED) ++denied;
      else if (error != ERROR_SHARING_VIOLATION) return;
      Sleep(1);
    }
  }
  ~DirectoryLock() {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

// The pid in a temporary file's name, 0 when the name is not one.
DWORD writer_of(std::wstring_view name) {
  if (name.substr(0, temporary_prefix.size()) != temporary_prefix) return 0;
  name.remove_prefix(temporary_prefix.size());
  const std::size_t dash = name.find(L'-');
  if (dash == 0 || dash == std::wstring_view::npos || dash > 9) return 0;
  DWORD pid = 0;
  for (wchar_t c : name.substr(0, dash)) {
    if (c < L'0' || c > L'9') return 0;
    pid = pid * 10 + static_cast<DWORD>(c - L'0');
  }
  return pid;
}

bool is_running(DWORD pid) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (process == nullptr) return GetLastError() != ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
  CloseHandle(process);
  return running;
}

// Removes the temporary files in directory whose writer no longer runs (killed before it
// could remove them); those of a writer that runs are left alone.
void remove_stale_temporaries(const std::wstring& directory) {
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW((directory + std::wstring(temporary_prefix) + L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const DWORD pid = writer_of(entry.cFileName);
    if (pid != 0 && pid != GetCurrentProcessId() && !is_running(pid))
      DeleteFileW((directory + entry.cFileName).c_str());
  } while (FindNextFileW(search, &entry));
  FindClose(search);
}

// A new, empty temporary file next to the target; its name in path.
HANDLE create_temporary(const std::wstring& directory, std::wstring& path) {
  const std::wstring stem = directory + std::wstring(temporary_prefix) + std::to_wstring(GetCurrentProcessId()) + L"-";
  for (int attempt = 0; attempt < 1000; ++attempt) {
    path = stem + std::to_wstring(attempt);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  SetLastError(ERROR_FILE_EXISTS);
  return INVALID_HANDLE_VALUE;
}

// Writes every byte and flushes them to the disk; 0 or the Windows error of the failure.
DWORD fill(HANDLE file, const std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) return GetLastError();
    if (written == 0) return ERROR_WRITE_FAULT;
    done += written;
  }
  return FlushFileBuffers(file) ? 0 : GetLastError();
}

// MoveFileExW over a file that another program has open this moment (one looking at it, a
// virus scanner) is refused as access denied even when that program shares deletion; such
// a refusal is tried again for a while. A directory stays refused at once.
bool replace_file(const std::wstring& from, const std::wstring& to) {
  for (int attempt = 0;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(to.c_str());
    const bool directory = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (attempt == 100 || directory || (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)) {
      SetLastError(error);
      return false;
    }
    Sleep(10);
  }
}

// The temporary file's name: the target's directory as given, and create_temporary's ASCII
// name behind it.
SystemError write_temporary_file(const std::string& name, const std::vector<unsigned char>& bytes,
                                 std::string& temporary) {
  const std::wstring directory = directory_of(wide(name));
  std::wstring path;
  const HANDLE file = create_temporary(directory, path);
  if (file == INVALID_HANDLE_VALUE) return GetLastError();
  const std::size_t slash = name.find_last_of("/\\:");
  temporary = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  for (std::size_t i = directory.size(); i < path.size(); ++i) temporary += static_cast<char>(path[i]);
  DWORD error = fill(file, bytes);
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error != 0) DeleteFileW(path.c_str());
  return error;
}

SystemError link_file(const std::string& from, const std::string& to) {
  return CreateHardLinkW(wide(to).c_str(), wide(from).c_str(), nullptr) ? 0 : GetLastError();
}

SystemError replace_named_file(const std::string& from, const std::string& to) {
  const std::wstring target = wide(to);
  return replace_file(wide(from), target) ? 0 : move_failure(target);
}

SystemError move_back(const std::string& from, const std::string& to) {
  return MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : GetLastError();
}

bool can_keep(const std::string& name) {
  const DWORD attributes = GetFileAttributesW(wide(name).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The moves are written through to the disk: there is no directory to flush.
constexpr FilePrimitives files = {
    .create_temporary = write_temporary_file,
    .link = link_file,
    .replace = replace_named_file,
    .move = move_back,
    .remove = [](const std::string& name) { DeleteFileW(wide(name).c_str()); },
    .can_keep = can_keep,
    .flush = [](const std::string&) {},
    .remove_stale_temporaries = [](const std::string& name) { remove_stale_temporaries(directory_of(wide(name))); },
    .reason = [](SystemError error) { return reason_of(static_cast<DWORD>(error)); },
};

}  // namespace

// Opened with CreateFileW, which never waits for a pipe's writer, and refused unless it is a
// file on a disk (not a directory, a pipe, a console or a device such as NUL), as the
// reader then sees it: a name that names no file.
int open_for_reading(const std::string& path) {
  const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    errno = posix_error(GetLastError());
    return -1;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    CloseHandle(file);
    errno = ENOENT;
    return -1;
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDONLY | _O_BINARY);
  if (fd < 0) CloseHandle(file);
  return fd;
}

bool is_regular_file_as_named(const std::string& path) {
  const std::wstring name = wide(path);
  // A pattern would match other names.
  if (name.find_first_of(L"*?") != std::wstring::npos) return false;
  WIN32_FIND_DATAW entry{};
  const HANDLE search = FindFirstFileW(name.c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return false;
  FindClose(search);
  const std::size_t slash = name.find_last_of(L"/\\:");
  const std::wstring base = slash == std::wstring::npos ? name : name.substr(slash + 1);
  return base == entry.cFileName && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string_view folder_separators() { return "/\\:"; }

std::string error_text(int error) {
  const DWORD windows = windows_error(error);
  return windows != 0 ? reason_of(windows) : std::strerror(error);
}

bool same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return file_identity(a, first) && file_identity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

std::optional<FileIdentity> identity_of_open_file(int fd, const struct stat&) {
  const HANDLE file = reinterpret_cast<HANDLE>(_get_osfhandle(fd));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file, &info)) return std::nullopt;
  return identity_of(info);
}

std::optional<FileIdentity> identity_of_entry(const std::string& name) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!file_identity(name, info, FILE_FLAG_OPEN_REPARSE_POINT)) return std::nullopt;
  return identity_of(info);
}

std::optional<FileIdentity> regular_entry_as_named(const std::string& path) {
  if (!is_regular_file_as_named(path)) return std::nullopt;
  return identity_of_entry(path);
}

// Devices (NUL, CON, COM1) and pipes; a pipe is not opened to look, which would take one
// of its instances.
bool is_written_straight(const std::string& name) {
  const std::wstring path = wide(name);
  if (path.starts_with(L"\\\\.\\pipe\\") || path.starts_with(L"//./pipe/")) return true;
  const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(file);
  CloseHandle(file);
  return type == FILE_TYPE_CHAR || type == FILE_TYPE_PIPE;
}

std::string write_straight(const std::string& name, const std::vector<unsigned char>& bytes) {
  const HANDLE file = CreateFileW(wide(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return reason_of(GetLastError());
  std::size_t done = 0;
  DWORD error = 0;
  while (done < bytes.size() && error == 0) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr)) error = GetLastError();
    else if (written == 0) error = ERROR_WRITE_FAULT;
    done += written;
  }
  CloseHandle(file);
  return error == 0 ? "" : reason_of(error);
}

struct DirectoryTurn::Lock {
  DirectoryLock lock;
  explicit Lock(const std::string& name) : lock(directory_of(wide(name))) {}
};

DirectoryTurn::DirectoryTurn(const std::string& name) : lock_(std::make_unique<Lock>(name)) {}
DirectoryTurn::~DirectoryTurn() = default;

const FilePrimitives& system_files() { return files; }

}  // namespace teamdata
