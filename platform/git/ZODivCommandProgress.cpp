#include "ZODivCommandProgress.h"

#include <QRegularExpression>
#include <algorithm>
#include <span>

namespace {

struct Phase {
    const char* name;
    double start;
    double width;
};

constexpr Phase TransferPhases[] = {
    {"Receiving objects", 0.0, 0.9},
    {"Writing objects", 0.0, 0.9},
    {"Resolving deltas", 0.9, 0.1},
    // git-lfs's transfers have one phase, counted by objects.
    {"Downloading LFS objects", 0.0, 1.0},
    {"Uploading LFS objects", 0.0, 1.0},
};

constexpr Phase ClonePhases[] = {
    {"Receiving objects", 0.0, 0.6},
    {"Resolving deltas", 0.6, 0.1},
    {"Updating files", 0.7, 0.1},
    {"Filtering content", 0.8, 0.1},
};

constexpr double SubmodulesStart = 0.9;
constexpr double SubmodulesWidth = 0.1;

// git's advice speaks to a person at a terminal ("hint: Using 'master' as the name for the initial
// branch", before every git-svn clone): it says nothing of a clone's progress.
bool isAdviceLine(const QByteArray& line)
{
    return line.startsWith("hint:");
}

} // namespace

QByteArray ZODivCommandProgress::takeWholeLines(const QByteArray& chunk, QByteArray& unfinishedLine)
{
    const qsizetype lastBreak = std::max(chunk.lastIndexOf('\n'), chunk.lastIndexOf('\r'));
    if (lastBreak < 0) {
        unfinishedLine.append(chunk);
        return {};
    }
    QByteArray lines = unfinishedLine + chunk.first(lastBreak + 1);
    unfinishedLine = chunk.sliced(lastBreak + 1);
    return lines;
}

void ZODivCommandProgress::appendOutput(const QByteArray& chunk)
{
    for (const char character : chunk) {
        // A server may colour what it prints (ESC "[" … letter): the codes are left out.
        if (m_escape == Escape::Started) {
            m_escape = character == '[' ? Escape::InSequence : Escape::None;
            if (m_escape == Escape::InSequence)
                continue;
        } else if (m_escape == Escape::InSequence) {
            if (character >= '@' && character <= '~')
                m_escape = Escape::None;
            continue;
        }
        if (character == '\x1b') {
            m_escape = Escape::Started;
            continue;
        }
        if (character == '\r' || character == '\n') {
            const QByteArray line = m_output.mid(m_lineStart);
            readMeterLine(line);
            if (character == '\n') {
                if (m_weighting == Weighting::Clone && isAdviceLine(line)) {
                    m_output.truncate(m_lineStart);
                    m_redrawnLength.reset();
                    continue;
                }
                if (m_weighting == Weighting::Clone) {
                    readSubmoduleLine(line);
                    if (line.startsWith("warning: "))
                        m_warnings.append(QString::fromUtf8(line.sliced(9)).trimmed());
                }
                m_output.append('\n');
                m_lineStart = m_output.size();
                m_redrawnLength.reset();
                dropOldestLines();
            } else {
                m_redrawnLength = 0;
            }
            continue;
        }
        if (m_redrawnLength) {
            // As on a terminal, a drawing that only begins its line leaves it: git draws a remote's
            // "\r\n" as the line, then its bare "remote: " prefix over it.
            const qsizetype position = m_lineStart + *m_redrawnLength;
            if (position < m_output.size() && m_output.at(position) == character) {
                ++*m_redrawnLength;
                continue;
            }
            m_output.truncate(position);
            m_redrawnLength.reset();
        }
        m_output.append(character);
    }
}

void ZODivCommandProgress::readMeterLine(const QByteArray& line)
{
    static const QRegularExpression meter(QStringLiteral("^(?:remote: )?([A-Za-z ]+):\\s+(\\d{1,3})%"));
    const QRegularExpressionMatch match = meter.match(QString::fromUtf8(line));
    if (!match.hasMatch())
        return;
    const QString name = match.captured(1);
    const double fraction = std::min(match.captured(2).toInt(), 100) / 100.0;
    // A submodule's own meters come after the superproject's checkout and are counted by
    // submodule, not by their percentages.
    if (m_weighting == Weighting::Clone && m_registeredSubmoduleCount > 0)
        return;
    for (const Phase& phase : m_weighting == Weighting::Clone ? std::span<const Phase>(ClonePhases)
                                                              : std::span<const Phase>(TransferPhases)) {
        if (name == QLatin1String(phase.name)) {
            m_overallProgress = std::max(m_overallProgress, phase.start + phase.width * fraction);
            return;
        }
    }
}

void ZODivCommandProgress::readSubmoduleLine(const QByteArray& line)
{
    if (line.startsWith("Submodule '") && line.contains(" registered for path '"))
        ++m_registeredSubmoduleCount;
    else if (line.startsWith("Submodule path '") && line.contains("': checked out '"))
        ++m_checkedOutSubmoduleCount;
    else
        return;
    const double share =
        double(std::min(m_checkedOutSubmoduleCount, m_registeredSubmoduleCount)) / m_registeredSubmoduleCount;
    m_overallProgress = std::max(m_overallProgress, SubmodulesStart + SubmodulesWidth * share);
}

void ZODivCommandProgress::dropOldestLines()
{
    if (m_output.size() <= MaximumOutputSize)
        return;
    const qsizetype cut = m_output.indexOf('\n', m_output.size() - MaximumOutputSize) + 1;
    if (cut <= 0 || cut > m_lineStart)
        return;
    m_output.remove(0, cut);
    m_lineStart -= cut;
}
