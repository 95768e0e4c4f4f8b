// The headless backend: the window exists only as its pages; the clock and every input come
// from whoever drives it (tests, the player). Hooks run on the program's thread.
#pragma once
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "backend.h"

namespace gk {

class EglContext;
class PaletteMatcher;

class HeadlessBackend : public Backend {
 public:
  HeadlessBackend();
  ~HeadlessBackend() override;

  uint32_t clockMs = 0;                              // what SeedRandomFromClock reads
  std::function<void(Reading, bool)> onReading;      // before each input reading
  std::function<void()> onFrame;                     // after each shown frame
  std::deque<std::string> consoleLines;              // read by the console before standard input

  bool Open(std::string_view title, std::string& error) override;
  void Close() override;
  uint32_t ClockMs() override { return clockMs; }
  void OnReading(Reading r, bool queueEmpty) override {
    if (onReading) onReading(r, queueEmpty);
  }
  void OnFrameShown() override {
    if (onFrame) onFrame();
  }
  void PausePoll() override {}
  bool ConsoleReadLine(std::string& line) override {
    if (consoleLines.empty()) return false;
    line = std::move(consoleLines.front());
    consoleLines.pop_front();
    return true;
  }
  bool MakeWindowGLCurrent() override;
  void ReleaseWindowGL() override;
  void SwapWindowGL() override;

  const std::string& Title() const { return title_; }
  // What the window shows now, 800 x 600 RGB: the shown page through the palette, or the last
  // swapped OpenGL frame while the window's context is the target.
  std::vector<uint8_t> ShownRgb() const;
  // The same as 800 x 600 palette indices: the shown page as it is, or the OpenGL frame through
  // the kit's nearest-colour match (least squared RGB distance, lowest index on a tie).
  std::vector<uint8_t> ShownIndices();

 private:
  std::string title_;
  std::vector<uint8_t> glFrame_;  // last swapped frame of the window's context, RGB, top row first
  std::unique_ptr<PaletteMatcher> matcher_;  // made at the first OpenGL frame asked for as indices
  std::unique_ptr<EglContext> glContext_;  // the window's OpenGL context, made at the first SelectGLTarget(true)
};

// Writes 800 x 600 RGB pixels as a PNG; false with errno-style reason on failure. The file is
// written beside path under a temporary name and renamed to path once whole: a failed write
// leaves nothing new behind and a file already at path unchanged.
bool WriteRgbPng(const std::string& path, const std::vector<uint8_t>& rgb, std::string& error);

// The same PNG bytes written to an open stream, which stays open; false with the reason (the
// system's, when a write failed) on failure.
bool WriteRgbPng(std::FILE* file, const std::vector<uint8_t>& rgb, std::string& error);

}  // namespace gk
