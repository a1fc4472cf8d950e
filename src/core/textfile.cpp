/*
 * Implements TextFile's writes. Bytes collect in one 64 KiB buffer that drain hands to an
 * unbuffered C stream, or they go to a string when the file is in memory. flush, close and
 * putUnbuffered each drain first, so bytes reach the file in the order written. Each failed write,
 * flush or close goes through recordFailure, which keeps only the first reason.
 */
#include "core/textfile.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

namespace quendo {

TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    // Closing first sends this file's own buffered bytes to its own file before the other's state
    // replaces them.
    close();
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    used_ = std::exchange(other.used_, 0);
    inMemory_ = std::exchange(other.inMemory_, false);
    lineOpen_ = std::exchange(other.lineOpen_, false);
    midLine_ = std::exchange(other.midLine_, false);
    path_ = std::move(other.path_);
    memory_ = std::move(other.memory_);
    failure_ = std::exchange(other.failure_, {});
  }
  return *this;
}

TextFile::~TextFile() { close(); }

bool TextFile::open(const std::string& path) {
  close();
  path_ = path;
  memory_.clear();
  failure_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  lineOpen_ = midLine_ = false;
  used_ = 0;
  if (file_ == nullptr) return false;
  // This buffer is the only one: each drain reaches the system at once, so a
  // failure is seen by the write that meets it.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  // The buffer is allocated once and kept when the file is reopened.
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  return true;
}

void TextFile::openInMemory() {
  close();
  path_.clear();
  memory_.clear();
  failure_.clear();
  inMemory_ = true;
  lineOpen_ = midLine_ = false;
}

void TextFile::close() {
  if (!isOpen()) return;
  // Ending an open line first makes the last line of the file end with '\n', in memory or on disk.
  if (midLine_) endLine();
  if (file_ != nullptr) {
    // On a full disk this is where the last block is lost.
    drain();
    if (std::fclose(file_) != 0) recordFailure("close failed");
    file_ = nullptr;
  }
  inMemory_ = false;  // the collected text stays readable through contents()
  lineOpen_ = false;
}

void TextFile::flush() {
  if (file_ == nullptr) return;
  drain();
  if (std::fflush(file_) != 0) recordFailure("write failed");
}

void TextFile::drain() {
  if (used_ == 0) return;
  if (std::fwrite(buffer_.get(), 1, used_, file_) != used_) recordFailure("write failed");
  used_ = 0;
}

void TextFile::recordFailure(const char* what) {
  // errno is read before anything can change it; any later failure is dropped so the first reason
  // stays.
  const int error = errno;
  if (!failure_.empty()) return;
  failure_ = what;
  if (error != 0) failure_ += std::string(": ") + std::strerror(error);
}

void TextFile::putUnbuffered(std::string_view bytes) {
  if (file_ != nullptr) {
    drain();
    // Pieces shorter than the buffer start the emptied buffer again; a 70000-byte piece exceeds
    // 65536 and is written directly.
    if (bytes.size() < kBufferSize) {
      std::memcpy(buffer_.get(), bytes.data(), bytes.size());
      used_ = bytes.size();
    } else if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
      recordFailure("write failed");
    }
  } else if (inMemory_) {
    memory_.append(bytes);
  } else {
    // A closed file ignores the write and leaves midLine_ as it was.
    return;
  }
  midLine_ = true;
}

}  // namespace quendo
