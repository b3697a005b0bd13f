/*
 * Joins the caller's words and the --help hint into one failed Status.
 */
#include "base/status.h"

namespace ionomonth {

Status usage_failure(const std::string& text) {
  return Status::failure(text + "\nTry '" + std::string(PROGRAM_NAME) + " --help' for more information.", 2);
}

}  // namespace ionomonth
