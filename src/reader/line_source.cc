#include "reader/line_source.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ionomonth {
namespace {

// Small enough that the block stays in the core's second-level cache while the kernel copies the next one into it:
// blocks of 256 KiB made the reads cost three times as much system time as blocks of 64 KiB.
constexpr std::size_t BLOCK_SIZE = 1 << 16;

}  // namespace

LineSource::LineSource(std::FILE* file) : file_(file), block_(new char[BLOCK_SIZE]) { position_ = end_ = block_.get(); }

LineSource::LineSource(std::string_view bytes)
    : position_(bytes.data()), end_(bytes.data() + bytes.size()), at_end_of_file_(true) {}

bool LineSource::prefetch() {
  if (position_ == end_ && !at_end_of_file_) static_cast<void>(refill());
  return read_error_ == 0;
}

bool LineSource::refill() {
  if (at_end_of_file_) return false;
  const std::size_t count = std::fread(block_.get(), 1, BLOCK_SIZE, file_);
  position_ = block_.get();
  end_ = position_ + count;
  if (count == BLOCK_SIZE) return true;
  if (std::ferror(file_)) {
    read_error_ = errno != 0 ? errno : EIO;
    at_end_of_file_ = true;
    return false;
  }
  at_end_of_file_ = std::feof(file_) != 0;
  return count > 0;
}

void LineSource::keep(const char* from, const char* to) {
  const std::size_t count = std::min(sizeof kept_ - kept_size_, std::string_view(from, to).size());
  if (count == 0) return;
  std::memcpy(kept_ + kept_size_, from, count);
  kept_size_ += count;
}

bool LineSource::skip_rest_of_line() {
  skipping_rest_ = false;
  for (;;) {
    const char* newline = next_newline();
    if (newline != nullptr) {
      position_ = newline + 1;
      return true;
    }
    position_ = end_;
    if (!refill()) return false;
  }
}

LineStatus LineSource::next_bytes(std::string_view& bytes) {
  if (position_ == end_ && !refill()) return read_error_ != 0 ? LineStatus::READ_FAILED : LineStatus::END_OF_INPUT;
  bytes = std::string_view(position_, end_);
  position_ = end_;
  return LineStatus::LINE;
}

// The line goes on past this block, or is the last one and has no newline; or the rest of the line handed out last
// is still to be skipped.
LineStatus LineSource::next_line_across_blocks(std::string_view& line) {
  if (replaying_) {
    replaying_ = false;
    position_ = replayed_position_;
    end_ = replayed_end_;
    skipping_rest_ = replayed_skipping_rest_;
    return next_line(line);
  }
  if (skipping_rest_) {
    if (!skip_rest_of_line()) return read_error_ != 0 ? LineStatus::READ_FAILED : LineStatus::END_OF_INPUT;
    return next_line(line);
  }
  bool gathered = position_ != end_;
  kept_size_ = 0;
  keep(position_, end_);
  position_ = end_;
  while (!line_is_kept_whole() && refill()) {
    const char* newline = next_newline();
    const char* stop = newline != nullptr ? newline : end_;
    keep(position_, stop);
    gathered = true;
    if (newline != nullptr) {
      position_ = newline + 1;
      line = finish(std::string_view(kept_, kept_size_));
      return LineStatus::LINE;
    }
    position_ = end_;
  }
  if (line_is_kept_whole()) {
    // Every column that can matter is here: the line is handed out now and its rest skipped before the next one, so
    // that an input without an end to its line (a device of endless zeros, say) is still read up to its first field.
    skipping_rest_ = true;
    line = finish(std::string_view(kept_, kept_size_));
    return LineStatus::LINE;
  }
  if (read_error_ != 0) return LineStatus::READ_FAILED;
  if (!gathered) return LineStatus::END_OF_INPUT;
  line = finish(std::string_view(kept_, kept_size_));
  return LineStatus::LINE;
}

}  // namespace ionomonth

namespace ionomonth {

LineStatus LineSource::look_ahead(int skip, std::string_view& line) {
  const long line_number = line_number_, last_non_blank_line = last_non_blank_line_;
  looked_at_.clear();
  std::size_t last_start = 0;
  LineStatus status = LineStatus::LINE;
  for (int i = 0; i <= skip && status == LineStatus::LINE; ++i) {
    std::string_view next;
    status = next_line(next);
    if (status != LineStatus::LINE) break;
    last_start = looked_at_.size();
    looked_at_.append(next);
    looked_at_ += '\n';
  }
  if (replaying_) {
    // The rest of the lines looked at before follow these; the block still goes on where it stood then.
    looked_at_.append(position_, end_);
  } else {
    replayed_position_ = position_;
    replayed_end_ = end_;
    replayed_skipping_rest_ = skipping_rest_;
  }
  replay_.swap(looked_at_);
  replaying_ = true;
  skipping_rest_ = false;
  position_ = replay_.data();
  end_ = position_ + replay_.size();
  line_number_ = line_number;
  last_non_blank_line_ = last_non_blank_line;
  if (status == LineStatus::LINE) {
    const char* last = replay_.data() + last_start;
    line = std::string_view(last, static_cast<std::size_t>(std::find(last, end_, '\n') - last));
  }
  return status;
}

}  // namespace ionomonth
