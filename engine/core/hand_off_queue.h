// Hands items from other threads (a receive thread, an ad network's callbacks) to the main
// thread. Pushing never waits for room: past the capacity an item is dropped and counted, so a
// flood from outside cannot grow the game's memory. The main thread takes items out, one at a
// time or all at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <utility>

namespace engine {

template <typename T>
class HandOffQueue {
public:
    explicit HandOffQueue(std::size_t capacity) : capacity_(capacity) {}
    HandOffQueue(const HandOffQueue&) = delete;
    HandOffQueue& operator=(const HandOffQueue&) = delete;

    // Any thread. False when the queue is full: the item is dropped and counted.
    bool push(T item) {
        std::lock_guard<std::mutex> hold(lock_);
        if (items_.size() >= capacity_) {
            ++dropped_;
            return false;
        }
        items_.push_back(std::move(item));
        return true;
    }

    // The oldest item, if any.
    std::optional<T> pop() {
        std::lock_guard<std::mutex> hold(lock_);
        if (items_.empty()) return std::nullopt;
        std::optional<T> item(std::move(items_.front()));
        items_.pop_front();
        return item;
    }

    // Hands each item queued now to `use`, oldest first. `use` runs outside the lock, so it
    // may push again; what it pushes waits for the next drain. Returns how many were handed.
    template <typename Use>
    std::size_t drain(Use&& use) {
        std::deque<T> now;
        {
            std::lock_guard<std::mutex> hold(lock_);
            now.swap(items_);
        }
        for (T& item : now) use(item);
        return now.size();
    }

    std::size_t size() const {
        std::lock_guard<std::mutex> hold(lock_);
        return items_.size();
    }
    std::size_t capacity() const { return capacity_; }
    // Items refused for want of room since the queue was made.
    std::uint64_t dropped() const {
        std::lock_guard<std::mutex> hold(lock_);
        return dropped_;
    }

private:
    mutable std::mutex lock_;
    std::deque<T> items_;
    const std::size_t capacity_;
    std::uint64_t dropped_ = 0;
};

}  // namespace engine
