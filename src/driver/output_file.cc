#include "driver/output_file.h"

#include <cerrno>
#include <cstring>

namespace ionomonth {

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
}

Status OutputFile::failure(std::string_view doing, int error) const {
  return Status::failure("ionomonth: cannot " + std::string(doing) + " " + role_ + " " + name_ + ": " +
                         std::strerror(error != 0 ? error : EIO));
}

Status OutputFile::open(const std::string& name) {
  name_ = name;
  errno = 0;
  file_ = std::fopen(name.c_str(), "wb");
  if (file_ == nullptr) return failure("open", errno);
  return {};
}

Status OutputFile::write(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size()) return failure("write", errno);
  return {};
}

Status OutputFile::close() {
  if (file_ == nullptr) return {};
  errno = 0;
  const bool flushed = std::fflush(file_) == 0 && std::ferror(file_) == 0;
  const int flush_error = errno;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  if (!flushed) return failure("write", flush_error);
  if (!closed) return failure("close", errno);
  return {};
}

}  // namespace ionomonth
