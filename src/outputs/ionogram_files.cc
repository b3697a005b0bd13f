#include "outputs/ionogram_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "reader/first_record.h"

namespace ionomonth {

bool holds_ionogram_records(const std::string& name) {
  // Opened without waiting, and looked at only once it is known to be a regular file: a FIFO's writer, or a
  // terminal's reader, never notices.
  const int descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (descriptor < 0) return false;
  struct stat status {};
  std::FILE* file = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) ? fdopen(descriptor, "rb") : nullptr;
  if (file == nullptr) {
    close(descriptor);
    return false;
  }
  LineSource source(file);
  const auto record = std::make_unique<IonogramRecord>();
  const bool records = look_at_first_record(source, *record) == FirstRecord::RECORDS;
  std::fclose(file);
  return records;
}

}  // namespace ionomonth
