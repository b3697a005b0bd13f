#include "reader/record_stream.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <system_error>

#include <sys/stat.h>

namespace ionomonth {
namespace {

// At most this many threads read windows, the calling thread handing their reads out.
constexpr int MAX_THREADS = 4;
// A window is far larger than a record of the busiest layout (about 21 kB), so that finding where its records
// start, a few records read twice, costs little beside reading it; a file smaller than a few windows is read on the
// calling thread.
constexpr std::int64_t WINDOW_BYTES = 1 << 20;
constexpr std::int64_t SMALLEST_SPLIT_FILE = 4 * WINDOW_BYTES;
// The values that a window's reads hold before it stops early: a window of the busiest records holds about 45 kB.
constexpr std::size_t ROOM_BYTES = 1 << 17;
// Where a window's records start is looked for in its first bytes, by reading this many records from each of its
// first lines, as many as the longest record can have: the index announces at most 999 values for a group.
constexpr std::size_t SAMPLE_BYTES = 1 << 16;
constexpr int SAMPLE_RECORDS = 2;
constexpr int SAMPLE_LINES = 4096;

template <typename T>
void put(std::vector<std::byte>& values, const T* first, int count) {
  const auto* bytes = reinterpret_cast<const std::byte*>(first);
  values.insert(values.end(), bytes, bytes + static_cast<std::size_t>(count) * sizeof(T));
}

template <typename T>
const std::byte* take(const std::byte* values, T* first, int count) {
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(T);
  if (size == 0) return values;  // a read that wrote nothing: `values` may be null
  std::memcpy(first, values, size);
  return values + size;
}

// Keeps the values that a read wrote into `record`, as far as `written` says.
void put_written(std::vector<std::byte>& values, const IonogramRecord& record, const RecordExtents& written) {
  put(values, record.group_index.begin(), written.index);
  put(values, record.constants.begin(), written.constants);
  put(values, record.group2_text.data(), written.text);
  put(values, record.timestamp_digits.begin(), written.timestamp_digits);
  put(values, record.scaled_values.begin(), written.scaled_values);
  put(values, record.value_flags.begin(), written.value_flags);
}

// Writes into `record` the values that put_written kept.
void take_written(const std::byte* values, IonogramRecord& record, const RecordExtents& written) {
  values = take(values, record.group_index.begin(), written.index);
  values = take(values, record.constants.begin(), written.constants);
  values = take(values, record.group2_text.data(), written.text);
  values = take(values, record.timestamp_digits.begin(), written.timestamp_digits);
  values = take(values, record.scaled_values.begin(), written.scaled_values);
  take(values, record.value_flags.begin(), written.value_flags);
}

// Whether `records` records read from the start of `bytes` without a bad field, or up to its end.
bool records_read_on(std::string_view bytes, int records, IonogramRecord& scratch) {
  LineSource source(bytes);
  FieldError error;
  for (int i = 0; i < records; ++i) {
    switch (read_ionogram_record(source, scratch, error)) {
      case ReadResult::RECORD:
        break;
      case ReadResult::END_OF_INPUT:
        return true;
      case ReadResult::BAD_FIELD:
      case ReadResult::READ_FAILED:
        return false;
    }
  }
  return true;
}

}  // namespace

void read_window(const InputAt& input, std::int64_t start, std::int64_t bound, std::size_t room_bytes,
                 IonogramRecord& scratch, WindowReads& reads) {
  reads.start = start;
  reads.reads.clear();
  reads.values.clear();
  reads.error = {};
  reads.read_error = 0;
  LineSource source(input, start);
  for (;;) {
    const std::int64_t at = source.next_line_offset();
    if (at >= bound || (!reads.reads.empty() && reads.values.size() >= room_bytes)) {
      reads.end = at;
      reads.lines = source.line_number();
      return;
    }
    WindowReads::Read read;
    read.values_at = reads.values.size();
    read.result = read_ionogram_record(source, scratch, reads.error, read.written);
    read.line_number = source.line_number();
    read.last_non_blank_line = source.last_non_blank_line();
    put_written(reads.values, scratch, read.written);
    reads.reads.push_back(read);
    if (read.result != ReadResult::RECORD) {
      if (read.result == ReadResult::READ_FAILED) reads.read_error = source.read_error();
      reads.end = source.next_line_offset();
      reads.lines = source.line_number();
      return;
    }
  }
}

std::int64_t find_record_start(std::string_view sample, std::int64_t sample_offset, std::int64_t from,
                               std::int64_t bound, int records, IonogramRecord& scratch) {
  auto at = static_cast<std::size_t>(from - sample_offset);
  if (at > 0 && sample[at - 1] != '\n') {
    at = sample.find('\n', at);
    if (at == std::string_view::npos) return -1;
    ++at;
  }
  for (int line = 0; line < SAMPLE_LINES && at < sample.size() && sample_offset + static_cast<std::int64_t>(at) < bound;
       ++line) {
    if (records_read_on(sample.substr(at), records, scratch)) return sample_offset + static_cast<std::int64_t>(at);
    at = sample.find('\n', at);
    if (at == std::string_view::npos) break;
    ++at;
  }
  return -1;
}

RecordStream::RecordStream(LineSource& source) : source_(&source) {
  std::FILE* file = source.file();
  struct stat status {};
  if (file == nullptr || source.line_number() != 0 || source.next_line_offset() != 0 ||
      fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) {
    return;
  }
  plan_ = plan_for(status.st_size);
  if (plan_.threads == 0) return;
  source_ = nullptr;
  input_ = {fileno(file), {}};
  size_ = status.st_size;
  start_threads();
}

RecordStream::RecordStream(const InputAt& input, std::int64_t size, const StreamPlan& plan)
    : input_(input), size_(size), plan_(plan) {
  start_threads();
}

RecordStream::~RecordStream() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  slot_freed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

StreamPlan RecordStream::plan_for(std::int64_t size) {
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  if (size < SMALLEST_SPLIT_FILE || cores < 2) return {};
  return {std::min(cores - 1, MAX_THREADS), WINDOW_BYTES, ROOM_BYTES};
}

void RecordStream::start_threads() {
  own_scratch_ = std::make_unique<IonogramRecord>();
  windows_ = std::max<std::int64_t>(1, (size_ + plan_.window_bytes - 1) / plan_.window_bytes);
  slots_.resize(static_cast<std::size_t>(plan_.threads) + 2);
  for (int i = 0; i < plan_.threads; ++i) scratches_.push_back(std::make_unique<IonogramRecord>());
  threads_.reserve(static_cast<std::size_t>(plan_.threads));
  try {
    for (const std::unique_ptr<IonogramRecord>& scratch : scratches_) {
      threads_.emplace_back([this, &scratch] { read_windows(*scratch); });
    }
  } catch (const std::system_error&) {
    // Fewer threads than planned read the windows; with none, the calling thread reads them all.
  }
}

std::int64_t RecordStream::window_bound(std::int64_t window) const {
  return window + 1 < windows_ ? window_start(window + 1) : std::numeric_limits<std::int64_t>::max();
}

void RecordStream::read_windows(IonogramRecord& scratch) {
  std::vector<char> sample;
  std::unique_lock lock(mutex_);
  for (;;) {
    slot_freed_.wait(lock, [this] {
      return stopping_ || (next_claim_ < windows_ &&
                           slots_[static_cast<std::size_t>(next_claim_) % slots_.size()].state == SlotState::FREE);
    });
    if (stopping_) return;
    const std::int64_t window = next_claim_++;
    Slot& slot = slots_[static_cast<std::size_t>(window) % slots_.size()];
    slot.state = SlotState::WORKING;
    slot.window = window;
    lock.unlock();
    try {
      read_window_at(window, scratch, sample, slot.reads);
    } catch (const std::bad_alloc&) {
      // The window is left to the calling thread, which reads it itself, and stops the run if memory is short there
      // too.
      slot.reads.start = -1;
    }
    lock.lock();
    if (window < handed_back_) {  // handed back while it was read
      slot.state = SlotState::FREE;
      slot_freed_.notify_all();
    } else {
      slot.state = SlotState::READY;
      slot_ready_.notify_one();
    }
  }
}

void RecordStream::read_window_at(std::int64_t window, IonogramRecord& scratch, std::vector<char>& sample,
                                  WindowReads& reads) {
  const std::int64_t from = window_start(window);
  const std::int64_t bound = window_bound(window);
  if (from == 0) {
    read_window(input_, 0, bound, plan_.room_bytes, scratch, reads);
    return;
  }
  // The sample starts a byte before the window, to tell whether the window starts a line.
  std::string_view bytes;
  if (input_.descriptor < 0) {
    bytes = input_.bytes.substr(static_cast<std::size_t>(from - 1), SAMPLE_BYTES);
  } else {
    // A failed read leaves a short sample: the calling thread reads the window, and meets the failure, itself.
    sample.resize(SAMPLE_BYTES);
    int error = 0;
    bytes = std::string_view(sample.data(), read_at(input_.descriptor, sample.data(), sample.size(), from - 1, error));
  }
  const std::size_t last_line_end = bytes.rfind('\n');
  const std::int64_t start =
      last_line_end == std::string_view::npos
          ? -1
          : find_record_start(bytes.substr(0, last_line_end + 1), from - 1, from, bound, SAMPLE_RECORDS, scratch);
  if (start < 0) {
    reads.start = -1;
    reads.reads.clear();
    return;
  }
  read_window(input_, start, bound, plan_.room_bytes, scratch, reads);
}

void RecordStream::hand_back_before(std::int64_t window) {
  for (std::int64_t earlier = handed_back_; earlier < window; ++earlier) {
    Slot& slot = slots_[static_cast<std::size_t>(earlier) % slots_.size()];
    // A slot still being read is freed by its thread once read.
    if (slot.window == earlier && slot.state == SlotState::READY) slot.state = SlotState::FREE;
  }
  handed_back_ = std::max(handed_back_, window);
  next_claim_ = std::max(next_claim_, window);
}

void RecordStream::next_window() {
  std::int64_t at = 0;
  if (current_ != nullptr) {
    at = current_->end;
    line_base_ += current_->lines;
  }
  const std::int64_t window = std::min(at / plan_.window_bytes, windows_ - 1);
  std::unique_lock lock(mutex_);
  if (current_window_ >= 0) hand_back_before(current_window_ + 1);
  current_window_ = -1;
  if (!threads_.empty() && window >= handed_back_) {
    hand_back_before(window);
    slot_freed_.notify_all();
    Slot& slot = slots_[static_cast<std::size_t>(window) % slots_.size()];
    slot_ready_.wait(lock, [&] { return slot.window == window && slot.state == SlotState::READY; });
    if (slot.reads.start == at) {
      current_ = &slot.reads;
      current_window_ = window;
      next_read_ = 0;
      return;
    }
    hand_back_before(window + 1);
    slot_freed_.notify_all();
  }
  lock.unlock();
  read_window(input_, at, window_bound(window), plan_.room_bytes, *own_scratch_, own_);
  current_ = &own_;
  next_read_ = 0;
}

ReadResult RecordStream::read(IonogramRecord& record, FieldError& error) {
  if (source_ != nullptr) return read_ionogram_record(*source_, record, error);
  for (;;) {
    if (current_ != nullptr && next_read_ < current_->reads.size()) {
      const WindowReads::Read& read = current_->reads[next_read_++];
      take_written(current_->values.data() + read.values_at, record, read.written);
      line_number_ = line_base_ + read.line_number;
      if (read.last_non_blank_line != 0) last_non_blank_line_ = line_base_ + read.last_non_blank_line;
      if (read.result == ReadResult::BAD_FIELD) {
        error = current_->error;
        error.line_number += line_base_;
      }
      if (read.result == ReadResult::READ_FAILED) read_error_ = current_->read_error;
      return read.result;
    }
    next_window();
  }
}

long RecordStream::line_number() const { return source_ != nullptr ? source_->line_number() : line_number_; }

long RecordStream::last_non_blank_line() const {
  return source_ != nullptr ? source_->last_non_blank_line() : last_non_blank_line_;
}

int RecordStream::read_error() const { return source_ != nullptr ? source_->read_error() : read_error_; }

}  // namespace ionomonth
