// Team files on Windows: the atomic write is a temporary file in the target's directory,
// written, flushed to the disk, then moved over the target with write-through. Failures are
// told in the same words as on other systems (the C library's text for the matching errno).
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

std::string reason_of(DWORD error) {
  for (const ErrorPair& pair : error_pairs)
    if (pair.windows == error) return std::strerror(pair.posix);
  return std::strerror(EIO);
}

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

}  // namespace

int open_for_reading(const std::string& path) {
  return _open(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

std::string write_file_atomically(const std::string& name, const std::vector<unsigned char>& bytes) {
  const std::wstring target = wide(name);
  std::wstring temporary;
  const HANDLE file = create_temporary(directory_of(target), temporary);
  if (file == INVALID_HANDLE_VALUE) return reason_of(GetLastError());
  DWORD error = fill(file, bytes);
  if (!CloseHandle(file) && error == 0) error = GetLastError();
  if (error == 0 && !MoveFileExW(temporary.c_str(), target.c_str(),
                                 MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    error = move_failure(target);
  }
  if (error != 0) {
    DeleteFileW(temporary.c_str());
    return reason_of(error);
  }
  return "";
}

}  // namespace teamdata
