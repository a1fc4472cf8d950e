#include "core/textfile.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

namespace quendo {

TextFile::TextFile(TextFile&& other) noexcept { *this = std::move(other); }

TextFile& TextFile::operator=(TextFile&& other) noexcept {
  if (this != &other) {
    close();
    file_ = std::exchange(other.file_, nullptr);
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
  return file_ != nullptr;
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
  if (midLine_) endLine();
  if (file_ != nullptr) {
    // fclose flushes what is buffered: on a full disk this is where the
    // last block is lost.
    if (std::fclose(file_) != 0) recordFailure("close failed");
    file_ = nullptr;
  }
  inMemory_ = false;  // the collected text stays readable through contents()
  lineOpen_ = false;
}

void TextFile::flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) recordFailure("write failed");
}

void TextFile::recordFailure(const char* what) {
  const int error = errno;
  if (!failure_.empty()) return;
  failure_ = what;
  if (error != 0) failure_ += std::string(": ") + std::strerror(error);
}

void TextFile::put(std::string_view bytes) {
  if (bytes.empty()) return;
  if (file_ != nullptr) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) recordFailure("write failed");
  } else if (inMemory_) {
    memory_.append(bytes);
  } else {
    return;
  }
  midLine_ = true;
}

void TextFile::put(char c) { put(std::string_view(&c, 1)); }

void TextFile::endLine() {
  if (file_ != nullptr) {
    if (std::fputc('\n', file_) == EOF) recordFailure("write failed");
  } else if (inMemory_) {
    memory_.push_back('\n');
  }
  midLine_ = false;
  lineOpen_ = false;
}

}  // namespace quendo
