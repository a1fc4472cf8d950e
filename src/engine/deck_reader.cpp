// The public face of the record reader: the same reading, with the engine's
// input errors handed on as DeckError under the same message.
#include "quendo/deck_reader.hpp"

#include <utility>

#include "core/errors.hpp"
#include "core/reader.hpp"

namespace quendo {

// Holds the record reader behind the public type; each DeckReader owns one through impl_.
struct DeckReader::Impl {
  RecordReader reader;
};

namespace {

// Runs f and passes its result through; an InputError leaves as a DeckError with the same message
// text, and any other exception passes unchanged.
template <class F>
auto translated(F&& f) -> decltype(f()) {
  try {
    return f();
  } catch (const InputError& e) {
    throw DeckError(e.what());
  }
}

}  // namespace

// The reader works on the given text, kept under `name`.
DeckReader::DeckReader(std::string name, std::string text) : impl_(std::make_unique<Impl>()) {
  impl_->reader.openText(std::move(name), std::move(text));
}
DeckReader::~DeckReader() = default;
DeckReader::DeckReader(DeckReader&&) noexcept = default;
DeckReader& DeckReader::operator=(DeckReader&&) noexcept = default;

// Reads `width` characters of a fixed field; `what` names the item being read.
std::string DeckReader::readFixed(std::string_view what, int width) {
  return translated([&] { return impl_->reader.readFixed(what, width); });
}

// These queries go straight to the reader without translation.
int DeckReader::lineNumber() const { return impl_->reader.lineNumber(); }
bool DeckReader::atEnd() { return impl_->reader.atEnd(); }
const std::string& DeckReader::fileName() const { return impl_->reader.fileName(); }

// Unlike end and the item reads, begin is not wrapped in translated.
void DeckReader::begin(std::string_view what) { impl_->reader.beginRecord(what); }
void DeckReader::item(int& value) { translated([&] { impl_->reader.readItem(value); }); }
void DeckReader::item(double& value) { translated([&] { impl_->reader.readItem(value); }); }
void DeckReader::item(std::string& value) { translated([&] { impl_->reader.readItem(value); }); }
void DeckReader::end() { translated([&] { impl_->reader.endRecord(); }); }

}  // namespace quendo
