#pragma once
// The host's request to end a run early, as the phases see it. The host
// hands the driver a std::stop_token; the phases only ever ask it one
// question, once per pass. <stop_token> brings threads, atomics and
// semaphores with it, so the token stays in the driver that owns it and the
// run state carries this small view of it instead. The question keeps the
// token's own name, so a phase reads as if it held the token.
namespace quendo {

class StopRequest {
 public:
  // Asks `token` through `poll`; the token must outlive every question.
  using Poll = bool (*)(const void* token);

  StopRequest() = default;  // a run nobody can stop
  StopRequest(Poll poll, const void* token) : poll_(poll), token_(token) {}

  bool stop_requested() const { return poll_ != nullptr && poll_(token_); }

 private:
  Poll poll_ = nullptr;
  const void* token_ = nullptr;
};

}  // namespace quendo
