// Placeholder until this group is built.
#include "report/format.hpp"

namespace quendo {

struct Format::Program { std::string notation; };
Format::Format(std::string_view notation) : program_(std::make_unique<Program>(Program{std::string(notation)})) {}
Format::~Format() = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;
void Format::write(TextFile& out, std::span<const FormatItem>) const { out.put(program_->notation); out.endLine(); }
const std::string& Format::notation() const { return program_->notation; }
void writeListRecord(TextFile& out, std::span<const FormatItem>) { out.endLine(); }
}  // namespace quendo
