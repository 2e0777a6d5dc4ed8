#pragma once

#include <QtGlobal>
#include <functional>

// Runs `body(part)` for every part below the count, the parts after the first on the global pool's
// free threads and the rest on the calling thread, and returns when all are done. A part never
// waits for a thread: the caller may itself run on the pool.
void runInParts(qsizetype partCount, const std::function<void(qsizetype)>& body);

// Runs `body(index)` for every index below the count, spread over parts of at least 64 indexes
// each (at most `maximumParts`), each part taking every part-count-th index.
void runForEachInParts(qsizetype count, qsizetype maximumParts, const std::function<void(qsizetype)>& body);
