#pragma once
// Starts a program the way a shell does, its standard streams redirected to files, and waits for
// its end: for the tests that drive zerft-convert and other programs on POSIX systems and on
// Windows alike.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace zerft::run_program {

namespace fs = std::filesystem;

// The files that a program's standard input, output and error are redirected to.
struct Redirects {
  fs::path in, out, err;
};

#ifdef _WIN32

// `utf8` in UTF-16, the form of Windows' wide functions.
inline std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
  return wide;
}

// `argument` as the C runtime of the started program splits it out of its command line again:
// in quotes when it is empty or holds a blank or a quote, a quote escaped by a backslash, and the
// backslashes before a quote doubled.
inline std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) {
    return argument;
  }
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t ch : argument) {
    if (ch == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(ch == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += ch;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

// A handle of `path` that the started program inherits.
inline HANDLE InheritedHandle(const fs::path& path, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, creation,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

#endif

// Runs `command`, the program's path and then its arguments (all UTF-8), with `files` as its
// standard streams, and returns its exit status. On a POSIX system `inChild`, when given, runs in
// the new process before the program does (to become another user, say); its false ends the run
// with status 126. Windows starts a program without a copy of this one, so there it takes none.
// The status is -1 when the program could not run to its end by itself (a signal).
inline int RunProgram(const std::vector<std::string>& command, const Redirects& files,
                      const std::function<bool()>& inChild = nullptr) {
#ifdef _WIN32
  if (inChild) {
    ADD_FAILURE() << "Windows runs nothing in a started program before it";
    return -1;
  }
  std::wstring line;
  for (const std::string& argument : command) {
    if (!line.empty()) line += L' ';
    line += Quoted(Wide(argument));
  }
  const HANDLE in = InheritedHandle(files.in, GENERIC_READ, OPEN_EXISTING);
  const HANDLE out = InheritedHandle(files.out, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = InheritedHandle(files.err, GENERIC_WRITE, CREATE_ALWAYS);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  const bool started = ::CreateProcessW(Wide(command.front()).c_str(), line.data(), nullptr,
                                        nullptr, TRUE, 0, nullptr, nullptr, &startup, &process);
  for (const HANDLE handle : {in, out, err}) {
    if (handle != INVALID_HANDLE_VALUE) ::CloseHandle(handle);
  }
  if (!started) {
    ADD_FAILURE() << "CreateProcessW failed with error " << ::GetLastError();
    return -1;
  }
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(process.hProcess, &status);
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(status);
#else
  std::vector<char*> argv;
  argv.reserve(command.size() + 1);
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // fork rather than posix_spawn: the child may have to become another user first.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const auto redirect = [](const fs::path& path, int flags, int to) {
      const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
      return fd >= 0 && ::dup2(fd, to) == to;
    };
    if (!redirect(files.in, O_RDONLY, STDIN_FILENO) ||
        !redirect(files.out, O_WRONLY | O_CREAT | O_TRUNC, STDOUT_FILENO) ||
        !redirect(files.err, O_WRONLY | O_CREAT | O_TRUNC, STDERR_FILENO)) {
      ::_exit(125);
    }
    if (inChild && !inChild()) ::_exit(126);
    ::execv(argv.front(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

}  // namespace zerft::run_program
