#pragma once

#include <QString>
#include <optional>

// Progress of one operation: a value that never decreases and a text output of lines.
// A copy carries value, maximum, last value and output, but not the minimum.
class VLProgress {
public:
    VLProgress() = default;
    VLProgress(const VLProgress& other);
    VLProgress& operator=(const VLProgress& other);

    double value() const { return m_value; }
    // Remembers the current value as the last one, then takes the new value unless it is smaller.
    void setValue(double value);
    std::optional<double> minValue() const { return m_minValue; }
    void setMinValue(std::optional<double> value) { m_minValue = value; }
    double maxValue() const { return m_maxValue; }
    void setMaxValue(double value) { m_maxValue = value; }
    std::optional<double> lastValue() const { return m_lastValue; }

    // Lines joined by a line feed; null until the first string is appended.
    const QString& output() const { return m_output; }
    void appendOutputString(const QString& string);
    // For output that a command redraws in place (git's progress meter): the whole text so far.
    void setOutput(const QString& output) { m_output = output; }
    // The last line of the trimmed output; empty when there is no output.
    QString summary() const;

    bool isIndeterminate() const;
    // How much the latest setValue raised the value; 0 when it did not.
    double lastDeltaValue() const;

private:
    double m_value = 0.0;
    std::optional<double> m_minValue;
    double m_maxValue = 1.0;
    std::optional<double> m_lastValue;
    QString m_output;
};
