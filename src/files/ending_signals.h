// What the run arranges with the system before its first output, so that no signal and no limit leaves a stray
// file: the new bytes of the outputs wait in unnamed files, which the kernel removes however the process ends; the
// few that must have a name (where unnamed files are impossible, or too many to keep open) are kept here, and every
// signal that would end the run removes them first.
#pragma once

#include <signal.h>

#include <cstddef>
#include <string>

namespace ionomonth {

// Called once, by main, before the run opens any file. Catches every signal whose default action ends the process (but
// one that the run was started with ignored, as nohup ignores a hang-up), so that it removes every kept name before it
// ends the process as it would have; ignores SIGXFSZ, so that a write past the file-size limit fails with EFBIG and
// the run stops with a message; raises the soft limit of open files to the hard one, and counts the descriptors open
// already (the standard streams, and any that the program was started with: files/descriptor_budget.h).
void prepare_for_outputs();

// Keeps `name`, a name that a waiting output has in the folder open as `folder`, for the signals to remove from that
// folder; forget_name takes it back (after the file is renamed into place or removed). The folder's descriptor must
// stay open while its name is kept. There is no limit on how many are kept.
void keep_name(int folder, const std::string& name);
void forget_name(int folder, const std::string& name);

// Takes back a SIGPIPE that waits while the signals are held: the one that a write of the run to a pipe that nobody
// reads raised, so that the run stops with its message rather than by the signal.
void forget_broken_pipe();

// While one exists, the signals caught by prepare_for_outputs that come from outside (all but the faults of the
// program itself) wait, and are delivered when it goes: the outputs are put in place without a pause.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t earlier_mask_;
};

}  // namespace ionomonth
