/*
 * Declares the helpers with which tests steer operations: a gate to hold work back and a probe
 * whose behaviour is passed in. A test builds the probe with a function, queues it and watches its
 * two flags.
 */
#pragma once

#include "ManagedObjectContext.h"
#include "TestStore.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryOperation.h"

#include <QTemporaryDir>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

// A latch that probe operations wait on until the test opens it.
class Gate {
public:
    void open();
    void wait();

private:
    std::mutex m_mutex;
    std::condition_variable m_condition;
    // Never set back to false, so once the gate is open later waits return at once.
    bool m_open = false;
};

// A repository operation whose groups, write flag, type key and work the test chooses.
class ProbeOperation : public VLGitRepositoryOperation {
public:
    ProbeOperation(std::shared_ptr<ManagedObjectContext> context, const VLGitRepositoryDescriptor& descriptor,
                   QStringList groups, bool isWrite, std::function<void(ProbeOperation&)> work = {});

    bool isWriteOperation() const override { return m_isWrite; }
    QStringList groups() const override { return m_groups; }
    // Until setType gives a non-empty key, the base class decides the group.
    QString group() const override { return m_type.isEmpty() ? VLGitRepositoryOperation::group() : m_type; }
    void setType(const QString& type) { m_type = type; }

    // Atomic because a worker sets the flags while the test may be reading them.
    std::atomic<bool> started{false};
    std::atomic<bool> executed{false};
    using VLGitRepositoryOperation::finishWithError;
    using VLGitRepositoryOperation::waitUntilLoaded;

protected:
    void execute() override;

private:
    const QStringList m_groups;
    const bool m_isWrite;
    QString m_type;
    // May be empty, in which case execute only sets the flags.
    std::function<void(ProbeOperation&)> m_work;
};
