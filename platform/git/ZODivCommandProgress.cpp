#include "ZODivCommandProgress.h"

#include <QRegularExpression>
#include <algorithm>

void ZODivCommandProgress::appendOutput(const QByteArray& chunk)
{
    for (const char character : chunk) {
        if (character == '\r' || character == '\n') {
            readMeterLine(m_output.mid(m_lineStart));
            if (character == '\n') {
                m_output.append('\n');
                m_lineStart = m_output.size();
                m_redrawsLine = false;
            } else {
                m_redrawsLine = true;
            }
            continue;
        }
        if (m_redrawsLine) {
            m_output.truncate(m_lineStart);
            m_redrawsLine = false;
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
    const QString phase = match.captured(1);
    const double fraction = std::min(match.captured(2).toInt(), 100) / 100.0;
    double overall = -1;
    if (phase == QLatin1String("Receiving objects") || phase == QLatin1String("Writing objects"))
        overall = 0.9 * fraction;
    else if (phase == QLatin1String("Resolving deltas"))
        overall = 0.9 + 0.1 * fraction;
    m_overallProgress = std::max(m_overallProgress, overall);
}
