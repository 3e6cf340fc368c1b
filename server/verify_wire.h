#pragma once
// The pipe between the server's verifier pool and a `siren-dash --verify` worker.
//
// Every message is a frame: its length N as 4 bytes, little-endian (at most kMaxFrameBytes), then
// N bytes. The pool writes a request, the worker answers with one frame, in order, one at a time.
//   request: 1 byte D, D bytes of the date ("YYYY-MM-DD"), then the replay file's bytes.
//   answer:  1 byte kind, then its text:
//              'A' accepted  "SECONDS COINS FRAMES" (the re-simulated score; SECONDS as %.17g)
//              'R' refused   the reason, one line
//              'F' failed    what broke, one line
// The worker ends when its input ends (the WebAssembly one after its one answer); a frame it
// cannot read ends it too (exit code 2), for the stream can no longer be trusted.
#include <cstddef>
#include <string>
#include <string_view>

#include "server/verifier.h"

namespace server::wire {

constexpr size_t kMaxFrameBytes = (2u << 20) + 300;

std::string Request(std::string_view date, std::string_view replay);
// False when BODY is no request; DATE and REPLAY point into BODY.
bool ParseRequest(std::string_view body, std::string_view& date, std::string_view& replay);

// Busy has no answer of its own on the pipe: it is the pool's; it goes as Failed.
std::string Answer(const Verdict& verdict);
bool ParseAnswer(std::string_view body, Verdict& out);

enum class Read { Frame, End, Broken, TimedOut };
// A whole frame, its 4-byte length first. False when FD is gone.
bool WriteFrame(int fd, std::string_view body);
// The next frame's body. End: the stream ended cleanly between frames. Broken: it ended inside
// one, failed, or announced more than kMaxFrameBytes. TimedOut: no whole frame within
// TIMEOUT_SECONDS (none when negative).
Read ReadFrame(int fd, std::string& body, double timeoutSeconds);

// TEXT as one printable line: controls and line breaks become spaces, at most MAX bytes.
std::string OneLine(std::string_view text, size_t max = 300);

}  // namespace server::wire
