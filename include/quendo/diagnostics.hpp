#pragma once
// Messages of a run. The engine itself never writes to the process's
// streams: every progress line, warning and error it has to say goes to the
// sink given with the run, on the thread that runs the analysis. The default
// sink writes them to stderr as the command and the C entry have always
// shown them; a host that wants them elsewhere (a notebook, a log, nowhere)
// passes its own.
#include <functional>
#include <string>

#include "quendo/export.h"

namespace quendo {

enum class MessageKind {
  Progress,  // the run is busy with something (" READ SOIL DATA....")
  Warning,   // the run goes on, or stops, but the user should look
  Error,     // an input error, a stop, files not opened or not written
};

struct Message {
  MessageKind kind = MessageKind::Progress;
  std::string text;  // one or more lines, without the final newline
};

using MessageSink = std::function<void(const Message&)>;

// Writes each message's text and a newline to stderr, unbuffered.
QUENDO_API MessageSink stderrSink();

}  // namespace quendo
