// Records handed to a second thread that formats and writes them, so that the analysis goes on
// while its report and plot data are edited.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "run/Format.h"

namespace korven::run {

class Channel;

/// The records of one run's channels, written in the order they were given by one writer thread.
/// A channel attached to the queue posts its records here instead of formatting them itself;
/// each record carries copies of its texts, so nothing it names need outlive the call. A record
/// the writer cannot write (an item of the wrong kind, no memory) stops the writer: the fault
/// comes back to the analysis at its next record, or at `drain`, as if it had been thrown there.
class RecordQueue {
public:
    RecordQueue() = default;
    ~RecordQueue() { stop(); }
    RecordQueue(const RecordQueue&)            = delete;
    RecordQueue& operator=(const RecordQueue&) = delete;

    /// Starts the writer thread; false when no thread could be made (the channels then stay
    /// synchronous).
    bool start();
    bool running() const { return worker_.joinable(); }

    /// A record of `layout` for `ch`, ending its lines in CR LF when `crlf`.
    void post(Channel& ch, const Format& layout, const FormatItem* items, std::size_t n, bool crlf);
    /// Text for `ch` as it is.
    void post(Channel& ch, std::string_view text);

    /// Waits until everything posted is written; throws the writer's fault, once.
    void drain();
    /// Waits until everything posted is written; a fault of the writer stays for `drain`.
    void settle() noexcept;
    /// Settles and ends the writer thread.
    void stop() noexcept;

private:
    struct Chunk {
        std::unique_ptr<std::byte[]> data;
        std::size_t size = 0;
        std::size_t used = 0;
    };
    static constexpr std::size_t kChunkSize = 256 * 1024;
    static constexpr std::size_t kMaxChunks = 8;  ///< how far the analysis may run ahead

    std::byte* reserve(std::size_t bytes);
    void submit();  // hands the current chunk to the writer
    void work();
    void writeChunk(const Chunk& c);
    void rethrowFault();

    std::thread worker_;
    std::mutex m_;
    std::condition_variable wake_;  // the writer: a chunk to write, or the end
    std::condition_variable done_;  // the analysis: a chunk written
    std::deque<Chunk*> full_;       // in order; the writer takes from the front
    std::vector<Chunk*> free_;
    std::vector<std::unique_ptr<Chunk>> all_;
    Chunk* current_ = nullptr;  // being filled by the analysis
    bool busy_      = false;    // the writer holds a chunk
    bool quit_      = false;
    std::exception_ptr fault_;  // the writer's first fault, until drain throws it
    std::atomic<bool> faulted_{false};
};

}  // namespace korven::run
