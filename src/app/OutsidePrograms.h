#pragma once

#include <QString>
#include <QUrl>

namespace app {

// Starts the remote-support program installed in the program folder; the message for the
// user when it is missing or does not start, empty when it started.
QString startRemoteHelp(const QString& programName);

// The WhatsApp "send" address for a representative's mobile number.
QUrl whatsappAdresi(const QString& cepTel);

}  // namespace app
