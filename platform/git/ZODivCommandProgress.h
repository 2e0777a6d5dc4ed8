#pragma once

#include "GitOutputText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// What a remote command has shown so far. Git draws its progress meter on standard error and
// redraws the line with "\r"; the output keeps only the last drawing of each line, as a terminal
// would, and the meter's percentages give the overall fraction. Only the last 64 KiB of complete
// lines are kept: a clone of many submodules prints without end.
class ZODivCommandProgress {
public:
    // How the phases git names share the overall fraction.
    enum class Weighting {
        // Fetch and push: transferring objects is the first nine tenths, resolving deltas the rest;
        // git-lfs's downloads and uploads the whole.
        Transfer,
        // Clone: receiving, resolving, checking out the files, the LFS filter's downloads, then
        // the submodules, each counted by the share of registered submodules checked out. git's
        // advice lines ("hint: …") are left out of its output; its warnings are kept apart too.
        Clone,
    };
    static constexpr qsizetype MaximumOutputSize = 64 * 1024;

    explicit ZODivCommandProgress(Weighting weighting = Weighting::Transfer)
        : m_weighting(weighting)
    {
    }

    // From 0 to 1, never going back.
    double overallProgress() const { return m_overallProgress; }
    QString currentProgressOutput() const { return GitOutputText::decoded(m_output); }
    // Whether the command changed a ref (a fetch that brought something).
    bool isUpdated() const { return m_updated; }
    // A clone's "warning: " lines, without the prefix: git ends well after some that leave the
    // clone short (a remote HEAD naming no branch checks nothing out).
    const QStringList& warnings() const { return m_warnings; }
    void setUpdated(bool updated) { m_updated = updated; }

    // The next chunk of standard error; a line may be split across chunks.
    void appendOutput(const QByteArray& chunk);
    // The whole lines (ended by "\n" or "\r") that a stream's chunk completes after its unfinished
    // line, which keeps the rest: git-lfs and git-svn write standard output and standard error at
    // once, and a line split between two reads of one stream must not take in the other's.
    static QByteArray takeWholeLines(const QByteArray& chunk, QByteArray& unfinishedLine);

private:
    void readMeterLine(const QByteArray& line);
    void readSubmoduleLine(const QByteArray& line);
    void dropOldestLines();

    Weighting m_weighting;
    QByteArray m_output;
    qsizetype m_lineStart = 0;
    // While a carriage return redraws the current line: how much of the new drawing matched it.
    std::optional<qsizetype> m_redrawnLength;
    enum class Escape { None, Started, InSequence };
    Escape m_escape = Escape::None;
    double m_overallProgress = 0.0;
    int m_registeredSubmoduleCount = 0;
    int m_checkedOutSubmoduleCount = 0;
    bool m_updated = false;
    QStringList m_warnings;
};
