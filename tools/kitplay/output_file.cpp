#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "command_line.h"

namespace kitplay {

namespace {
// Guards the list and every temporary name's life: made, renamed and removed under it, so the
// time limit, which takes it for good, finds each file either listed or gone.
std::mutex gMutex;
std::vector<OutputFile*> gFiles;  // the files being written
}  // namespace

OutputFile::OutputFile(std::string path, std::string kind, std::string keptAtTimeout)
    : path_(std::move(path)), kind_(std::move(kind)), keptAtTimeout_(std::move(keptAtTimeout)) {}

OutputFile::~OutputFile() {
  if (stream_ == nullptr) return;
  std::lock_guard<std::mutex> lock(gMutex);
  Forget();
  std::fclose(stream_);
  if (!temp_.empty()) unlink(temp_.c_str());
}

std::string OutputFile::Failure(int error) const { return path_ + ": " + std::strerror(error); }

std::string OutputFile::WriteFailure() const {
  const int error = writeError_.load();
  return error == 0 ? std::string() : Failure(error);
}

void OutputFile::Forget() { std::erase(gFiles, this); }

ssize_t OutputFile::WriteSome(void* cookie, const char* data, std::size_t size) {
  auto* file = static_cast<OutputFile*>(cookie);
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = write(file->fd_, data + done, size - done);
    if (n > 0) {
      done += std::size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      int none = 0;
      file->writeError_.compare_exchange_strong(none, n < 0 ? errno : EIO);
      break;
    }
  }
  // Fewer bytes than asked marks the stream's error; the reason is kept above.
  return ssize_t(done);
}

int OutputFile::CloseFd(void* cookie) {
  auto* file = static_cast<OutputFile*>(cookie);
  const int result = close(file->fd_);
  if (result != 0) {
    int none = 0;
    file->writeError_.compare_exchange_strong(none, errno);
  }
  file->fd_ = -1;
  return result;
}

bool OutputFile::Open(std::string& error) {
  struct stat old {};
  const bool exists = lstat(path_.c_str(), &old) == 0;
  const bool inPlace = exists && !S_ISREG(old.st_mode);
  // Put in place by a rename, a file that may not be written would be replaced all the same.
  if (exists && !inPlace && access(path_.c_str(), W_OK) != 0) {
    error = Failure(errno);
    return false;
  }
  // A FIFO's open waits for its reader: outside the lock, which the time limit needs.
  int fd = -1;
  if (inPlace) {
    fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
      error = Failure(errno);
      return false;
    }
  }
  std::lock_guard<std::mutex> lock(gMutex);
  if (!inPlace) {
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path_.substr(0, slash + 1);
    for (unsigned n = 0; fd < 0; ++n) {
      temp_ = folder + "." + kind_ + "-" + std::to_string(getpid()) + "-" + std::to_string(n);
      fd = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) {
        error = Failure(errno);
        temp_.clear();
        return false;
      }
    }
    if (exists) fchmod(fd, old.st_mode & 07777);  // the file put in place keeps the old one's mode
  }
  fd_ = fd;
  writeError_ = 0;
  stream_ = fopencookie(this, "w", cookie_io_functions_t{nullptr, &WriteSome, nullptr, &CloseFd});
  if (stream_ == nullptr) {
    error = Failure(errno);
    close(fd);
    fd_ = -1;
    if (!temp_.empty()) unlink(temp_.c_str());
    temp_.clear();
    return false;
  }
  gFiles.push_back(this);
  return true;
}

bool OutputFile::Finish(std::string& error) {
  std::lock_guard<std::mutex> lock(gMutex);
  Forget();
  errno = 0;
  const bool closed = std::fclose(stream_) == 0;
  const int closeErrno = errno;
  stream_ = nullptr;
  int why = writeError_.load();
  if (why == 0 && !closed) why = closeErrno != 0 ? closeErrno : EIO;
  if (why == 0 && !temp_.empty() && std::rename(temp_.c_str(), path_.c_str()) != 0) why = errno;
  if (why != 0 && !temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
  if (why == 0) return true;
  error = Failure(why);
  return false;
}

std::string OutputFile::EndAllForExit() {
  gMutex.lock();  // never unlocked: the process ends right after
  std::string messages;
  for (OutputFile* file : gFiles) {
    int why = 0;
    if (file->keptAtTimeout_.empty()) {
      why = -1;
    } else {
      errno = 0;
      const bool flushed = std::fflush(file->stream_) == 0;
      why = file->writeError_.load();
      if (why == 0 && !flushed) why = errno != 0 ? errno : EIO;
      if (why == 0 && !file->temp_.empty() && std::rename(file->temp_.c_str(), file->path_.c_str()) != 0)
        why = errno;
      if (why != 0) messages += std::string(PlayerName()) + ": cannot write " + file->keptAtTimeout_ + " " + file->Failure(why) + "\n";
    }
    if (why != 0 && !file->temp_.empty()) unlink(file->temp_.c_str());
  }
  return messages;
}

}  // namespace kitplay
