#include "ParallelParts.h"

#include <QThreadPool>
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
