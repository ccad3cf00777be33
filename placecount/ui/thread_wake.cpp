/*
 * Wakes add up in an eventfd counter, and a nonzero counter makes the notifier run Take in its
 * thread's event loop. Take's single read returns the sum and resets it to zero, so three waiting
 * wakes give one callback.
 */
#include "thread_wake.h"

#include <cerrno>
#include <cstdint>
#include <sys/eventfd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace placecount {

ThreadWake::ThreadWake(std::function<void()> onWake)
    : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)), onWake_(std::move(onWake))
{
    if (fd_ < 0)
        throw std::system_error(errno, std::generic_category(), "eventfd");
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(),
                     [this] { Take(); });
}

ThreadWake::~ThreadWake()
{
    // The notifier must go before the descriptor closes, or it would watch a number the system may
    // reuse.
    notifier_.reset();
    close(fd_);
}

void ThreadWake::Wake() const noexcept
{
    const std::uint64_t one = 1;
    // Only a counter at its limit refuses, and a wake is then pending anyway.
    [[maybe_unused]] const ssize_t written = write(fd_, &one, sizeof one);
}

void ThreadWake::Take()
{
    std::uint64_t wakes = 0;
    if (read(fd_, &wakes, sizeof wakes) == static_cast<ssize_t>(sizeof wakes) && wakes > 0)
        onWake_();
}

}  // namespace placecount
