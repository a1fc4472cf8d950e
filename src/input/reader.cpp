// Placeholder until this group is built.
#include "input/reader.hpp"

namespace quendo {

// State holds only the name given to open or openText; the reader keeps no position and no text.
struct RecordReader::State { std::string name; };
RecordReader::RecordReader() : state_(std::make_unique<State>()) {}
RecordReader::~RecordReader() = default;
RecordReader::RecordReader(RecordReader&&) noexcept = default;
RecordReader& RecordReader::operator=(RecordReader&&) noexcept = default;
// Records the path and returns false, and isOpen reports false too, so a caller that checks either
// result treats the file as not opened.
bool RecordReader::open(const std::string& path) { state_->name = path; return false; }
void RecordReader::openText(std::string name, std::string) { state_->name = std::move(name); }
void RecordReader::close() {}
bool RecordReader::isOpen() const { return false; }
const std::string& RecordReader::fileName() const { return state_->name; }
int RecordReader::lineNumber() const { return 0; }
// Returns width spaces (character 32) whatever is asked; atEnd reports the end of input, and the
// readItem overloads leave their arguments unchanged.
std::string RecordReader::readFixed(std::string_view, int width) { return std::string(static_cast<std::size_t>(width), 32); }
bool RecordReader::atEnd() { return true; }
void RecordReader::beginRecord(std::string_view) {}
void RecordReader::endRecord() {}
void RecordReader::readItem(int&) {}
void RecordReader::readItem(std::int64_t&) {}
void RecordReader::readItem(double&) {}
void RecordReader::readItem(std::string&) {}
}  // namespace quendo
