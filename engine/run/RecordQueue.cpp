// The writer thread of a run's channels.
#include "run/RecordQueue.h"

#include <cstring>
#include <new>
#include <system_error>

#include "run/RunContext.h"

namespace korven::run {

namespace {

// One posted record: its channel, its layout (none for plain text), then `n` items and the
// bytes of their texts (or the text itself).
struct Posted {
    Channel* ch;
    const Format* layout;
    std::uint32_t n;
    // For a layout record this is the total length of its Text items' texts. For plain text it is
    // the text's own length.
    std::uint32_t textBytes;
    bool crlf;
};

constexpr std::size_t kAlign = alignof(std::max_align_t);
constexpr std::size_t roundUp(std::size_t n) { return (n + kAlign - 1) / kAlign * kAlign; }
// Every part of a record is rounded up to kAlign, so each record header starts aligned. For
// example, with kAlign 16 a 20-byte part takes 32 bytes.
constexpr std::size_t kHead = roundUp(sizeof(Posted));

static_assert(alignof(FormatItem) <= kAlign && alignof(Posted) <= kAlign);
// Chunks are reused by setting `used` to 0, with no destructor run on the FormatItem copies placed
// in them.
static_assert(std::is_trivially_copyable_v<FormatItem>);

}  // namespace

bool RecordQueue::start() {
    // Calling start again while the writer runs does nothing.
    if (running()) return true;
    quit_ = false;
    try {
        worker_ = std::thread([this] { work(); });
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

std::byte* RecordQueue::reserve(std::size_t bytes) {
    // The atomic flag lets a writer fault surface at the next record without taking the lock;
    // drain throws it here.
    if (faulted_.load(std::memory_order_acquire)) drain();
    if (current_ && current_->size - current_->used >= bytes) {
        std::byte* p = current_->data.get() + current_->used;
        current_->used += bytes;
        return p;
    }
    // The current chunk is full, so it goes to the writer before another is taken.
    submit();
    std::unique_lock lock(m_);
    if (bytes <= kChunkSize) {
        // a chunk the writer has finished with, else a new one while there are few
        done_.wait(lock, [&] { return !free_.empty() || all_.size() < kMaxChunks || fault_; });
        if (fault_) {
            // drain locks `m_` itself through settle, so the lock must be released first.
            lock.unlock();
            drain();  // throws the writer's fault
            lock.lock();
        }
        if (!free_.empty()) {
            current_ = free_.back();
            free_.pop_back();
        }
    }
    // An oversized record gets a fresh chunk outside the kMaxChunks count. Once written, that
    // chunk joins `free_` and can later serve ordinary records.
    if (!current_) {
        // a record longer than a chunk gets one of its own size
        auto c  = std::make_unique<Chunk>();
        c->size = bytes > kChunkSize ? bytes : kChunkSize;
        c->data = std::make_unique<std::byte[]>(c->size);
        all_.push_back(std::move(c));
        current_ = all_.back().get();
    }
    current_->used = bytes;
    return current_->data.get();
}

void RecordQueue::post(Channel& ch, const Format& layout, const FormatItem* items, std::size_t n,
                       bool crlf) {
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (items[i].kind == FormatItem::Text) textBytes += items[i].t.size;
    // The layout is header, then item copies, then their texts, each part rounded. writeChunk
    // steps over a record by the same sum.
    std::byte* p = reserve(kHead + roundUp(n * sizeof(FormatItem)) + roundUp(textBytes));
    new (p) Posted{&ch, &layout, static_cast<std::uint32_t>(n),
                   static_cast<std::uint32_t>(textBytes), crlf};
    auto* copy = reinterpret_cast<FormatItem*>(p + kHead);
    char* text = reinterpret_cast<char*>(p + kHead + roundUp(n * sizeof(FormatItem)));
    for (std::size_t i = 0; i < n; ++i) {
        FormatItem* item = new (copy + i) FormatItem(items[i]);
        if (item->kind == FormatItem::Text && item->t.size > 0) {
            std::memcpy(text, item->t.data, item->t.size);
            // The copy points into the chunk, so the caller's strings need not outlive post.
            item->t.data = text;
            text += item->t.size;
        }
    }
}

void RecordQueue::post(Channel& ch, std::string_view text) {
    std::byte* p = reserve(kHead + roundUp(text.size()));
    // A null layout marks plain text, which writeChunk appends without formatting.
    new (p) Posted{&ch, nullptr, 0, static_cast<std::uint32_t>(text.size()), false};
    if (!text.empty()) std::memcpy(p + kHead, text.data(), text.size());
}

void RecordQueue::submit() {
    if (!current_) return;
    Chunk* c = current_;
    current_ = nullptr;
    std::lock_guard lock(m_);
    // An empty chunk goes straight back to the free list without waking the writer.
    if (c->used == 0) {
        free_.push_back(c);
        return;
    }
    full_.push_back(c);
    wake_.notify_one();
}

void RecordQueue::settle() noexcept {
    if (!running()) return;
    submit();
    std::unique_lock lock(m_);
    // `busy_` covers a chunk already taken off `full_` but still being written.
    done_.wait(lock, [&] { return full_.empty() && !busy_; });
}

void RecordQueue::drain() {
    settle();
    rethrowFault();
}

void RecordQueue::rethrowFault() {
    std::exception_ptr fault;
    {
        std::lock_guard lock(m_);
        fault  = fault_;
        fault_ = nullptr;
    }
    if (!fault) return;
    // The flag is cleared only after the fault is taken, so the next reserve does not drain again
    // for the same fault.
    faulted_.store(false, std::memory_order_release);
    std::rethrow_exception(fault);
}

void RecordQueue::stop() noexcept {
    if (!running()) return;
    settle();
    {
        std::lock_guard lock(m_);
        quit_ = true;
        wake_.notify_one();
    }
    worker_.join();
}

void RecordQueue::work() {
    std::unique_lock lock(m_);
    while (true) {
        wake_.wait(lock, [&] { return quit_ || !full_.empty(); });
        // On quit the writer still empties `full_` first.
        if (full_.empty()) return;  // quit, with nothing left
        Chunk* c = full_.front();
        full_.pop_front();
        busy_           = true;
        // After a fault, chunks are still taken and freed, so waiters in reserve and settle are
        // not stuck.
        const bool skip = fault_ != nullptr;  // after a fault nothing more is written
        lock.unlock();
        std::exception_ptr fault;
        if (!skip) {
            try {
                writeChunk(*c);
            } catch (...) {
                fault = std::current_exception();
            }
        }
        lock.lock();
        if (fault && !fault_) {
            fault_ = fault;
            faulted_.store(true, std::memory_order_release);
        }
        c->used = 0;
        free_.push_back(c);
        busy_ = false;
        // Both reserve (waiting for a free chunk) and settle (waiting for all writes) wait on
        // `done_`, so every waiter is woken.
        done_.notify_all();
    }
}

void RecordQueue::writeChunk(const Chunk& c) {
    const std::byte* p   = c.data.get();
    const std::byte* end = p + c.used;
    while (p < end) {
        const auto* r    = reinterpret_cast<const Posted*>(p);
        const auto* body = p + kHead;
        if (r->layout) {
            const auto* items = reinterpret_cast<const FormatItem*>(body);
            // The base setter is called because Channel::useCrLf only stores the flag while the
            // channel is attached. Each record carries the flag it had when posted.
            r->ch->RecordSink::useCrLf(r->crlf);
            r->ch->writeNow(*r->layout, items, r->n);
            p = body + roundUp(r->n * sizeof(FormatItem)) + roundUp(r->textBytes);
        } else {
            r->ch->append(reinterpret_cast<const char*>(body), r->textBytes);
            p = body + roundUp(r->textBytes);
        }
    }
}

}  // namespace korven::run
