#pragma once

#include "Error.h"

#include <QByteArray>
#include <functional>

class QMessageBox;
class QWidget;

// The sheet that asks whether to trust a server whose certificate failed the check, naming the
// SHA-256 of the public key it showed, so that "Trust Server" pins the key the user saw. Answers the
// alert (it deletes itself once answered); `trusted` runs only for "Trust Server".
QMessageBox* VLBeginServerTrustAlert(QWidget* window, const Error& error, const QByteArray& publicKeySHA256,
                                     std::function<void()> trusted);
