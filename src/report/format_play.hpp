#pragma once
// Playing a checked notation as one write: groups repeated, the reversion
// taken while items are left, every item handed to the handler that does the
// output (report/format.cpp). Short notations are played from the items their
// check kept, long ones by reading the text again.
#include <cstddef>

#include "report/format_notation.hpp"

namespace quendo {

// The items of a checked notation as kept by the check.
class StoredTokens {
 public:
  explicit StoredTokens(const FormatLayout& layout) : layout_(layout) {}
  std::size_t position() const { return next_; }
  void seek(std::size_t pos) { next_ = pos; }
  FormatToken next(int /*depth*/) {
    const StoredToken& s = layout_.tokens[next_++];
    FormatToken t;
    t.kind = s.kind;
    t.count = s.count;
    if (s.kind == FormatToken::Kind::Literal) {
      t.text = layout_.text.substr(s.offset, s.length);
      t.quote = s.quote;
    } else if (s.kind == FormatToken::Kind::Data) {
      t.data = EditDescriptor{s.edit, s.hasWidth, s.hasDigits, s.count, s.width, s.digits, s.expDigits};
    }
    return t;
  }

 private:
  const FormatLayout& layout_;
  std::size_t next_ = 0;
};

// Plays the items of `source` (positioned at the start of the notation's
// list) into the handler; see playFormat.
template <class Source, class Handler>
void playItems(Source& source, std::size_t reversion, Handler& handler) {
  struct Frame {
    std::size_t body;
    int remaining;
  };
  Frame stack[kMaxFormatNesting];
  int depth = 0;
  for (;;) {
    const FormatToken t = source.next(depth);
    switch (t.kind) {
      case FormatToken::Kind::Literal: handler.literal(t.text, t.quote); break;
      case FormatToken::Kind::Skip: handler.skip(t.count); break;
      case FormatToken::Kind::Slash: handler.slash(t.count); break;
      case FormatToken::Kind::Scale: handler.scale(t.count); break;
      case FormatToken::Kind::OpenLine: break;  // acts at the end of the write
      case FormatToken::Kind::Colon:
        if (!handler.itemsLeft()) return;
        break;
      case FormatToken::Kind::Data:
        for (int r = 0; r < t.data.repeat; ++r) {
          if (!handler.data(t.data)) return;
        }
        break;
      case FormatToken::Kind::GroupOpen:
        stack[depth++] = Frame{source.position(), t.count};
        break;
      case FormatToken::Kind::GroupClose:
        if (--stack[depth - 1].remaining > 0) {
          source.seek(stack[depth - 1].body);
        } else {
          --depth;
        }
        break;
      case FormatToken::Kind::End:
        if (!handler.itemsLeft()) return;
        // Items left over: a new record, and the notation again from its
        // last top-level group (with that group's repeat count) or its start.
        handler.reversion();
        depth = 0;
        source.seek(reversion);
        break;
    }
  }
}

// Plays a checked notation into a handler, as one write. The handler provides
//   void literal(std::string_view text, char quote);   // quote 0: taken as is
//   void skip(int n);  void slash(int n);  void scale(int k);
//   bool itemsLeft() const;
//   bool data(const EditDescriptor&);  // one item; false when none was left
//   void reversion();                  // items left at the end: a new record
// The write stops at the first data descriptor (or colon) that finds no item
// left, or at the end of the notation when no item is left.
template <class Handler>
void playFormat(const FormatLayout& layout, Handler& handler) {
  if (layout.stored) {
    StoredTokens tokens(layout);
    return playItems(tokens, layout.reversionToken, handler);
  }
  FormatScanner scan(layout.text);
  scan.seek(layout.body);
  playItems(scan, layout.reversion, handler);
}

}  // namespace quendo
