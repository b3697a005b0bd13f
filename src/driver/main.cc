#include <fcntl.h>
#include <unistd.h>

#include "driver/run.h"
#include "files/ending_signals.h"

int main(int argc, char** argv) {
  // A standard stream that was closed is opened on /dev/null, so that no file the run opens can take its place and
  // receive the console's text.
  bool output_closed = false;
  for (const int descriptor : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
    if (fcntl(descriptor, F_GETFD) != -1) continue;
    if (open("/dev/null", descriptor == STDIN_FILENO ? O_RDONLY : O_WRONLY) < 0) return 1;
    if (descriptor == STDOUT_FILENO) output_closed = true;
  }
  ionomonth::prepare_for_outputs();
  // Standard error shows at once, after what standard output holds.
  ionomonth::DescriptorInput in(STDIN_FILENO);
  ionomonth::DescriptorOutput out(STDOUT_FILENO, true);
  ionomonth::DescriptorOutput err(STDERR_FILENO, false, &out);
  const int status = ionomonth::run(std::vector<std::string>(argv + 1, argv + argc),
                                    {in, out, err, isatty(STDIN_FILENO) == 1, output_closed});
  out.flush();
  return status;
}
