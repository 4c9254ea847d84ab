#include "file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include "error_box.h"

namespace zerft {
namespace {

[[noreturn]] void CannotOpen(const QString& path) {
  throw WindowError(CannotOpenFileMessage(path.toUtf8().toStdString()));
}

[[noreturn]] void CannotCreate(const QString& path) {
  throw WindowError(CannotCreateFileMessage(path.toUtf8().toStdString()));
}

[[noreturn]] void StreamWriteError() { throw WindowError(std::string(kStreamWriteError)); }

// Writes to a file that is no regular file (a device, a pipe) in place: it cannot be replaced.
void WriteInPlace(const QString& path, std::string_view bytes) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) CannotCreate(path);
  const auto size = static_cast<qint64>(bytes.size());
  if (size > 0 && file.write(bytes.data(), size) != size) StreamWriteError();
}

// Writes over an existing regular file that cannot be replaced. The new length is reserved
// before the first byte is written: where the disk or the size limit cannot take it, the save
// fails with the old file whole. The file is cut to the new length only once every byte is in.
void OverwriteInPlace(const QString& path, const struct stat& old, std::string_view bytes) {
  const QByteArray native = QFile::encodeName(path);
  const int fd = ::open(native.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) CannotCreate(path);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } const closer{fd};
  const auto size = static_cast<off_t>(bytes.size());
  if (size > old.st_size && ::posix_fallocate(fd, 0, size) != 0) {
    // An emulated reservation may have grown the file before it stopped.
    [[maybe_unused]] const int cut = ::ftruncate(fd, old.st_size);
    StreamWriteError();
  }
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n =
        ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) StreamWriteError();
    done += static_cast<std::size_t>(n);
  }
  if (::ftruncate(fd, size) != 0) StreamWriteError();
}

}  // namespace

std::string ReadWholeFile(const QString& path, std::size_t maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) CannotOpen(path);
  std::string bytes;
  // The size is a first guess only: a file that is not regular has none, and one that is
  // written meanwhile may grow, so reading goes on to the end either way.
  bytes.resize(std::min(static_cast<std::size_t>(std::max<qint64>(file.size(), 0)), maxBytes) + 1);
  std::size_t got = 0;
  while (true) {
    if (got > maxBytes) throw WindowError(std::string(kTextExceedsMemoCapacity));
    if (got == bytes.size()) bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    const qint64 n = file.read(bytes.data() + got, static_cast<qint64>(bytes.size() - got));
    if (n < 0) throw WindowError("Stream read error");
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void WriteWholeFile(const QString& path, std::string_view bytes) {
  const QByteArray native = QFile::encodeName(path);
  struct stat old {};
  const bool exists = ::stat(native.constData(), &old) == 0;
  if (exists) {
    const bool noWriteBits = (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (S_ISDIR(old.st_mode) || noWriteBits || ::access(native.constData(), W_OK) != 0) {
      CannotCreate(path);
    }
    if (!S_ISREG(old.st_mode)) return WriteInPlace(path, bytes);
  }

  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (exists) return OverwriteInPlace(path, old, bytes);
    return WriteInPlace(path, bytes);
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (size > 0 && file.write(bytes.data(), size) != size) {
    file.cancelWriting();
    StreamWriteError();
  }
  if (!file.commit()) StreamWriteError();
  if (exists) ::chmod(native.constData(), old.st_mode & 07777);
}

}  // namespace zerft
