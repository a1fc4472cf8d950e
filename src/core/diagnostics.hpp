#pragma once
// Saying something through the run's sink.
#include <string>
#include <utility>

#include "quendo/diagnostics.hpp"

namespace quendo {

inline void say(const MessageSink& sink, MessageKind kind, std::string text) {
  if (sink) sink(Message{kind, std::move(text)});
}

}  // namespace quendo
