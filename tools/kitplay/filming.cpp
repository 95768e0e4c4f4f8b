#include "filming.h"

#include "graphkit/backend.h"

namespace kitplay {

namespace {
constexpr uint64_t kFrameMs = 2;       // the window shows at most 500 frames a second
constexpr uint64_t kWaitKeyPollMs = 10;  // WaitKey pauses between its polls
constexpr int kBusyReadings = 32;      // readings in a row before the window puts them to sleep
constexpr uint64_t kSleepingReadingMs = 1;
}  // namespace

bool Filming::Start(const std::string& path, int64_t every, int64_t fixedMs, std::string& error) {
  every_ = every;
  fixedMs_ = fixedMs;
  count_ = 0;
  readingsInRow_ = 0;
  if (!film_.Start(path, error)) return false;
  // Before the window opens there is nothing to show yet: the first picture is the first drawn.
  if (!gk::WindowOpen()) {
    versionSeen_ = gk::ScreenVersion();
    return true;
  }
  return Picture(error);
}

bool Filming::Cut(std::string& error) { return film_.Finish(clockMs_, error); }

bool Filming::Picture(std::string& error) {
  versionSeen_ = gk::ScreenVersion();
  if (count_++ % every_ != 0) return true;
  const std::vector<uint8_t> picture = shown_();
  if (!film_.Add(picture.data(), clockMs_, error)) return false;
  if (fixedMs_ != 0) clockMs_ += uint64_t(fixedMs_);
  return true;
}

bool Filming::OnFrame(std::string& error) {
  readingsInRow_ = 0;
  if (!film_.Running()) return true;
  if (fixedMs_ == 0) clockMs_ += kFrameMs;
  return Picture(error);
}

bool Filming::OnReading(bool waitKeyPoll, bool queueEmpty, std::string& error) {
  if (!film_.Running()) return true;
  if (gk::ScreenVersion() != versionSeen_ && !Picture(error)) return false;
  if (fixedMs_ != 0) return true;
  if (waitKeyPoll) {
    if (queueEmpty) clockMs_ += kWaitKeyPollMs;
  } else if (++readingsInRow_ > kBusyReadings) {
    clockMs_ += kSleepingReadingMs;
  }
  return true;
}

}  // namespace kitplay
