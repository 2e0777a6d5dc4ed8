/*
 * Checks conditions in place and hands a failed one to vlAssertionFailed with the caller's own
 * file and line. Without VELTO_DEBUG that call returns, so the code after a check still runs with
 * its condition broken.
 */
#pragma once

#include "MainQueue.h"

#include <QString>

// Programming errors: fatal in debug builds, logged in release builds.
void vlAssertionFailed(const QString& text, const char* file, int line);

// The do/while (false) makes the macro a single statement, so it can stand in an unbraced if with
// an else. The text is built only when the condition fails.
#define VL_ASSERT(condition, text)                                                                           \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            vlAssertionFailed((text), __FILE__, __LINE__);                                                   \
    } while (false)

// The name must be a string literal, since QStringLiteral is applied to it.
#define VL_PARAMETER_ASSERT(condition, name)                                                                 \
    VL_ASSERT(condition, QStringLiteral("Invalid parameter not satisfying: %1").arg(QStringLiteral(name)))

#define VL_ASSERT_MAIN_THREAD()                                                                              \
    VL_ASSERT(MainQueue::isMainThread(), QString::fromLatin1(MainThreadAssertionText))

#define VL_ABSTRACT_METHOD(name)                                                                             \
    vlAssertionFailed(QStringLiteral("Abstract method '%1' needs to be overridden by subclasses.")           \
                          .arg(QStringLiteral(name)),                                                        \
                      __FILE__, __LINE__)
