#pragma once

#include <QLabel>
#include <QUrl>

// Warns under an address field that the server is reached over plain HTTP. Its place is kept
// while it is hidden, so the fields around it stay put while the user types the address.
class VLInsecureHostWarningLabel : public QLabel {
    Q_OBJECT
public:
    explicit VLInsecureHostWarningLabel(QWidget* parent = nullptr);

    // Shown exactly while the typed address is a plain HTTP one.
    void updateWithURLString(const QString& text);
};
