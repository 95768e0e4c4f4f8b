// The files the player writes (the trace, the snapshots): whole or not at all. A file is written
// under a temporary name beside its target and renamed onto it once whole, so a write that fails
// (a full disk, the file size limit) or a run that times out meanwhile leaves no partial file,
// and whatever was at the target as it was. A target that exists and is no regular file (a
// device such as /dev/null, a FIFO, a symbolic link such as /dev/stdout, a folder) is opened
// and written in place instead, as it is.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <cstdio>
#include <string>

namespace kitplay {

class OutputFile {
 public:
  // `kind` starts the temporary name (".KIND-PID-N" in the target's folder). `keptAtTimeout`
  // names the file in messages ("the trace") when what is written so far is to be kept if the
  // time limit ends the process; empty when the file is then removed (a snapshot).
  OutputFile(std::string path, std::string kind, std::string keptAtTimeout = {});
  ~OutputFile();  // a file not finished is closed and its temporary name removed
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  // Opens the file for writing; false with "PATH: reason" in `error` when it cannot be.
  bool Open(std::string& error);
  std::FILE* Stream() const { return stream_; }
  // Writes out what is buffered, closes the file and puts it in place; false with "PATH:
  // reason" when a write, the close or the rename failed (the file is then removed).
  bool Finish(std::string& error);
  // "PATH: reason" for the first write that failed so far; empty when none did.
  std::string WriteFailure() const;

  // For the time limit, just before the process ends: every file being written is ended, the
  // ones kept at a timeout written out and put in place, the others removed. Returns the
  // messages ("kitplay: cannot write the trace t.txt: reason", one a line) of the files that
  // could not be kept. No file is opened, finished or removed after it.
  static std::string EndAllForExit();

 private:
  // The stream writes through these: a failed write keeps the system's reason.
  static ssize_t WriteSome(void* cookie, const char* data, std::size_t size);
  static int CloseFd(void* cookie);
  std::string Failure(int error) const;
  void Forget();  // with the lock held: no longer among the files being written

  const std::string path_;
  const std::string kind_;
  const std::string keptAtTimeout_;
  std::string temp_;  // empty when written in place or not open
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  std::atomic<int> writeError_{0};  // errno of the first failed write or close, 0 when none
};

}  // namespace kitplay
