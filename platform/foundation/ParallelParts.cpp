/*
 * Spreads index work over the calling thread and the global Qt thread pool: runForEachInParts
 * chooses a part count and gives each part a stride, and runInParts blocks on a latch until the
 * pool's parts have counted down.
 */
#include "ParallelParts.h"

#include <QThreadPool>
#include <algorithm>
#include <latch>

void runInParts(qsizetype partCount, const std::function<void(qsizetype)>& body)
{
    std::latch done(partCount - 1);
    for (qsizetype part = 1; part < partCount; ++part)
        if (!QThreadPool::globalInstance()->tryStart([&body, &done, part] {
                body(part);
                done.count_down();
            })) {
            body(part);
            done.count_down();
        }
    body(0);
    done.wait();
}

void runForEachInParts(qsizetype count, qsizetype maximumParts, const std::function<void(qsizetype)>& body)
{
    // With at most 8 parts, 1000 indexes give min(15, 8) = 8 parts, while 100 indexes give 1 and
    // stay on the calling thread.
    const qsizetype parts = std::clamp<qsizetype>(count / 64, 1, std::max<qsizetype>(maximumParts, 1));
    runInParts(parts, [&](qsizetype part) {
        for (qsizetype index = part; index < count; index += parts)
            body(index);
    });
}
