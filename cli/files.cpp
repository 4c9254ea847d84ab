#include "files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "errors.h"
#include "line_breaks.h"

namespace zerft::cli {

namespace {

[[noreturn]] void CannotOpen(const std::string& path) {
  throw ConversionError(CannotOpenFileMessage(path));
}

[[noreturn]] void CannotCreate(const std::string& path) {
  throw ConversionError(CannotCreateFileMessage(path));
}

bool ReadAll(int fd, std::string& into) {
  char chunk[1 << 16];
  while (true) {
    const ssize_t n = read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    into.append(chunk, static_cast<std::size_t>(n));
  }
}

}  // namespace

InputBytes::InputBytes(const std::string& path) {
  const bool standardInput = path.empty() || path == "-";
  const std::string shownPath = standardInput ? "-" : path;
  const int fd = standardInput ? STDIN_FILENO : open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) CannotOpen(shownPath);
  struct stat info {};
  const bool statted = fstat(fd, &info) == 0;
  if (!statted || S_ISDIR(info.st_mode)) {
    if (!standardInput) close(fd);
    CannotOpen(shownPath);
  }
  if (S_ISREG(info.st_mode) && info.st_size > 0) {
    mappedSize_ = static_cast<std::size_t>(info.st_size);
    void* mapping = mmap(nullptr, mappedSize_, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapping != MAP_FAILED) {
      mapping_ = mapping;
      madvise(mapping_, mappedSize_, MADV_SEQUENTIAL);
      bytes_ = std::string_view(static_cast<const char*>(mapping_), mappedSize_);
    } else {
      mappedSize_ = 0;
    }
  }
  if (!mapping_) {
    const bool read = ReadAll(fd, owned_);
    if (!read) {
      if (!standardInput) close(fd);
      CannotOpen(shownPath);
    }
    bytes_ = owned_;
  }
  if (!standardInput) close(fd);
  if (!HasOnlyCrLfBreaks(bytes_)) Normalize();
}

// Makes the line breaks CR LF into a text of its own. A mapped file is given back to the system
// piece by piece as it is copied, so that the two texts are never both in memory whole.
void InputBytes::Normalize() {
  constexpr std::size_t kPiece = 32u << 20;  // a multiple of the page size
  std::string normalized;
  normalized.reserve(bytes_.size() + bytes_.size() / 8);
  std::size_t done = 0;
  while (done < bytes_.size()) {
    std::size_t end = std::min(bytes_.size(), done + kPiece);
    // A CR LF pair stays whole within one piece.
    if (end < bytes_.size() && bytes_[end - 1] == '\r' && bytes_[end] == '\n') ++end;
    normalized += NormalizeLineBreaks(bytes_.substr(done, end - done));
    if (mapping_) {
      const std::size_t released = (end / kPiece) * kPiece;
      const std::size_t before = (done / kPiece) * kPiece;
      if (released > before) munmap(static_cast<char*>(mapping_) + before, released - before);
    }
    done = end;
  }
  if (mapping_) {
    const std::size_t released = (bytes_.size() / kPiece) * kPiece;
    if (released < mappedSize_) {
      munmap(static_cast<char*>(mapping_) + released, mappedSize_ - released);
    }
    mapping_ = nullptr;
  }
  owned_ = std::move(normalized);
  bytes_ = owned_;
}

InputBytes::~InputBytes() {
  if (mapping_) munmap(mapping_, mappedSize_);
}

OutputFile::OutputFile(const std::string& path) : path_(path) {
  if (path.empty() || path == "-") {
    fd_ = STDOUT_FILENO;
    return;
  }
  struct stat info {};
  const bool exists = stat(path.c_str(), &info) == 0;
  if (exists && S_ISDIR(info.st_mode)) CannotCreate(path);
  if (exists && !S_ISREG(info.st_mode)) {
    // A device or a pipe is written in place: there is no file to replace.
    fd_ = open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd_ < 0) CannotCreate(path);
    return;
  }
  if (exists && (access(path.c_str(), W_OK) != 0 || (info.st_mode & 0222) == 0)) {
    CannotCreate(path);
  }
  const std::filesystem::path target(path);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::string name = ".";
  name += target.filename().string();
  name += ".zerft-XXXXXX";
  temporary_ = (folder / name).string();
  fd_ = mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    temporary_.clear();
    CannotCreate(path);
  }
  if (exists) {
    // The new file keeps the old one's permissions and, where allowed, its owner.
    if (fchown(fd_, info.st_uid, info.st_gid) != 0) { /* not ours to give away: keep ours */
    }
    fchmod(fd_, info.st_mode & 07777);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(fd_, 0666 & ~mask);
  }
}

OutputFile::~OutputFile() {
  if (fd_ >= 0 && fd_ != STDOUT_FILENO) close(fd_);
  if (!temporary_.empty() && !committed_) unlink(temporary_.c_str());
}

void OutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw ConversionError(std::string(kStreamWriteError));
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

void OutputFile::Commit() {
  if (temporary_.empty()) return;
  const int fd = fd_;
  fd_ = -1;
  if (close(fd) != 0) throw ConversionError(std::string(kStreamWriteError));
  if (rename(temporary_.c_str(), path_.c_str()) != 0) CannotCreate(path_);
  committed_ = true;
}

}  // namespace zerft::cli
