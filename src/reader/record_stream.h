// The records of the input one after another, as a loop of read_ionogram_record over one line source reads them.
//
// A large regular file is read by several threads at once. The file is cut into windows of equal size; a thread
// reads the records that start in a window, from the first line of it at which records read on without a fault
// (for the first window, its start), each read into a record of its own, noting how far it wrote each of the
// record's arrays (RecordExtents) and the values it wrote. The reads are then handed out in the order of the file,
// each applied to the caller's record: a window's reads are taken only when the records before it end exactly where
// its thread began; otherwise the window is read again on the calling thread, from where they end. What the caller
// sees is therefore what one loop over the file gives: the same records, results, errors and line counts, however the
// windows fall. A window whose reads would take more than a fixed room stops early, and the rest of it is read on
// the calling thread too, so that memory stays bounded whatever the records hold.
//
// Any other input (a pipe, a terminal, a small file, a machine of one core) is read on the calling thread alone.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "reader/line_source.h"
#include "reader/record_reader.h"

namespace ionomonth {

// How a stream reads an input side by side.
struct StreamPlan {
  int threads = 0;                // threads that read windows; none reads on the calling thread alone
  std::int64_t window_bytes = 0;  // the size of a window
  std::size_t room_bytes = 0;     // the values a window may hold before it stops early
};

// The reads of one window: each record's result, line counts and the values it wrote.
struct WindowReads {
  struct Read {
    ReadResult result = ReadResult::RECORD;
    long line_number = 0;          // lines handed out from the window's start to the end of this read
    long last_non_blank_line = 0;  // counted the same way; 0 while none in the window
    RecordExtents written;
    std::size_t values_at = 0;  // where its values start in `values`
  };

  std::int64_t start = -1;  // where the reads began; -1 when no place to begin was found
  std::int64_t end = 0;     // where they stopped, the start of the next record, when the last read gave RECORD
  long lines = 0;           // lines handed out from `start` to `end`
  std::vector<Read> reads;
  std::vector<std::byte> values;
  FieldError error;    // of a last read that gave BAD_FIELD, its line counted from the window's start
  int read_error = 0;  // of a last read that gave READ_FAILED
};

// Reads the records of `input` from `start` on, each into `scratch`, into `reads`: up to the first record that would
// start at or after `bound`, up to a read that gives other than RECORD, or up to the first record once the values
// of the reads take `room_bytes` or more.
void read_window(const InputAt& input, std::int64_t start, std::int64_t bound, std::size_t room_bytes,
                 IonogramRecord& scratch, WindowReads& reads);

// The first line at or after `from` and before `bound`, among the first few thousand, from which `records` records in
// a row read without a bad field (or up to the end of what `sample` holds): -1 when there is none. `sample` is the
// input's bytes from the start of the line that holds `from`, up to a line end; `sample_offset` is where it starts in
// the input.
[[nodiscard]] std::int64_t find_record_start(std::string_view sample, std::int64_t sample_offset, std::int64_t from,
                                             std::int64_t bound, int records, IonogramRecord& scratch);

class RecordStream {
 public:
  // Reads `source` from where it stands: side by side, with the plan for this machine, when it reads a regular file
  // large enough from its start; on the calling thread otherwise. `source` must outlive the stream.
  explicit RecordStream(LineSource& source);
  // Reads `input`, of `size` bytes, from its start with `plan`; for tests and benchmarks.
  RecordStream(const InputAt& input, std::int64_t size, const StreamPlan& plan);
  ~RecordStream();

  RecordStream(const RecordStream&) = delete;
  RecordStream& operator=(const RecordStream&) = delete;

  // The next record, into `record`, as read_ionogram_record would read it into the record as the last call left it;
  // on BAD_FIELD `error` is filled.
  [[nodiscard]] ReadResult read(IonogramRecord& record, FieldError& error);

  // The source's line_number() and last_non_blank_line() as they stood after the last read.
  [[nodiscard]] long line_number() const;
  [[nodiscard]] long last_non_blank_line() const;
  // The errno of a failed read.
  [[nodiscard]] int read_error() const;
  // Whether the stream reads with threads, rather than on the calling thread alone.
  [[nodiscard]] bool reads_side_by_side() const { return source_ == nullptr; }

  // The plan for a file of `size` bytes on this machine: no threads when it is too small to gain from them.
  [[nodiscard]] static StreamPlan plan_for(std::int64_t size);

 private:
  enum class SlotState : unsigned char { FREE, WORKING, READY };
  struct Slot {
    SlotState state = SlotState::FREE;
    std::int64_t window = -1;
    WindowReads reads;
  };

  void start_threads();
  // The loop of a thread, which reads each window into `scratch`.
  void read_windows(IonogramRecord& scratch);
  // Makes the window that the next record starts in the current one: its thread's reads, when they start there,
  // else those read now from there on the calling thread.
  void next_window();
  // Hands the slots of the windows before `window` back to the threads, and has them skip those not yet taken.
  void hand_back_before(std::int64_t window);
  [[nodiscard]] std::int64_t window_start(std::int64_t window) const { return window * plan_.window_bytes; }
  [[nodiscard]] std::int64_t window_bound(std::int64_t window) const;
  void read_window_at(std::int64_t window, IonogramRecord& scratch, std::vector<char>& sample, WindowReads& reads);

  LineSource* source_ = nullptr;  // read on the calling thread alone
  InputAt input_;
  std::int64_t size_ = 0;
  StreamPlan plan_;
  std::int64_t windows_ = 0;

  // The window being handed out: a slot's reads, or `own_` read on the calling thread.
  const WindowReads* current_ = nullptr;
  std::int64_t current_window_ = -1;
  std::size_t next_read_ = 0;
  long line_base_ = 0;  // lines before current_->start
  long line_number_ = 0;
  long last_non_blank_line_ = 0;
  int read_error_ = 0;
  std::unique_ptr<IonogramRecord> own_scratch_;
  std::vector<char> own_sample_;
  WindowReads own_;

  std::mutex mutex_;
  std::condition_variable slot_freed_;  // the threads wait for a slot to take
  std::condition_variable slot_ready_;  // the calling thread waits for a window's reads
  std::vector<Slot> slots_;
  std::int64_t next_claim_ = 0;   // the next window a thread takes
  std::int64_t handed_back_ = 0;  // the windows before it are handed back
  bool stopping_ = false;
  std::vector<std::unique_ptr<IonogramRecord>> scratches_;  // one for each thread
  std::vector<std::thread> threads_;
};

}  // namespace ionomonth
