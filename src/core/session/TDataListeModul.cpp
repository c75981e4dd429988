#include "core/session/TDataListeModul.h"

#include "platform/erp/SqlKernel.h"

#include "core/AppVersion.h"
#include "core/errors/HataRaporu.h"
#include "core/errors/HataYakalayici.h"
#include "core/messages/Messages.h"
#include "platform/crypto/SecretBox.h"
#include "platform/db/PositionalExec.h"
#include "core/Shell.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "core/util/Utils.h"
#include "platform/db/ConnectionFactory.h"
#include "platform/db/DatabaseFileError.h"

#include <QCoreApplication>
#include <QDir>

namespace core {

namespace {

// A value that would end its field early is quoted, as the connection string syntax allows.
QString field(const QString& value) {
    // Plain values pass unchanged. A semicolon, a leading quote or blanks at the ends call for
    // quoting, with inner double quotes doubled: a;b becomes "a;b", and "x becomes """x".
    if (!value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
        !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Values that come from settings or users pass through field, so that a semicolon in a password
// cannot start a new keyword.
QString buildConnectionString(const QString& user, const QString& database, const QString& source,
                              const QString& password, const QString& applicationName) {
    return QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;Auto Translate=False;User ID=") +
           field(user) + QStringLiteral(";Initial Catalog=") + field(database) +
           QStringLiteral(";Data Source=") + field(source) + QStringLiteral(";Password=") + field(password) +
           QStringLiteral(";Application Name=") + field(applicationName);
}

// Fragments of error messages that mean the connection is gone. HataKontrol searches for them with
// exact case, so they must stay letter for letter as the messages have them.
const QStringList& connectionLossTexts() {
    static const QStringList texts = {
        QStringLiteral("Parametre nesnesi hatalı tanımlanmış."),
        QStringLiteral("cannot perform this operation on a closed dataset"),
        QStringLiteral("[DBNETLIB][Connection"),
        QStringLiteral("Bağlantı başarısız oldu"),
        QStringLiteral("Socket Error # 10053"),
        QStringLiteral("Socket Error # 10054"),
    };
    return texts;
}

}  // namespace

TDataListeModul::TDataListeModul(TProperties& properties, TProgramUser& user)
    : m_properties(properties), m_user(user) {}

TDataListeModul::~TDataListeModul() = default;

// Drops both connections, so that the next use creates them with the new factory. References
// obtained earlier from dbSirket or dbNetsis must not be used after this.
void TDataListeModul::setConnectionFactory(ConnectionFactory factory) {
    m_factory = std::move(factory);
    m_main.reset();
    m_netsis.reset();
}

std::unique_ptr<db::Connection> TDataListeModul::newConnection() const {
    return m_factory ? m_factory() : db::createConnection(m_properties.Backend);
}

// Affects only kernels created from now on; those already handed out belong to their callers.
void TDataListeModul::setErpKernelFactory(erp::KernelFactory factory) { m_erpFactory = std::move(factory); }

std::unique_ptr<erp::Kernel> TDataListeModul::newErpKernel() {
    if (m_erpFactory) return m_erpFactory();
    // The default kernel works on the main connection, so it must not be used after
    // setConnectionFactory has dropped that connection.
    return std::make_unique<erp::SqlKernel>(dbSirket());
}

// Creates the connection object but does not open it; queries need a successful openMain first.
db::Connection& TDataListeModul::dbSirket() {
    if (!m_main) m_main = newConnection();
    return *m_main;
}

// Looks at m_main directly, because dbSirket would create a connection just to answer the
// question.
bool TDataListeModul::isConnected() const { return m_main && m_main->isOpen(); }

// User P01 at terminal 2 with version 3.1 gives "P01.t2.v3.1", by which the server's session list
// can tell workstations apart.
QString TDataListeModul::applicationName(const QString& userCode, int terminal, const QString& version) {
    return userCode + QStringLiteral(".t") + QString::number(terminal) + QStringLiteral(".v") + version;
}

QString TDataListeModul::installationConnectionString(const QString& applicationName) const {
    QString user = m_properties.userName();
    QString password = m_properties.password();
    QString host = m_properties.GetHostName();
    // SQL Server takes the port after a comma: host srv and port 1500 give "srv,1500".
    const QString source = host + QLatin1Char(',') + QString::number(m_properties.GetPort());
    const QString text =
        buildConnectionString(user, m_properties.database(), source, password, applicationName);
    // The local copies are wiped once the text is built. The text still contains the password, so
    // the caller has to wipe it after use, as openMain does.
    crypto::wipe(user);
    crypto::wipe(password);
    crypto::wipe(host);
    return text;
}

QString TDataListeModul::mainConnectionString(const QString& userCode) {
    // Also records the database in KDatabase, so this is more than a getter and cannot be const.
    m_properties.KDatabase = m_properties.database();
    return installationConnectionString(applicationName(userCode, m_user.TerninalNo, programVersion()));
}

// Uses the same server, database and login as the main connection but its own application name,
// and leaves KDatabase alone.
QString TDataListeModul::BannerConnection() const {
    return installationConnectionString(QStringLiteral("banner"));
}

QString TDataListeModul::netsisConnectionString() const {
    QString password = m_properties.vtPassword();
    // The ERP server's address carries no port.
    const QString text = buildConnectionString(m_properties.vtUserName, m_properties.AktarimSirketi,
                                               m_properties.vtHostName, password, QStringLiteral("B2B"));
    crypto::wipe(password);
    return text;
}

// Always starts a new session: an open connection is closed first. The code is stored before the
// attempt, so a later BaglantiKontrol uses it even if this open fails. Throws what open throws.
void TDataListeModul::openMain(const QString& userCode) {
    db::Connection& connection = dbSirket();
    if (connection.isOpen()) connection.close();
    m_userCode = userCode;
    QString text = mainConnectionString(userCode);
    // Handles waiting events, such as repaints, before the open holds up this thread. Slots can
    // therefore run at this point, after the old connection was closed.
    QCoreApplication::processEvents();
    try {
        connection.open(text);
    } catch (...) {
        crypto::wipe(text);
        throw;
    }
    crypto::wipe(text);
}

void TDataListeModul::closeMain() {
    if (m_main && m_main->isOpen()) m_main->close();
}

// Returns an open connection or throws. It opens again if the connection was closed in between, so
// callers should ask for it each time and not keep the reference.
db::Connection& TDataListeModul::dbNetsis() {
    if (!m_netsis) m_netsis = newConnection();
    if (!m_netsis->isOpen()) {
        QString text = netsisConnectionString();
        try {
            m_netsis->open(text);
        } catch (...) {
            crypto::wipe(text);
            throw;
        }
        crypto::wipe(text);
    }
    return *m_netsis;
}

// Closes and reopens the main connection with the last user code. False means that the server
// could not be reached and the shell has been told to close, so the caller must stop its work. On
// true the lost operation is not repeated; the user is asked to do so.
bool TDataListeModul::BaglantiKontrol(Shell& shell, bool afterFailure) {
    try {
        // Closing stands inside the try because closing a broken connection may throw too.
        closeMain();
        openMain(m_userCode);
    } catch (const std::exception&) {
        UyariGoster(QStringLiteral("Ana Makina ile bağlantı koptu. Daha sonra tekrar deneyiniz"),
                    MessageKind::Attention);
        shell.closeWithoutQuestion();
        return false;
    }
    // The operation that lost the connection did not happen; it must not look done.
    if (afterFailure)
        UyariGoster(QStringLiteral("Sunucu bağlantısı yenilendi. Son işleminiz tamamlanamadı, lütfen tekrarlayınız."),
                    MessageKind::Attention);
    return true;
}

bool TDataListeModul::HataKontrol(const QString& message) {
    for (const QString& text : connectionLossTexts())
        if (message.contains(text, Qt::CaseSensitive)) return true;
    return false;
}

// A database error counts as a loss by its own flag or by its text; any other exception is judged
// by its text alone.
bool TDataListeModul::HataKontrol(const std::exception& error) {
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&error))
        return dbError->isConnectionFailure() || HataKontrol(dbError->message());
    return HataKontrol(QString::fromUtf8(error.what()));
}

QString TDataListeModul::baglantiSorunu(const std::exception& error) {
    const auto* file = dynamic_cast<const db::DatabaseFileError*>(&error);
    if (!file) return {};
    const QString path = QDir::toNativeSeparators(file->file());
    switch (file->problem()) {
    case db::DatabaseFileError::Problem::Missing:
        return QStringLiteral("Veritabanı dosyası bulunamadı: %1\nKurulum.ini dosyasındaki Sunucu/VeritabaniDosyasi "
                              "ayarını denetleyiniz ya da dosyayı yedeğinden geri yükleyiniz.")
            .arg(path);
    case db::DatabaseFileError::Problem::Outdated:
        return QStringLiteral("Veritabanı dosyası programın bu sürümüne uygun değil: %1\nDosya daha eski bir sürümle "
                              "oluşturulmuş. Demo veritabanıysa tesvira-kurulum demo ile yeniden oluşturunuz (eskisi "
                              "yanında saklanır); değilse sistem yöneticinize başvurunuz.")
            .arg(path);
    case db::DatabaseFileError::Problem::Damaged:
        break;
    }
    return QStringLiteral("Veritabanı dosyası bozuk: %1\nYeniden denemek sorunu gidermez; dosyayı yedeğinden geri "
                          "yükleyiniz ya da sistem yöneticinize başvurunuz.")
        .arg(path);
}

LoginResult TDataListeModul::KullaniciGirisTest(const QString& userCode, const QString& password, int loginMode) {
    // Nothing of an earlier attempt survives this one.
    m_user.PlasiyerCariKisit.clear();
    m_baglantiSorunu.clear();
    try {
        openMain(userCode);
    } catch (const std::exception& e) {
        // The user is told what retrying cannot mend (a missing or damaged database file);
        // the log keeps the technical reason of every failure (a refused login too).
        const auto* dbError = dynamic_cast<const db::DbError*>(&e);
        HataYakalayici::logYaz(QStringLiteral("frmGirisEkrani"), hataSinifAdi(e),
                               dbError ? dbError->message() : QString::fromUtf8(e.what()));
        m_baglantiSorunu = baglantiSorunu(e);
        return LoginResult::ConnectionFailed;
    }
    const bool plasiyer = loginMode == 0;
    const db::DataSet row = db::PositionalExec(QStringLiteral("ap_LoginKontrol"))
                                .arg(QStringLiteral("GIRISKODU"), userCode)
                                .arg(QStringLiteral("PASS"), SifreOzet(password))
                                .arg(QStringLiteral("TERMINALNO"), m_user.TerninalNo)
                                .arg(QStringLiteral("ISPLASIYER"), plasiyer)
                                .arg(QStringLiteral("ISKONTROL"), false)
                                .query(dbSirket());
    if (row.isEmpty()) return LoginResult::NoTerminalSettings;
    const auto sonuc = static_cast<LoginResult>(row.integer(0, QStringLiteral("SONUC")));
    // A refused attempt leaves no rights, restriction or ERP password behind.
    if (sonuc != LoginResult::Accepted) return sonuc;

    auto txt = [&](const char* c) { return row.text(0, QString::fromLatin1(c)); };
    auto bit = [&](const char* c) { return row.boolean(0, QString::fromLatin1(c)); };
    if (!plasiyer) {
        m_user.KullaniciTipi = 0;
        m_user.Durumu = txt("CARIDURUM");
        m_user.Plasiyermi = QStringLiteral("H");
        // Empty, not null: the basket's statements compare it with what they wrote.
        m_user.PlasiyerKodu = QStringLiteral("");
        m_user.CepIsk = false;
        m_user.CariPlasiyerKodu = txt("PLSKODU");
        m_user.KargoLimitAktif = bit("IS_KARGOLIMIT");
    } else {
        m_user.TicarisetUser = txt("NETSISADI");
        m_user.TicarisetPassword = KodCoz(txt("NETSISFIFRE"));
        m_user.Plasiyermi = QStringLiteral("E");
        m_user.PlasiyerKodu = userCode;
        m_user.TerninalNo = 1;
        m_user.KullaniciTipi = int(row.integer(0, QStringLiteral("KULLANICITIPI")));
        const QString kisit = txt("PLSKISIT");
        if (!kisit.trimmed().isEmpty()) m_user.PlasiyerCariKisit.append(kisit);
        m_user.CariPlasiyerKodu = txt("PLSKODU");
        m_user.CepIsk = bit("ISK_ISACTIVE");
        m_user.CepIskKisit = bit("ISKKISIT_ISACTIVE");
        m_user.SiparisMessage = bit("SIPARIS_MESSAGE");
        m_user.PosMessage = bit("POS_MESSAGE");
        m_user.IsOzelFiyat = bit("ISOZELFIYAT");
        m_user.SiparisGecebilme = true;
    }
    m_user.bYedek = bit("BYEDEK");
    m_user.FYedek = row.real(0, QStringLiteral("FYEDEK"));
    m_user.SYedek = txt("SYEDEK");
    m_user.IadeYetki = txt("IADEYETKI");
    return sonuc;
}

CariYetki TDataListeModul::YetkiYukle(const QString& cariKodu, int terminalNo) {
    m_user.SiparisGecebilme = true;
    m_user.Aramayapsin = true;
    CariYetki yetki;
    const db::DataSet row = db::PositionalExec(QStringLiteral("ap_CariYetkiGetir"))
                                .arg(QStringLiteral("CARIKOD"), cariKodu)
                                .arg(QStringLiteral("TERMINALNO"), terminalNo)
                                .query(dbSirket());
    m_yetki = yetki;
    if (row.isEmpty()) return yetki;
    auto bit = [&](const char* c) { return row.boolean(0, QString::fromLatin1(c)); };
    yetki.SIPARIS_GECME = bit("SIPARIS_GECME");
    yetki.ARAMA_YAPSIN = bit("ARAMA_YAPSIN");
    yetki.HAREKET_GORME = bit("HAREKET_GORME");
    yetki.YASLANDIRMA_GORME = bit("YASLANDIRMA_GORME");
    yetki.POS_KULLANIM = bit("POS_KULLANIM");
    yetki.BEKLEMEVRAK_GORME = bit("BEKLEMEVRAK_GORME");
    yetki.ENCOKSATAN_GORME = bit("ENCOKSATAN_GORME");
    yetki.REPXPERT_GORME = bit("REPXPERT_GORME");
    yetki.RESIM_GOSTER = bit("RESIM_GOSTER");
    yetki.MUADIL_GOSTER = bit("MUADIL_GOSTER");
    yetki.MIKTAR_GOSTERME = bit("MIKTAR_GOSTERME");
    m_user.SiparisGecebilme = yetki.SIPARIS_GECME;
    m_user.Aramayapsin = yetki.ARAMA_YAPSIN;
    m_yetki = yetki;
    return yetki;
}

// Makes the given customer the current one in m_user; false when VW_CARI has no such code. The
// query runs before any field is changed, so if it throws, the previous customer stays complete.
bool TDataListeModul::MusteriYukle(const QString& cariKodu) {
    const db::DataSet row = dbSirket().query(
        QStringLiteral("select * from VW_CARI") + QStringLiteral(" where cari_kod=:cari_kod"),
        {{QStringLiteral("cari_kod"), cariKodu}});
    m_user.CariKodu = cariKodu;
    // An unknown code leaves no trace of the previous customer beside it.
    auto txt = [&](const char* c) { return row.isEmpty() ? QString() : row.text(0, QString::fromLatin1(c)); };
    m_user.Cariisim = txt("cari_isim");
    m_user.CariAdres = txt("adres1");
    m_user.CariIl = txt("il");
    m_user.CariIlce = txt("ilce");
    m_user.CariTel = txt("tel1");
    m_user.Durumu = txt("cari_durumu");
    m_user.AyniCari = txt("AYNICARI");
    // The row is tested first because an unknown code gives nothing to read; the flag is then
    // false.
    m_user.KargoLimitAktif = !row.isEmpty() && row.boolean(0, QStringLiteral("IS_KARGOLIMIT"));
    m_user.KosulKodu = txt("KOSUL_KODU");
    return !row.isEmpty();
}

}  // namespace core
