/*
 * Runs a pool of threads that take queued units in turn, decode each with the lock released and
 * mark its job done. The caller adds units and takes them back oldest first, waiting for the front
 * one even when later ones have finished. started_ splits pending_ into jobs begun and jobs still
 * waiting. Spare units are touched only by spareUnit and handBack, never by the workers, so spare_
 * takes no lock.
 */
#include "logtext/unit_decoding.h"

#include <new>
#include <utility>

#include "logtext/buffer_sink.h"
#include "logtext/quiet_thread.h"

namespace nodara {

UnitDecoding::Outcome UnitDecoding::decodeWhole(
    Unit& unit, std::size_t limit,
    const std::function<bool(PackedInput& in, TextSink& out)>& unpack) {
  PackedInput in(unit.packed);
  BufferSink out(unit.text, limit);
  try {
    // Leftover bytes mean the input was more than one whole part, so the unit fails.
    if (!unpack(in, out) || !in.available().empty()) return Outcome::Failed;
  } catch (const BufferSink::Full&) {
    return Outcome::TooLarge;
  }
  // textSize is set only for a decoded unit.
  unit.textSize = out.size();
  return Outcome::Decoded;
}

UnitDecoding::UnitDecoding(unsigned threads, Decoder decode)
    : decode_(std::move(decode)) {
  threads_.reserve(threads);
  try {
    for (unsigned i = 0; i < threads; ++i) {
      threads_.push_back(startQuietThread([this] { work(); }));
    }
  } catch (...) {
    // Joins the threads already started: a joinable std::thread destroyed here would end the
    // program.
    stop();
    throw;
  }
}

UnitDecoding::~UnitDecoding() { stop(); }

void UnitDecoding::stop() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  added_.notify_all();
  for (std::thread& thread : threads_) {
    // Skips threads already joined.
    if (thread.joinable()) thread.join();
  }
}

std::unique_ptr<UnitDecoding::Unit> UnitDecoding::spareUnit() {
  if (spare_.empty()) return std::make_unique<Unit>();
  std::unique_ptr<Unit> unit = std::move(spare_.back());
  spare_.pop_back();
  // Only sizes are reset; `text` keeps its memory for the next unit.
  unit->packed.clear();
  unit->textSize = 0;
  unit->textBound = 0;
  return unit;
}

void UnitDecoding::handBack(std::unique_ptr<Unit> unit) {
  spare_.push_back(std::move(unit));
}

void UnitDecoding::add(std::unique_ptr<Unit> unit) {
  auto job = std::make_unique<Job>();
  job->unit = std::move(unit);
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    pending_.push_back(std::move(job));
  }
  added_.notify_one();
}

std::unique_ptr<UnitDecoding::Unit> UnitDecoding::takeOldest() {
  std::unique_ptr<Job> job;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // The front job must exist: at least one unit has to be pending.
    finished_.wait(lock, [this] { return pending_.front()->done; });
    job = std::move(pending_.front());
    pending_.pop_front();
    // The front job was begun, so the count of begun jobs from the front drops by one: with three
    // pending and started_ at 2, taking the front leaves two pending with started_ at 1.
    --started_;
  }
  // The unit is dropped and the decoder's error reaches the caller's thread.
  if (job->outOfMemory) throw std::bad_alloc();
  return std::move(job->unit);
}

void UnitDecoding::work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    added_.wait(lock,
                [this] { return stopping_ || started_ < pending_.size(); });
    // Once stopping, jobs not yet begun stay queued and are dropped with the queue.
    if (stopping_) return;
    // The job stays where it is until it is done: only takeOldest, which
    // waits for that, moves it.
    Job& job = *pending_[started_++];
    // Decoding runs unlocked so the other threads and the caller can go on; only std::bad_alloc is
    // caught, the one error a Decoder may throw.
    lock.unlock();
    try {
      job.unit->outcome = decode_(*job.unit);
    } catch (const std::bad_alloc&) {
      job.outOfMemory = true;
    }
    lock.lock();
    job.done = true;
    finished_.notify_all();
  }
}

}  // namespace nodara
