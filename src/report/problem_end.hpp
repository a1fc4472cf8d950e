#pragma once
// The two report messages that end a problem early from several input groups
// and from the wall analysis, and the position of the reader for messages.
#include <string>

#include "core/reader.hpp"
#include "core/structure_state.hpp"
#include "core/textfile.hpp"

namespace quendo {

// "file, line n": where the reader stands after the record just read.
std::string inputPosition(const RecordReader& input);

// "file, line n: CONTROL RECORD": the control record as the user wrote it,
// for the faults of its counts and options found while later groups are read.
std::string controlRecordPosition(const RecordReader& input, const ControlRecord& control);

// The one check of a count of records against the table that takes them. A
// negative count is an input error at `position` ("file, line n: RECORD");
// a count beyond `capacity` ends the problem with the storage message. A
// negative capacity means the records are skipped and need no table. Counts
// whose negative value the input rules end silently are tested for it by
// their reader before they come here.
void checkCount(TextFile& report, const std::string& position, const std::string& what, int count, int capacity);

// Writes the storage message to the report and ends the problem; `detail`
// says which table overflowed (for stderr and the host).
[[noreturn]] void endWithTooMuchData(TextFile& report, const std::string& detail = {});

// Writes "ERROR STOP -- STATIONS NOT IN ORDER" and ends the problem.
[[noreturn]] void endWithStationsNotInOrder(TextFile& report);

}  // namespace quendo
