#pragma once

#include <QString>

// Service text shown where a row or field has one line: line breaks and other control characters
// become spaces, so what shows is all there is (and what a form sends back).
QString VLPullRequestOneLineText(QString text);
