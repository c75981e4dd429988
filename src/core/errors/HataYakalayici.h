#pragma once

#include "core/AppContext.h"

#include <QString>
#include <exception>

class QObject;

namespace core {

// What the user reads when another program or workstation holds the database's lock:
// waiting a moment helps, an error report or a reconnect does not.
QString veritabaniMesgulMesaji();
// A database error that only waited for another session's lock.
bool veritabaniMesgul(const std::exception& error);

// The application-wide handler for errors no screen operation caught: a busy database is
// logged and told; a lost connection is reopened; anything else is written to the error log
// and shown in the error report.
// Installs itself as the handler for its lifetime.
class HataYakalayici {
public:
    explicit HataYakalayici(const AppContext& context);
    ~HataYakalayici();
    HataYakalayici(const HataYakalayici&) = delete;
    HataYakalayici& operator=(const HataYakalayici&) = delete;

    void UygulamaHatasi(QObject* sender, const std::exception& error);

    // The error log: the executable's name with ".log", in the local files folder.
    static QString logDosyasi();
    // The log line of an error; false when the log could not be written.
    static bool logYaz(const QString& pencere, const QString& sinif, const QString& mesaj);

    // The mail of the report goes over STARTTLS; only a local test server goes without.
    bool MailTlsZorunlu = true;

private:
    void hataRaporu(QObject* sender, const std::exception& error, const QString& mesaj);
    QString aktifPencere() const;

    AppContext m_context;
    int m_derinlik = 0;
};

}  // namespace core
