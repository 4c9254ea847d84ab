#include "output_file.h"

namespace zerft {

namespace sf = system_files;

namespace {

[[noreturn]] void StreamWriteError() { throw FileError(FileProblem::kStreamWrite); }

}  // namespace

OutputFile::OutputFile(const std::string& path) : shownPath_(ShownPath(path)) {
  if (NamesStandardStream(path)) {
    file_ = sf::StandardOutput();
    return;
  }
  const std::optional<std::string> target = sf::FollowLinks(path);
  if (!target) CannotCreate();
  target_ = *target;
  const sf::Status old = sf::StatusOf(target_);
  const bool exists = old.kind != sf::Kind::kMissing;
  if (old.kind == sf::Kind::kFolder) CannotCreate();
  if (exists && (old.writeProtected || !sf::MayWrite(target_))) CannotCreate();
  if (old.kind == sf::Kind::kOther) {
    file_ = sf::OpenToWrite(target_);
    if (!file_.IsOpen()) CannotCreate();
    return;
  }
  file_ = sf::CreateTemporaryBeside(target_, temporary_);
  if (file_.IsOpen()) {
    way_ = Way::kReplace;
    // Without the old file's rights the new one would open it to others or shut out its users.
    if (!sf::SetRights(file_, exists ? &old : nullptr)) CannotCreate();
    return;
  }
  temporary_.clear();
  if (!exists) CannotCreate();
  file_ = sf::OpenToWrite(target_);
  if (!file_.IsOpen()) CannotCreate();
  way_ = Way::kOverwrite;
  oldSize_ = old.size;
}

OutputFile::~OutputFile() {
  if (way_ == Way::kReplace && !committed_) {
    file_.Close();
    sf::Remove(temporary_);
  }
}

void OutputFile::CannotCreate() const { throw FileError(FileProblem::kCannotCreate, shownPath_); }

void OutputFile::Write(std::string_view bytes) {
  if (bytes.empty()) return;
  if (way_ == Way::kOverwrite) {
    // Writing over the file before the whole text is known could lose its old bytes midway.
    held_.append(bytes);
  } else if (!sf::WriteAll(file_, bytes)) {
    StreamWriteError();
  }
}

void OutputFile::Commit() { Finish({}); }

void OutputFile::Finish(std::string_view last) {
  if (way_ == Way::kOverwrite) {
    const std::uint64_t size = held_.size() + last.size();
    if (!sf::Reserve(file_, size, oldSize_)) StreamWriteError();
    if (!sf::WriteAllAt(file_, held_, 0) || !sf::WriteAllAt(file_, last, held_.size()) ||
        !sf::Resize(file_, size)) {
      StreamWriteError();
    }
    held_.clear();
  } else {
    Write(last);
  }
  const bool standardOutput = target_.empty();
  if (standardOutput) return;
  // A device or a pipe has nothing to put on a disk; a file is on it before it counts as saved.
  if (way_ != Way::kStream && !sf::Sync(file_)) StreamWriteError();
  if (!file_.Close()) StreamWriteError();
  if (way_ == Way::kReplace) {
    if (!sf::Replace(temporary_, target_)) CannotCreate();
    committed_ = true;
  }
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  OutputFile file(path);
  file.Finish(bytes);
}

}  // namespace zerft
