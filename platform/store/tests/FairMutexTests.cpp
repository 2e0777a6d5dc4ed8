#include "FairMutex.h"

#include <QFile>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Whether the thread sleeps in the kernel: the one it is made for does nothing but wait for the mutex.
bool isSleeping(pid_t thread)
{
    QFile stat(QStringLiteral("/proc/self/task/%1/stat").arg(thread));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype nameEnd = text.lastIndexOf(')');
    return nameEnd > 0 && text.mid(nameEnd + 2, 1) == "S";
}

} // namespace

TEST(FairMutex, aWaitingThreadTakesItBeforeTheThreadThatLetItGoTakesItAgain)
{
    FairMutex mutex;
    std::vector<char> order; // guarded by the mutex
    std::atomic<pid_t> waiter = 0;
    mutex.lock();
    order.push_back('h');
    std::thread other([&] {
        waiter = gettid();
        mutex.lock();
        order.push_back('w');
        mutex.unlock();
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((waiter == 0 || !isSleeping(waiter)) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::yield();
    // A reader in parts: it lets go and asks again at once, many times.
    for (int part = 0; part < 100; ++part) {
        mutex.unlock();
        mutex.lock();
        order.push_back('h');
    }
    mutex.unlock();
    other.join();
    ASSERT_EQ(order.size(), 102u);
    EXPECT_EQ(order[1], 'w') << "the waiter had to wait for the holder's every part";
}
