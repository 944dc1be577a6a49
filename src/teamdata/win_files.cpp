// Team files on Windows: the atomic write is a temporary file in the target's directory,
// written, flushed to the disk, the target kept as NAME.bak, then the temporary file moved
// over the target with write-through. Failures are told in the same words as on other
// systems (the C library's text for the matching errno). Windows files have no mode bits to
// carry over: a saved file gets the directory's default security, as every new file does.
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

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

std::string reason_of(DWORD error) { return std::strerror(posix_error(error)); }

// Team file names are in the system's code page, as the C library takes them.
std::wstring wide(const std::string& name) {
  const int size = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), result.data(), size);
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

// The volume and file index of name, which tell two names of one file.
bool file_identity(const std::string& name, BY_HANDLE_FILE_INFORMATION& info) {
  const HANDLE file = CreateFileW(wide(name).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  const bool known = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  return known;
}

std::wstring directory_of(const std::wstring& name) {
  const std::size_t slash = name.find_last_of(L"/\\:");
  return slash == std::wstring::npos ? L"" : name.substr(0, slash + 1);
}

// A new, empty temporary file next to the target; its name in path.
HANDLE create_temporary(const std::wstring& directory, std::wstring& path) {
  const std::wstring stem = directory + L".pitchora-save-" + std::to_wstring(GetCurrentProcessId()) + L"-";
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

// How the file a save replaces was kept: not at all (there was none), linked, or moved.
enum class Kept { none, linked, moved };
struct Backup {
  Kept kept = Kept::none;
  DWORD error = 0;
};

// Keeps the file that stands under name as name.bak, replacing an older one, before the new
// file is moved over it. A hard link leaves name in place, so that it holds the old or the
// new file at every moment; where the file system has none (FAT), the file is moved. A
// directory is not kept: the final move refuses it with its own reason.
Backup keep_backup(const std::wstring& name, const std::wstring& temporary) {
  const std::wstring backup = name + L".bak";
  const std::wstring link_name = temporary + L".bak";
  if (CreateHardLinkW(link_name.c_str(), name.c_str(), nullptr)) {
    if (MoveFileExW(link_name.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      return {Kept::linked, 0};
    const DWORD error = move_failure(backup);
    DeleteFileW(link_name.c_str());
    return {Kept::none, error};
  }
  const DWORD attributes = GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return {};
  if (MoveFileExW(name.c_str(), backup.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return {Kept::moved, 0};
  return {Kept::none, move_failure(backup)};
}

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

bool same_file(const std::string& a, const std::string& b) {
  BY_HANDLE_FILE_INFORMATION first{};
  BY_HANDLE_FILE_INFORMATION second{};
  return file_identity(a, first) && file_identity(b, second) &&
         first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// The temporary file's name: the target's directory as given, and create_temporary's ASCII
// name behind it.
std::string write_temporary(const std::string& name, const std::vector<unsigned char>& bytes, std::string& temporary) {
  const std::wstring directory = directory_of(wide(name));
  std::wstring path;
  const HANDLE file = create_temporary(directory, path);
  if (file == INVALID_HANDLE_VALUE) return reason_of(GetLastError());
  const std::size_t slash = name.find_last_of("/\\:");
  temporary = slash == std::string::npos ? "" : name.substr(0, slash + 1);
  for (std::size_t i = directory.size(); i < path.size(); ++i) temporary += static_cast<char>(path[i]);
  DWORD error = fill(file, bytes);
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0) return "";
  DeleteFileW(path.c_str());
  return reason_of(error);
}

std::string replace_with_temporary(const std::string& name, const std::string& temporary_name) {
  const std::wstring target = wide(name);
  const std::wstring temporary = wide(temporary_name);
  const Backup backup = keep_backup(target, temporary);
  if (backup.error != 0) {
    DeleteFileW(temporary.c_str());
    return backup_failure_reason + reason_of(backup.error);
  }
  if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = move_failure(target);
    // A moved file goes back to its name.
    if (backup.kept == Kept::moved) MoveFileExW((target + L".bak").c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH);
    DeleteFileW(temporary.c_str());
    return reason_of(error);
  }
  return "";
}

void remove_temporary(const std::string& temporary) { DeleteFileW(wide(temporary).c_str()); }

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes) {
  std::string temporary;
  const std::string error = write_temporary(name, bytes, temporary);
  return error.empty() ? replace_with_temporary(name, temporary) : error;
}

}  // namespace teamdata
