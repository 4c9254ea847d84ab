#pragma once
// What the input and the output of the file layer share: its error, and the name of the
// standard streams.

#include <string>

#include "errors.h"

namespace zerft {

// What kept a file from being read or written.
enum class FileProblem {
  kCannotOpen,    // "Cannot open file %s": missing, a folder, no rights
  kCannotCreate,  // "Cannot create file %s": read-only, folder missing or without rights
  kStreamRead,    // "Stream read error": a read that failed midway
  kStreamWrite,   // "Stream write error": a write that stopped short, such as on a full disk
  kTextExceedsMemoCapacity,  // "Text exceeds memo capacity": past the size that a box takes
};

// A file that cannot be read or written. Its message is the command line's, in English; it may
// name a path, in the bytes that the system spells it with (UTF-8 on a desktop), unlike the core's
// messages, which are code page 1251 text: a window shows it as UTF-8, or words the problem in
// its own language (app/messages.h).
class FileError : public ConversionError {
 public:
  // The error of `problem` for the file named `shownPath` (ShownPath), which the messages of
  // kCannotOpen and kCannotCreate name.
  explicit FileError(FileProblem problem, const std::string& shownPath = {})
      : ConversionError(MessageOf(problem, shownPath)), problem_(problem), path_(shownPath) {}

  FileProblem Problem() const { return problem_; }
  // The path that the message names, as ShownPath gives it; empty for the other problems.
  const std::string& Path() const { return path_; }

 private:
  static std::string MessageOf(FileProblem problem, const std::string& shownPath) {
    switch (problem) {
      case FileProblem::kCannotOpen:
        return CannotOpenFileMessage(shownPath);
      case FileProblem::kCannotCreate:
        return CannotCreateFileMessage(shownPath);
      case FileProblem::kStreamRead:
        return std::string(kStreamReadError);
      case FileProblem::kStreamWrite:
        return std::string(kStreamWriteError);
      case FileProblem::kTextExceedsMemoCapacity:
        break;
    }
    return std::string(kTextExceedsMemoCapacity);
  }

  FileProblem problem_;
  std::string path_;
};

// The path as the messages name it: "-" for standard input or output, which "" names as well.
inline std::string ShownPath(const std::string& path) { return path.empty() ? "-" : path; }
inline bool NamesStandardStream(const std::string& path) { return ShownPath(path) == "-"; }

}  // namespace zerft
