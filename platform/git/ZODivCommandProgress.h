#pragma once

#include <QByteArray>
#include <QString>

// What a remote command has shown so far. Git draws its progress meter on standard error and
// redraws the line with "\r"; the output keeps only the last drawing of each line, as a terminal
// would, and the meter's percentages give the overall fraction.
class ZODivCommandProgress {
public:
    // From 0 to 1, never going back: transferring objects is the first nine tenths, resolving
    // deltas the last tenth.
    double overallProgress() const { return m_overallProgress; }
    QString currentProgressOutput() const { return QString::fromUtf8(m_output); }
    // Whether the command changed a ref (a fetch that brought something).
    bool isUpdated() const { return m_updated; }
    void setUpdated(bool updated) { m_updated = updated; }

    // The next chunk of standard error; a line may be split across chunks.
    void appendOutput(const QByteArray& chunk);

private:
    void readMeterLine(const QByteArray& line);

    QByteArray m_output;
    qsizetype m_lineStart = 0;
    bool m_redrawsLine = false;
    double m_overallProgress = 0.0;
    bool m_updated = false;
};
