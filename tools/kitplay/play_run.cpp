/*
 * Runs a child process with its standard streams tied to files and reads those files back once it
 * has ended, so no pipe can fill up and block either side. Play puts the script and the console
 * input into a fresh temporary folder, passes their paths on through Spawn and collects trace,
 * errors and output; PlayShell does the like for a shell command. Each folder is registered with
 * gRunFolders as soon as it exists, which keeps snapshots readable by ReadPngRgb after the call
 * returns.
 */
#include "play_run.h"

#include <png.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace kitplay {

namespace {

// A file that cannot be opened reads as empty, so a run that wrote no trace gives an empty one.
std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs argv with stdin from inputPath, stdout into outputPath and stderr into errorsPath; the
// exit code, or 128 + the signal that ended it, or -1 when it could not be started.
int Spawn(const std::vector<std::string>& args, const std::string& inputPath, const std::string& outputPath,
          const std::string& errorsPath) {
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the spawn; the null added below ends the list.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, errorsPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  // argv[0] is taken as a path, without a search through PATH. A failure comes back as the return
  // value, not in errno.
  const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A child ended by SIGKILL (9) gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// The temporary folders of this process's runs: their snapshots are read after Play returns, so
// they go when the process ends.
class RunFolders {
 public:
  ~RunFolders() {
    std::error_code ec;
    // The error_code form does not throw for a folder that cannot be removed, which matters in a
    // destructor.
    for (const std::string& f : folders_) std::filesystem::remove_all(f, ec);
  }
  void Add(const std::string& folder) { folders_.push_back(folder); }

 private:
  std::vector<std::string> folders_;
};

RunFolders gRunFolders;

}  // namespace

PlayResult Play(std::string_view program, std::string_view script, bool traceInput,
                double timeoutSeconds) {
  PlayOptions options;
  options.traceInput = traceInput;
  options.timeoutSeconds = timeoutSeconds;
  return Play(program, script, options);
}

PlayResult Play(std::string_view program, std::string_view script, const PlayOptions& options) {
  namespace fs = std::filesystem;
  PlayResult result;
  std::string folder = (fs::temp_directory_path() / "kitplay-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, so from here on folder holds the real name.
  if (mkdtemp(folder.data()) == nullptr) {
    result.errors = "cannot make a temporary folder";
    return result;
  }
  gRunFolders.Add(folder);
  const std::string scriptPath = folder + "/script.txt";
  const std::string tracePath = folder + "/trace.txt";
  const std::string errorsPath = folder + "/errors.txt";
  const std::string inputPath = folder + "/input.txt";
  const std::string outputPath = folder + "/output.txt";
  result.outDir = folder + "/out";
  {
    // The block closes the stream, and so writes out its buffer, before the child opens the file.
    std::ofstream out(scriptPath, std::ios::binary);
    out << script;
  }
  {
    std::ofstream out(inputPath, std::ios::binary);
    out << options.input;
  }
  char timeout[32];
  // 17 significant digits bring any double back unchanged when it is parsed: 300 is passed as
  // "300".
  std::snprintf(timeout, sizeof timeout, "%.17g", options.timeoutSeconds);
  std::vector<std::string> args = {KITPLAY_BINARY, std::string(program), "--script", scriptPath,
                                   "--trace", tracePath, "--out", result.outDir, "--timeout", timeout};
  if (options.traceInput) args.push_back("--trace-input");
  if (options.traceRandom) args.push_back("--trace-random");
  result.exitCode = Spawn(args, inputPath, outputPath, errorsPath);
  result.trace = ReadWhole(tracePath);
  result.errors = ReadWhole(errorsPath);
  result.output = ReadWhole(outputPath);
  std::error_code ec;
  // Only the out folder stays behind, for the snapshots.
  for (const std::string& p : {scriptPath, tracePath, errorsPath, inputPath, outputPath}) fs::remove(p, ec);
  return result;
}

PlayResult PlayShell(const std::string& command) {
  namespace fs = std::filesystem;
  PlayResult result;
  std::string folder = (fs::temp_directory_path() / "kitplay-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    result.errors = "cannot make a temporary folder";
    return result;
  }
  gRunFolders.Add(folder);
  result.outDir = folder;
  // Beside the folder, not in it, so the command starts in an empty folder; hence its own entry
  // for removal.
  const std::string errorsPath = folder + ".stderr";
  gRunFolders.Add(errorsPath);
  // The arguments after the command text become $0 and $1, so neither path needs quoting inside
  // it. Exit code 99 means the folder could not be entered.
  result.exitCode = Spawn({"/bin/sh", "-c", "cd \"$0\" || exit 99; KITPLAY=$1; " + command, folder,
                           KITPLAY_BINARY},
                          "/dev/null", "/dev/null", errorsPath);
  result.errors = ReadWhole(errorsPath);
  return result;
}

std::vector<uint8_t> ReadPngRgb(const std::string& path, int& width, int& height) {
  // The size stays 0 x 0 until the whole picture has been decoded.
  width = 0;
  height = 0;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  // Must be set before PNG_IMAGE_SIZE, which works out the buffer from it: three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return {};
  }
  width = int(image.width);
  height = int(image.height);
  return pixels;
}

std::vector<std::string> TraceLines(const std::string& trace) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < trace.size()) {
    std::size_t end = trace.find('\n', start);
    // A last line without a line end still counts, and a final line end adds no empty line:
    // "a\r\n\nb" gives "a", "" and "b".
    if (end == std::string::npos) end = trace.size();
    std::string line = trace.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

}  // namespace kitplay
