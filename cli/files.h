#pragma once
// The input and output files of the command line.

#include <string>
#include <string_view>

namespace zerft::cli {

// The whole input as bytes with CR LF line breaks. A regular file is mapped, and used as it is
// when its breaks are all CR LF already; anything else is read into memory.
class InputBytes {
 public:
  // Reads `path`, or standard input when it is empty or "-". Throws ConversionError with
  // "Cannot open file %s" when the file cannot be opened or read.
  explicit InputBytes(const std::string& path);
  ~InputBytes();
  InputBytes(const InputBytes&) = delete;
  InputBytes& operator=(const InputBytes&) = delete;

  std::string_view Bytes() const { return bytes_; }

 private:
  void Normalize();

  void* mapping_ = nullptr;
  std::size_t mappedSize_ = 0;
  std::string owned_;
  std::string_view bytes_;
};

// The output: standard output, or a temporary file beside OUTPUT that takes its place only on
// Commit, so that a failed run never leaves OUTPUT half-written or destroys the file there.
class OutputFile {
 public:
  // Throws ConversionError with "Cannot create file %s" when OUTPUT cannot be written: its folder
  // is missing or closed, it is a folder, or it exists without write permission (checked by its
  // permission bits too, so that root is refused a read-only file).
  explicit OutputFile(const std::string& path);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Writes all of `bytes`; throws ConversionError("Stream write error") when a write fails.
  void Write(std::string_view bytes);
  // Puts the file in its place; throws ConversionError("Cannot create file %s") when it fails.
  void Commit();

 private:
  std::string path_;
  std::string temporary_;  // empty when writing in place (standard output, a device)
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace zerft::cli
