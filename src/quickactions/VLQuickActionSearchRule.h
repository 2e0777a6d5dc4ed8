#pragma once

#include <QList>
#include <QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

// The one rule by which the palette and quick open match and rank what the user typed: every
// typed character in order, case-insensitive, and a similarity score, higher first.
class VLQuickActionSearchRule {
public:
    static bool textMatches(const QString& text, const QString& searchString);
    // 0 exactly when the text does not match.
    static double similarityScore(const QString& text, const QString& searchString);

    // Highest score first. Equal scores keep their order and a score that is not a number goes
    // last, so that the order is a strict weak one whatever the scores are.
    template <class T>
    static void sortByScore(QList<T>& records, const std::function<double(const T&)>& score)
    {
        std::vector<std::pair<double, T>> scored;
        scored.reserve(records.size());
        for (const T& record : records)
            scored.emplace_back(score(record), record);
        std::stable_sort(scored.begin(), scored.end(),
                         [](const auto& a, const auto& b) { return isRankedBefore(a.first, b.first); });
        for (qsizetype index = 0; index < records.size(); ++index)
            records[index] = std::move(scored[size_t(index)].second);
    }
    // Scores are compared as single-precision floats, as the rows show them.
    static bool isRankedBefore(double a, double b)
    {
        const bool aIsNumber = !std::isnan(a);
        const bool bIsNumber = !std::isnan(b);
        if (aIsNumber != bIsNumber)
            return aIsNumber;
        return aIsNumber && float(a) > float(b);
    }
};
