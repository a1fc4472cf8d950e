#pragma once
// One output file of a run, written as a byte stream: one byte per character,
// '\n' line ends, and a record ("line") that may be left open by a format so
// that the next write continues it.
//
// A write, flush or close that fails is recorded, never ignored: a report
// that stops mid-table on a full disk must not pass for a finished one. The
// first failure is kept (with the system's reason) for the run to report.
//
// The file keeps its own buffer: a report is written as many small pieces
// (a field, a literal, a line end), and appending them to memory is much
// cheaper than handing each to the C library.
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace quendo {

class TextFile {
 public:
  TextFile() = default;
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;
  TextFile(TextFile&& other) noexcept;
  TextFile& operator=(TextFile&& other) noexcept;
  ~TextFile();

  // Opens `path` for writing from its beginning (an existing file is replaced).
  bool open(const std::string& path);
  // Collects the output in memory instead of a file (tests, and a report
  // written before its file name is known).
  void openInMemory();
  // Ends an open line (the last line of a file is always ended), flushes and
  // closes. A failure of any of these is recorded.
  void close();
  void flush();
  // True once a write, flush or close of this file has failed.
  bool failed() const { return !failure_.empty(); }
  // The first failure in words ("write failed: No space left on device").
  const std::string& failure() const { return failure_; }
  bool isOpen() const { return file_ != nullptr || inMemory_; }
  const std::string& path() const { return path_; }
  // The text written so far when the file is in memory.
  const std::string& contents() const { return memory_; }

  // Appends bytes to the current line.
  void put(std::string_view bytes) {
    if (bytes.empty()) return;
    if (file_ != nullptr && bytes.size() <= kBufferSize - used_) {
      std::memcpy(buffer_.get() + used_, bytes.data(), bytes.size());
      used_ += bytes.size();
      midLine_ = true;
      return;
    }
    putUnbuffered(bytes);
  }
  void put(char c) { put(std::string_view(&c, 1)); }
  // Ends the current line.
  void endLine() {
    if (file_ != nullptr && used_ < kBufferSize) {
      buffer_[used_++] = '\n';
    } else if (inMemory_) {
      memory_.push_back('\n');
    } else if (file_ != nullptr) {
      putUnbuffered("\n");
    }
    midLine_ = false;
    lineOpen_ = false;
  }
  // True when the last write left its line open.
  bool lineOpen() const { return lineOpen_; }
  void setLineOpen(bool open) { lineOpen_ = open; }

 private:
  static constexpr std::size_t kBufferSize = std::size_t{1} << 16;

  // Appends to memory, or writes out the buffer and then the bytes (directly
  // when they would not fit in it).
  void putUnbuffered(std::string_view bytes);
  // Writes out what the buffer holds.
  void drain();
  void recordFailure(const char* what);

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
  bool inMemory_ = false;
  bool lineOpen_ = false;
  bool midLine_ = false;  // bytes have been written since the last '\n'
  std::string path_;
  std::string memory_;
  std::string failure_;
};

}  // namespace quendo
