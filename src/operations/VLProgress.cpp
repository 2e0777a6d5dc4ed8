/*
 * Holds an operation's progress value and text and derives a summary line, a delta and the
 * indeterminate state from them. It has no lock, so its owner must guard shared use.
 */
#include "VLProgress.h"

#include <QStringList>

VLProgress::VLProgress(const VLProgress& other)
    : m_value(other.m_value)
    , m_maxValue(other.m_maxValue)
    , m_lastValue(other.m_lastValue)
    , m_output(other.m_output)
{
}

VLProgress& VLProgress::operator=(const VLProgress& other)
{
    m_value = other.m_value;
    m_minValue.reset();
    m_maxValue = other.m_maxValue;
    m_lastValue = other.m_lastValue;
    m_output = other.m_output;
    return *this;
}

void VLProgress::setValue(double value)
{
    // At 0.5, setValue(0.3) keeps the value but makes 0.5 the last one too, so lastDeltaValue()
    // gives 0.
    m_lastValue = m_value;
    if (value >= m_value)
        m_value = value;
}

void VLProgress::appendOutputString(const QString& string)
{
    if (string.isNull())
        return;
    if (m_output.isNull())
        m_output = string;
    else
        m_output += QLatin1Char('\n') + string;
}

QString VLProgress::summary() const
{
    // The last line found from the end: the progress of a long run is megabytes of output, asked
    // for its summary at every update.
    qsizetype end = m_output.size();
    while (end > 0 && m_output.at(end - 1).isSpace())
        --end;
    if (end == 0)
        return {};
    // A character that is not a space exists here, as end is above 0, so the loop stops inside the
    // text.
    qsizetype begin = 0;
    while (m_output.at(begin).isSpace())
        ++begin;
    // For "ab\ncd\n", end is 5 and the line feed found is at 2, which gives "cd".
    const qsizetype newline = m_output.lastIndexOf(QLatin1Char('\n'), end - 1);
    const qsizetype start = newline >= begin ? newline + 1 : begin;
    return m_output.mid(start, end - start);
}

bool VLProgress::isIndeterminate() const
{
    return float(m_value) == 0.0f;
}

double VLProgress::lastDeltaValue() const
{
    const double delta = m_value - m_lastValue.value_or(0.0);
    return delta > 0 ? delta : 0.0;
}
