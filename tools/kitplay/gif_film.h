// An animated GIF of 800 x 600 pictures in the kit's palette, written while the pictures come:
// the kit's 256 colours as the one colour table, each picture stored only as the rectangle in
// which it differs from the one before (its pixels that stay as they were transparent, when the
// changed ones leave an index free), a picture equal to the one before merged into it, and
// the file looping for ever.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "output_file.h"

struct GifFileType;

namespace kitplay {

class GifFilm {
 public:
  GifFilm() = default;
  GifFilm(const GifFilm&) = delete;
  GifFilm& operator=(const GifFilm&) = delete;
  ~GifFilm();  // a film not finished is dropped: its temporary file removed

  // Starts a film that Finish puts at `path`; until then it is written as an OutputFile (beside
  // it under a temporary name, removed if the time limit ends the run first). False with
  // `error` set when that file cannot be made.
  bool Start(const std::string& path, std::string& error);
  bool Running() const { return gif_ != nullptr; }

  // Adds a picture (800 x 600 palette indices, row after row) shown from `ms` on; `ms` never
  // goes back. The picture before it lasts until `ms`, in whole hundredths of a second (the
  // GIF's unit), counted from the film's start so that rounding never adds up; a picture that
  // would last less than 2 hundredths (which browsers show as 10) gets 2 and the film runs late
  // by the difference. False with `error` set when the file cannot be written.
  bool Add(const uint8_t* indices, uint64_t ms, std::string& error);

  // Ends the film at `ms` (the last picture lasts until then) and renames it onto its path.
  // False with `error` set when that fails; the temporary file is then removed.
  bool Finish(uint64_t ms, std::string& error);

  // What the film holds so far: pictures added, GIF frames written, and pictures merged into the
  // one before them.
  int64_t Pictures() const { return pictures_; }
  int64_t FramesWritten() const { return framesWritten_; }
  int64_t Merged() const { return merged_; }

 private:
  bool WritePending(uint64_t endMs, std::string& error);
  bool Fail(std::string& error, const std::string& what);
  void Drop();

  GifFileType* gif_ = nullptr;
  std::unique_ptr<OutputFile> file_;  // the film's file, put in place by Finish
  std::string path_;
  std::vector<uint8_t> pending_;  // the last picture, written once its end is known
  bool hasPending_ = false;
  uint64_t pendingMs_ = 0;
  std::vector<uint8_t> canvas_;   // what the GIF shows after the frames written so far
  bool canvasSet_ = false;
  int64_t shownCs_ = 0;           // where the written frames end, in hundredths from the start
  uint64_t startMs_ = 0;
  int64_t pictures_ = 0, framesWritten_ = 0, merged_ = 0;
};

}  // namespace kitplay
