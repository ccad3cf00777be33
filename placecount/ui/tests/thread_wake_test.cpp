// ThreadWake: wakes from other threads reach the maker's thread, each seeing
// what its thread did before waking, and wakes given together come as one.
#include "thread_wake.h"
#include "try_support.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

using placecount::ThreadWake;

class ThreadWakeTest : public QObject {
    Q_OBJECT

private slots:
    void WakesFromOtherThreads()
    {
        struct Case {
            const char *what;
            int threads;
            int wakesEach;
        };
        // Each thread count must fit the four slots of the arrays below, since the thread number
        // indexes them directly.
        const Case cases[] = {{"one wake", 1, 1},
                              {"many wakes of one thread", 1, 50},
                              {"wakes of several threads", 4, 20}};
        for (const Case &c : cases) {
            QThread *const maker = QThread::currentThread();
            int calls = 0;
            bool onMaker = true;
            // What each thread wrote last before waking; threads beyond c.threads write nothing.
            std::array<int, 4> written{};
            std::array<int, 4> seen{};
            ThreadWake wake([&] {
                ++calls;
                // Once false this stays false, so a single call on a wrong thread is still caught
                // after later good ones.
                onMaker = onMaker && QThread::currentThread() == maker;
                seen = written;
            });
            {
                // The closing brace of this block joins the threads before the maker's event loop
                // runs again, so the callback copies the array when nobody writes to it.
                std::vector<std::jthread> threads;
                for (int t = 0; t < c.threads; ++t)
                    threads.emplace_back([&, t] {
                        for (int i = 0; i < c.wakesEach; ++i) {
                            // Each thread has its own slot, and it stores before waking so that
                            // the wake covers the value.
                            written[static_cast<std::size_t>(t)] = i + 1;
                            wake.Wake();
                        }
                    });
            }
            std::array<int, 4> all{};
            // With 4 threads of 20 wakes this is {20, 20, 20, 20}; with one thread of 50 it is
            // {50, 0, 0, 0}.
            std::fill_n(all.begin(), c.threads, c.wakesEach);
            TRY_COMPARE_WITH_TIMEOUT(seen, all, 5000);
            QVERIFY2(onMaker, c.what);
            // Wakes may merge but not multiply: the last case allows 1 to 80 calls.
            QVERIFY2(calls >= 1 && calls <= c.threads * c.wakesEach, c.what);
            // Nothing more comes without another wake.
            const int before = calls;
            QCoreApplication::processEvents();
            QTest::qWait(20);
            QCOMPARE(calls, before);
        }
    }

    void WakesGivenTogetherComeAsOne()
    {
        int calls = 0;
        ThreadWake wake([&] { ++calls; });
        // Joining here lets all ten wakes pile up before the maker's event loop can take them,
        // which is what makes exactly one call certain.
        std::jthread([&] {
            for (int i = 0; i < 10; ++i)
                wake.Wake();
        }).join();
        TRY_COMPARE(calls, 1);
        // The comparison above ends as soon as the count is 1, so this wait gives a surplus call
        // time to show.
        QTest::qWait(20);
        QCOMPARE(calls, 1);
    }
};

QTEST_GUILESS_MAIN(ThreadWakeTest)
#include "thread_wake_test.moc"
