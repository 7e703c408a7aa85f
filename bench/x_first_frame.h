// The wait a user sees when a desktop program starts: from exec to the first
// frame it draws, on a private X server (Xvfb), the program watched from
// outside through the X server's DAMAGE extension, which reports when a
// client first draws into one of its windows.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace kpx::bench {

class XFirstFrame {
 public:
  // Starts Xvfb on a display number of its own choosing and connects to it;
  // Usable() is false, with Problem() saying why, when that fails.
  XFirstFrame();
  ~XFirstFrame();
  XFirstFrame(const XFirstFrame&) = delete;
  XFirstFrame& operator=(const XFirstFrame&) = delete;

  bool Usable() const { return problem_.empty(); }
  const std::string& Problem() const { return problem_; }

  // Milliseconds from spawning `command` (a path and its arguments, with
  // DISPLAY and `environment` added to this process's environment) to the
  // first drawing into a window it made; the program is then ended.  None
  // when it drew nothing within ten seconds or ended before drawing.
  std::optional<double> MillisecondsToFirstFrame(const std::vector<std::string>& command,
                                                 const std::vector<std::string>& environment);

 private:
  std::string problem_;
  std::string display_;
  pid_t server_ = -1;
  struct Connection;
  Connection* connection_ = nullptr;
};

}  // namespace kpx::bench
