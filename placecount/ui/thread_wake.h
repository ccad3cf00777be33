// A wake-up that any thread may give and the thread that made it takes in its
// event loop: the callback runs there once for however many wakes came since
// it last ran. Everything the waking thread did before Wake is seen by the
// callback. The hand-over is an eventfd, written and read by this code, so
// that ThreadSanitizer sees it; a queued Qt call hands over through Qt's own
// locks, which it cannot see in a Qt built without it.
#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace placecount {

class ThreadWake {
public:
    explicit ThreadWake(std::function<void()> onWake);
    ~ThreadWake();
    ThreadWake(const ThreadWake &) = delete;
    ThreadWake &operator=(const ThreadWake &) = delete;

    // From any thread, while this lives.
    void Wake() const noexcept;

private:
    void Take();

    int fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::function<void()> onWake_;
};

}  // namespace placecount
