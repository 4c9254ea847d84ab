#pragma once
// The file cases that the window and zerft-convert meet alike, as one table: each row loads or
// saves one kind of path and states the message that the user reads and what the path holds
// afterwards. Two drivers run it: tests/cli/cli_test.cpp against zerft-convert, and
// window/tests/file_test.cpp against the window. Besides what a row states, every row checks
// that nothing else in its folder changed and that no file was left over; that a replaced file
// kept its permissions and its owner, and that a symbolic link stayed one. On Windows the rows
// that need what only a POSIX system has are skipped, each with its reason (NotOnThisSystem).

#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace zerft::file_cases {

namespace fs = std::filesystem;

enum class Action { kLoad, kSave };

// What the path of a case names. Each is made in a folder of root's (0755), the case folder.
enum class Place {
  kMissingFile,      // missing.map: no such file
  kMissingFolder,    // no/such/folder.txt
  kFolder,           // folder.d: a folder
  kFile,             // file.txt: root's, 0640: no ordinary user may read or write it
  kReadOnlyFile,     // readonly.txt: root's, 0444
  kFileWithoutBits,  // locked.map: root's, without any permission bit
  kNobodysFile,      // mine.txt: nobody's, 0644: nobody may write it, not replace it
  kFifo,             // pipe.fifo: a pipe, with a thread at its other end
  kSymlink,          // link.txt: a relative link to file.txt
  kDanglingSymlink,  // dangling.txt: a link to gone.txt, which does not exist
  kDevNull,          // /dev/null, NUL on Windows
  kDevFull,          // /dev/full: every write fails as on a full disk
  kFailingRead,      // /proc/self/mem: opens, and its first read fails
};

enum class User { kRoot, kNobody };

// The text that a save writes: each driver has its own text of each size. The old text of a file
// is about 100 kB.
enum class Saved {
  kNone,
  kShort,  // below 100 bytes
  kEmpty,
  kMedium,  // about 60 kB: less than the old text
  kLarge,   // about 300 kB: more than the old text
};

// After a load: what the input holds. After a save: what the path holds.
enum class Holds {
  kAsBefore,  // load: the input keeps its text; save: the path holds what it held, or nothing
  kText,      // load: the file's text, with CR LF line breaks; save: the saved text
  kEmpty,     // load: an empty text
  kUnread,    // save: a device, not read back
};

struct FileCase {
  const char* name;
  Action action;
  Place place;
  User user;
  Saved saved;
  std::uint64_t fileSizeLimit;  // 0: none
  const char* message;          // as the user reads it, with the period; %s: the path; "": none
  Holds holds;
};

// clang-format off
inline const FileCase kFileCases[] = {
  // name                          action         place                    user           saved            limit       message                    holds
  {"LoadMissingFile",              Action::kLoad, Place::kMissingFile,     User::kRoot,   Saved::kNone,    0,          "Cannot open file %s.",    Holds::kAsBefore},
  {"LoadFolder",                   Action::kLoad, Place::kFolder,          User::kRoot,   Saved::kNone,    0,          "Cannot open file %s.",    Holds::kAsBefore},
  {"LoadWithoutReadRights",        Action::kLoad, Place::kFile,            User::kNobody, Saved::kNone,    0,          "Cannot open file %s.",    Holds::kAsBefore},
  {"LoadFile",                     Action::kLoad, Place::kFile,            User::kRoot,   Saved::kNone,    0,          "",                        Holds::kText},
  {"LoadAsRootWithoutReadBits",    Action::kLoad, Place::kFileWithoutBits, User::kRoot,   Saved::kNone,    0,          "",                        Holds::kText},
  {"LoadInAFolderWithoutRights",   Action::kLoad, Place::kNobodysFile,     User::kNobody, Saved::kNone,    0,          "",                        Holds::kText},
  {"LoadDevice",                   Action::kLoad, Place::kDevNull,         User::kRoot,   Saved::kNone,    0,          "",                        Holds::kEmpty},
  {"LoadFailingRead",              Action::kLoad, Place::kFailingRead,     User::kRoot,   Saved::kNone,    0,          "Stream read error.",      Holds::kAsBefore},
  {"LoadFifo",                     Action::kLoad, Place::kFifo,            User::kRoot,   Saved::kNone,    0,          "",                        Holds::kText},
  {"LoadSymlink",                  Action::kLoad, Place::kSymlink,         User::kRoot,   Saved::kNone,    0,          "",                        Holds::kText},
  {"LoadDanglingSymlink",          Action::kLoad, Place::kDanglingSymlink, User::kRoot,   Saved::kNone,    0,          "Cannot open file %s.",    Holds::kAsBefore},

  {"SaveNewFile",                  Action::kSave, Place::kMissingFile,     User::kRoot,   Saved::kShort,   0,          "",                        Holds::kText},
  {"SaveInAMissingFolder",         Action::kSave, Place::kMissingFolder,   User::kRoot,   Saved::kShort,   0,          "Cannot create file %s.",  Holds::kAsBefore},
  {"SaveOverAFolder",              Action::kSave, Place::kFolder,          User::kRoot,   Saved::kShort,   0,          "Cannot create file %s.",  Holds::kAsBefore},
  {"SaveReplacesAFile",            Action::kSave, Place::kFile,            User::kRoot,   Saved::kShort,   0,          "",                        Holds::kText},
  {"SaveKeepsTheOwner",            Action::kSave, Place::kNobodysFile,     User::kRoot,   Saved::kShort,   0,          "",                        Holds::kText},
  {"SaveReadOnlyFile",             Action::kSave, Place::kReadOnlyFile,    User::kRoot,   Saved::kShort,   0,          "Cannot create file %s.",  Holds::kAsBefore},
  {"SaveFileWithoutBits",          Action::kSave, Place::kFileWithoutBits, User::kRoot,   Saved::kShort,   0,          "Cannot create file %s.",  Holds::kAsBefore},
  {"SaveWithoutWriteRights",       Action::kSave, Place::kFile,            User::kNobody, Saved::kShort,   0,          "Cannot create file %s.",  Holds::kAsBefore},
  {"SaveNewInAFolderWithoutRights",Action::kSave, Place::kMissingFile,     User::kNobody, Saved::kShort,   0,          "Cannot create file %s.",  Holds::kAsBefore},
  {"SaveInPlace",                  Action::kSave, Place::kNobodysFile,     User::kNobody, Saved::kShort,   0,          "",                        Holds::kText},
  {"SaveInPlaceEmpty",             Action::kSave, Place::kNobodysFile,     User::kNobody, Saved::kEmpty,   0,          "",                        Holds::kText},
  {"SaveInPlaceGrowing",           Action::kSave, Place::kNobodysFile,     User::kNobody, Saved::kLarge,   0,          "",                        Holds::kText},
  {"SaveInPlacePastTheSizeLimit",  Action::kSave, Place::kNobodysFile,     User::kNobody, Saved::kLarge,   200000,     "Stream write error.",     Holds::kAsBefore},
  {"SaveInPlaceShrinkingPastIt",   Action::kSave, Place::kNobodysFile,     User::kNobody, Saved::kMedium,  50000,      "Stream write error.",     Holds::kAsBefore},
  {"SavePastTheSizeLimit",         Action::kSave, Place::kFile,            User::kRoot,   Saved::kLarge,   200000,     "Stream write error.",     Holds::kAsBefore},
  {"SaveToADevice",                Action::kSave, Place::kDevNull,         User::kRoot,   Saved::kShort,   0,          "",                        Holds::kUnread},
  {"SaveToAFullDisk",              Action::kSave, Place::kDevFull,         User::kRoot,   Saved::kShort,   0,          "Stream write error.",     Holds::kUnread},
  {"SaveToAFifo",                  Action::kSave, Place::kFifo,            User::kRoot,   Saved::kLarge,   0,          "",                        Holds::kText},
  {"SaveThroughASymlink",          Action::kSave, Place::kSymlink,         User::kRoot,   Saved::kShort,   0,          "",                        Holds::kText},
  {"SaveThroughADanglingSymlink",  Action::kSave, Place::kDanglingSymlink, User::kRoot,   Saved::kShort,   0,          "",                        Holds::kText},
};
// clang-format on

// A row as test names and failures show it.
inline void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

// Why the case `c` cannot be made on this system, for its skip; nullptr when it can.
inline const char* NotOnThisSystem([[maybe_unused]] const FileCase& c) {
#ifdef _WIN32
  if (c.user == User::kNobody) return "a test on Windows has no other user to become";
  if (c.fileSizeLimit > 0) return "Windows has no file size limit of a process";
  switch (c.place) {
    case Place::kNobodysFile:
      return "a test on Windows has no other user to own a file";
    case Place::kFifo:
      return "Windows has no pipe that is a file in a folder";
    case Place::kSymlink:
    case Place::kDanglingSymlink:
      return "a symbolic link on Windows takes a privilege to make";
    case Place::kDevFull:
      return "Windows has no device that is always full";
    case Place::kFailingRead:
      return "Windows has no file whose first read fails";
    default:
      break;
  }
#endif
  return nullptr;
}

// Whether the case runs as another user or with a file size limit: a child process of its own.
inline bool NeedsItsOwnProcess(const FileCase& c) {
  return c.user != User::kRoot || c.fileSizeLimit > 0;
}

#ifndef _WIN32
inline constexpr uid_t kNobody = 65534;
#endif

// A SAMP script of about 100 kB (more than a pipe holds at once), its lines ended by `breaks` in
// turn: the old text of every file, written with LF, CR LF and CR mixed, and the text that a
// load of it reads, all CR LF.
inline std::string Script(const std::vector<std::string>& breaks) {
  std::string text;
  for (int i = 0; i < 2500; ++i) {
    text += "CreateObject(" + std::to_string(1000 + i % 9000) + ",1.5,-2.25," + std::to_string(i) +
            ",0,0,90);" + breaks[i % breaks.size()];
  }
  return text;
}
inline const std::string kOldText = Script({"\n", "\r\n", "\r"});
inline const std::string kLoadedText = Script({"\r\n"});

inline std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Makes `place` in `folder` (a folder of root's) and returns the path to load or save.
inline fs::path MakePlace(Place place, const fs::path& folder) {
  const auto file = [&](const char* name, fs::perms perms) {
    WriteBytes(folder / name, kOldText);
    fs::permissions(folder / name, perms);
    return folder / name;
  };
  switch (place) {
    case Place::kMissingFile:
      return folder / "missing.map";
    case Place::kMissingFolder:
      return folder / "no" / "such" / "folder.txt";
    case Place::kFolder:
      fs::create_directory(folder / "folder.d");
      return folder / "folder.d";
    case Place::kFile:
      return file("file.txt", fs::perms(0640));
    case Place::kReadOnlyFile:
      return file("readonly.txt", fs::perms(0444));
    case Place::kFileWithoutBits:
      return file("locked.map", fs::perms::none);
#ifndef _WIN32
    case Place::kNobodysFile: {
      fs::path mine = file("mine.txt", fs::perms(0644));
      EXPECT_EQ(::chown(mine.c_str(), kNobody, kNobody), 0);
      return mine;
    }
    case Place::kFifo:
      EXPECT_EQ(::mkfifo((folder / "pipe.fifo").c_str(), 0666), 0);
      return folder / "pipe.fifo";
#else
    case Place::kNobodysFile:
    case Place::kFifo:
      ADD_FAILURE() << "no such place on Windows";
      return folder / "none";
#endif
    case Place::kSymlink:
      file("file.txt", fs::perms(0640));
      fs::create_symlink("file.txt", folder / "link.txt");
      return folder / "link.txt";
    case Place::kDanglingSymlink:
      fs::create_symlink("gone.txt", folder / "dangling.txt");
      return folder / "dangling.txt";
    case Place::kDevNull:
#ifdef _WIN32
      return "NUL";
#else
      return "/dev/null";
#endif
    case Place::kDevFull:
      return "/dev/full";
    case Place::kFailingRead:
      return "/proc/self/mem";
  }
  return {};
}

// The message of `c` as the user reads it for `path`.
inline std::string MessageFor(const FileCase& c, const std::string& path) {
  std::string message = c.message;
  if (const std::size_t at = message.find("%s"); at != std::string::npos) {
    message.replace(at, 2, path);
  }
  return message;
}

#ifndef _WIN32

// In a child process before it acts: becomes the user of `c`, with its file size limit. The
// tests run as root, whom no permission stops: rights are tried as the user of a desktop has
// them. Returns false when it cannot.
inline bool BecomeUserOf(const FileCase& c) {
  if (c.user == User::kNobody && geteuid() == 0 &&
      (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
    return false;
  }
  if (c.fileSizeLimit > 0) {
    // The signal would end the process; the write is to fail instead.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{static_cast<rlim_t>(c.fileSizeLimit), static_cast<rlim_t>(c.fileSizeLimit)};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  }
  return true;
}

// The other end of a pipe: feeds it `text`, or reads all that comes through it. It stops waiting
// after a while when the side under test never opens the pipe, so that a fault fails the test
// instead of hanging it.
class FifoPeer {
 public:
  FifoPeer(const fs::path& path, Action action, std::string text)
      : thread_([this, path, action, text = std::move(text)] {
          if (action == Action::kLoad) {
            Feed(path, text);
          } else {
            Drain(path);
          }
        }) {}
  ~FifoPeer() {
    if (thread_.joinable()) thread_.join();
  }

  // Waits for the end of the pipe; returns what came through it.
  const std::string& Received() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  static constexpr auto kPatience = std::chrono::seconds(20);

  static void Feed(const fs::path& path, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    int fd = -1;
    // Opening without waiting fails until there is a reader.
    while ((fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0) {
      if (std::chrono::steady_clock::now() > deadline) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::fcntl(fd, F_SETFL, 0);
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::close(fd);
  }

  void Drain(const fs::path& path) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    // A pipe reads as ended until its writer comes: the reader waits for data or a hang-up.
    while (std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, 10) <= 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n > 0) {
        received_.append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EAGAIN) {
        break;
      }
    }
    ::close(fd);
  }

  std::string received_;
  std::thread thread_;
};

#else

// No case of Windows has a pipe (NotOnThisSystem): a row that would need one fails.
class FifoPeer {
 public:
  FifoPeer(const fs::path&, Action, const std::string&) { ADD_FAILURE() << "no pipe on Windows"; }
  const std::string& Received() { return received_; }

 private:
  std::string received_;
};

#endif

// What a folder holds, to find what a case changed besides its path.
struct Entry {
  fs::file_type type;
  std::string bytes;  // of a regular file
  std::string link;   // of a symbolic link: its target
  unsigned mode;
  unsigned owner;  // 0 on Windows, whose files have none of these
  unsigned group;
  bool operator==(const Entry&) const = default;
};
inline void PrintTo(const Entry& e, std::ostream* out) {
  *out << "{type " << static_cast<int>(e.type) << ", " << e.bytes.size() << " bytes, link '"
       << e.link << "', mode " << std::oct << e.mode << std::dec << ", owner " << e.owner << ":"
       << e.group << "}";
}
using Snapshot = std::map<std::string, Entry>;

inline Snapshot SnapshotOf(const fs::path& folder) {
  Snapshot entries;
  for (const auto& item : fs::recursive_directory_iterator(folder)) {
#ifdef _WIN32
    Entry entry{item.symlink_status().type(),
                {},
                {},
                static_cast<unsigned>(item.symlink_status().permissions()),
                0,
                0};
#else
    struct stat info {};
    ::lstat(item.path().c_str(), &info);
    Entry entry{item.symlink_status().type(), {},          {},
                info.st_mode & 07777,         info.st_uid, info.st_gid};
#endif
    if (entry.type == fs::file_type::regular) entry.bytes = ReadBytes(item.path());
    if (entry.type == fs::file_type::symlink) entry.link = fs::read_symlink(item.path()).string();
    entries[item.path().lexically_relative(folder).string()] = entry;
  }
  return entries;
}

// Checks what a case left in its folder: `before` as it was made, `path` its path, `saved` the
// text saved (for a save that wrote it).
inline void CheckFolderAfter(const FileCase& c, const fs::path& folder, const Snapshot& before,
                             const fs::path& path, const std::string& saved) {
  Snapshot after = SnapshotOf(folder);
  const bool wrote = c.action == Action::kSave && c.holds == Holds::kText;
  if (!wrote || c.place == Place::kFifo || !path.string().starts_with(folder.string())) {
    EXPECT_EQ(after, before) << "the folder changed";
    return;
  }
  // The file written: the path itself, or the file that its link names.
  fs::path target = path;
  if (fs::is_symlink(path)) target = path.parent_path() / fs::read_symlink(path);
  const std::string name = target.lexically_relative(folder).string();
  ASSERT_EQ(after.count(name), 1u) << name;
  const Entry written = after[name];
  EXPECT_EQ(written.type, fs::file_type::regular);
  EXPECT_TRUE(written.bytes == saved) << written.bytes.size() << " bytes, not " << saved.size();
  if (const auto old = before.find(name); old != before.end()) {
    EXPECT_EQ(written.mode, old->second.mode) << "the permissions changed";
    EXPECT_EQ(written.owner, old->second.owner) << "the owner changed";
    EXPECT_EQ(written.group, old->second.group) << "the group changed";
  } else {
#ifdef _WIN32
    EXPECT_EQ(written.mode & 0222u, 0222u) << "a new file is read-only";
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(written.mode, 0666u & ~mask) << "a new file's permissions";
    EXPECT_EQ(written.owner, geteuid());
#endif
  }
  after.erase(name);
  Snapshot rest = before;
  rest.erase(name);
  EXPECT_EQ(after, rest) << "a file was left over, or another changed";
}

}  // namespace zerft::file_cases
