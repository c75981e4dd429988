#pragma once

#include "core/session/LoginResult.h"
#include "platform/db/Connection.h"
#include "platform/erp/Kernel.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace core {

class Shell;
class TProgramUser;
class TProperties;

// Rights of a customer at a terminal (ap_CariYetkiGetir); no row leaves everything allowed.
struct CariYetki {
    bool SIPARIS_GECME = true;
    bool ARAMA_YAPSIN = true;
    bool HAREKET_GORME = true;
    bool YASLANDIRMA_GORME = true;
    bool POS_KULLANIM = true;
    bool BEKLEMEVRAK_GORME = true;
    bool ENCOKSATAN_GORME = true;
    bool REPXPERT_GORME = true;
    bool RESIM_GOSTER = true;
    bool MUADIL_GOSTER = true;
    bool MIKTAR_GOSTERME = false;
};

// Owns the program's database connections: the main connection dbSirket, the ERP server
// connection dbNetsis, and the connection string of the banner loaders.
class TDataListeModul {
public:
    using ConnectionFactory = std::function<std::unique_ptr<db::Connection>()>;

    TDataListeModul(TProperties& properties, TProgramUser& user);
    ~TDataListeModul();

    // How new connections are made (the installation's backend by default).
    void setConnectionFactory(ConnectionFactory factory);
    std::unique_ptr<db::Connection> newConnection() const;

    // How ERP kernels are made: by default the SQL kernel on the main connection, so the
    // ERP tables and the application's share its transaction.
    void setErpKernelFactory(erp::KernelFactory factory);
    // A new kernel for one action; throws erp::Error when the ERP cannot be reached.
    std::unique_ptr<erp::Kernel> newErpKernel();

    // The main connection; created (closed) on first use.
    db::Connection& dbSirket();
    bool isConnected() const;

    // user code + ".t" + terminal + ".v" + version, as the server sees the client program.
    static QString applicationName(const QString& userCode, int terminal, const QString& version);

    // The main connection string for this user; holds the deciphered password, so the
    // caller wipes it after use.
    QString mainConnectionString(const QString& userCode);
    // The same fields, ending in "Application Name=banner".
    QString BannerConnection() const;
    // The ERP server's connection string from the server settings.
    QString netsisConnectionString() const;

    // Disconnects and reopens dbSirket for this user. Throws db::DbError.
    void openMain(const QString& userCode);
    void closeMain();

    // The ERP server connection, opened on first use. Throws db::DbError.
    db::Connection& dbNetsis();

    // Closes dbSirket and opens it again for the last user. On failure the user is told,
    // the main window closes without the exit question and the result is false. After a
    // failed operation (afterFailure) a successful reconnect also tells the user that the
    // operation must be repeated; a check before an action stays silent.
    bool BaglantiKontrol(Shell& shell, bool afterFailure = true);

    // True for errors that mean the connection was lost.
    static bool HataKontrol(const QString& message);
    static bool HataKontrol(const std::exception& error);

    // Logs the user in and, when accepted, fills the user record.
    LoginResult KullaniciGirisTest(const QString& userCode, const QString& password, int loginMode);
    // Why the last login could not connect, when retrying cannot help: the embedded database
    // file is missing or damaged (named, with what to do). Empty otherwise.
    QString baglantiSorunu() const { return m_baglantiSorunu; }
    static QString baglantiSorunu(const std::exception& error);

    // Reads the rights of a customer at a terminal.
    CariYetki YetkiYukle(const QString& cariKodu, int terminalNo);
    // The rights read last (all allowed before the first read).
    const CariYetki& yetki() const { return m_yetki; }
    void setYetki(const CariYetki& yetki) { m_yetki = yetki; }

    // Reads a customer into the session user (VW_CARI). False when there is no such row.
    bool MusteriYukle(const QString& cariKodu);

    TProperties& properties() { return m_properties; }
    TProgramUser& user() { return m_user; }

private:
    CariYetki m_yetki;
    // The installation's server, login and database with this application name.
    QString installationConnectionString(const QString& applicationName) const;

    TProperties& m_properties;
    TProgramUser& m_user;
    ConnectionFactory m_factory;
    erp::KernelFactory m_erpFactory;
    std::unique_ptr<db::Connection> m_main;
    std::unique_ptr<db::Connection> m_netsis;
    QString m_userCode;
    QString m_baglantiSorunu;
};

}  // namespace core
