// The names file NAMES.dat: the host's list of the run's files.
#include "engine/names.hpp"

#include "core/diagnostics.hpp"
#include "report/format.hpp"
#include "report/message_text.hpp"

namespace quendo {

namespace {

std::string trimRight(std::string text) {
  const auto end = text.find_last_not_of(' ');
  text.erase(end == std::string::npos ? 0 : end + 1);
  return text;
}

void reportShortNamesFile(const MessageSink& sink) {
  // The message goes to the sink only: the report is not open yet.
  static const Format kShortNames{"(' PLEASE CREATE AN INPUT DATA FILE AND SAVE IT'/' BEFORE COMPUTATION.  TRY IT AGAIN!')"};
  say(sink, MessageKind::Warning, messageText(kShortNames));
}

}  // namespace

NamesFileResult readNamesFile(NamesRecord& names, const std::filesystem::path& path, const MessageSink& sink) {
  RecordReader reader;
  if (!reader.open(path.string())) {
    return {false, "cannot open the names file " + path.string()};
  }
  try {
    names.version = reader.readFixed("NAMES FILE RECORD 1 (VERSION LABEL)", 12);
    names.text2 = reader.readFixed("NAMES FILE RECORD 2", 256);
    names.text3 = reader.readFixed("NAMES FILE RECORD 3", 256);
    reader.readInto("NAMES FILE RECORD 4", names.number);
  } catch (const InputError& error) {
    return {false, error.what()};
  }
  // Records 5 to 10: a short file keeps the names read so far; a name not
  // read keeps the value it had from an earlier run.
  std::string* const fileNames[] = {&names.input, &names.report, &names.plot,
                                    &names.monitor, &names.curve, &names.pressure};
  for (std::string* name : fileNames) {
    try {
      *name = trimRight(reader.readFixed("NAMES FILE FILE NAME", 255));
    } catch (const InputError&) {
      reportShortNamesFile(sink);
      break;
    }
  }
  return {true, {}};
}

}  // namespace quendo
