// Waiting in a test until the event loop has brought a state about, then
// checking it as QVERIFY and QCOMPARE do: 5 s, or the milliseconds given.
// Qt 6.8's own QTRY_ macros narrow their timeout's count to int inside the
// macro, a conversion that -Wconversion reports in the test's own code.
#pragma once

#include <QTest>

#define TRY_VERIFY_WITH_TIMEOUT(expr, ms)                                                          \
    QVERIFY2(QTest::qWaitFor([&] { return static_cast<bool>(expr); }, ms), #expr)
#define TRY_VERIFY(expr) TRY_VERIFY_WITH_TIMEOUT(expr, 5000)

#define TRY_COMPARE_WITH_TIMEOUT(actual, expected, ms)                                             \
    do {                                                                                           \
        static_cast<void>(QTest::qWaitFor([&] { return (actual) == (expected); }, ms));            \
        QCOMPARE(actual, expected);                                                                \
    } while (false)
#define TRY_COMPARE(actual, expected) TRY_COMPARE_WITH_TIMEOUT(actual, expected, 5000)
