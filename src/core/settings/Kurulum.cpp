#include "core/settings/Kurulum.h"

#include "core/settings/LocalFiles.h"
#include "platform/crypto/SecretBox.h"
#include "platform/text/CodePage1254.h"
#include "core/settings/TProperties.h"
#include "core/util/Utils.h"

#include <QFileInfo>
#include <QList>
#include <utility>

namespace core {

namespace {

const QString kKurulum = QString::fromLatin1(TProperties::kKurulumIni);
const QString kAyarlar = QString::fromLatin1(TProperties::kAyarlarIni);

// Reads the stored key and creates one only when the entry is empty or absent. A new key is
// returned only after it has been written; if the write fails the result is empty, so no caller
// enciphers a value under a key that is then lost.
QString programKey() {
    QString key = IniOku(kKurulum, QStringLiteral("Anahtar"), QStringLiteral("ProgramKey"), QString());
    if (key.isEmpty()) {
        key = newKeyMaterial();
        if (!IniYaz(kKurulum, QStringLiteral("Anahtar"), QStringLiteral("ProgramKey"), key)) return {};
    }
    return key;
}

}  // namespace

QString newKeyMaterial() {
    // 13 random bytes give the 18 characters of the program's 6-bit encoding.
    const QByteArray bytes = crypto::SecretBox::randomBytes(13);
    // Without random bytes the result is empty. programKey() hands that on, and kurulumYaz() and
    // sunucuYaz() then return false.
    if (bytes.isEmpty()) return {};
    // As text of the code page Kodla encodes through, so every byte is kept.
    return Kodla(codepage::fromCodePage1254(bytes));
}

// Section and key must match as a pair, after trimming and without regard to case: " baglanti "
// with "SIFRE" matches, while "Mail" with "Kullanici" does not.
bool isSecretSetting(const QString& section, const QString& key) {
    // These are the installation entries that TProperties passes through decipherOrEmpty(). An
    // entry that starts to be deciphered there has to be added here too, or kurulumYaz() would
    // accept it as plain text.
    static const QList<std::pair<QString, QString>> secrets = {
        {QStringLiteral("Baglanti"), QStringLiteral("KullaniciAdi")},
        {QStringLiteral("Baglanti"), QStringLiteral("Sifre")},
        {QStringLiteral("Baglanti"), QStringLiteral("Veritabani")},
        {QStringLiteral("Sunucu"), QStringLiteral("VarsayilanAdres")},
        {QStringLiteral("Sunucu"), QStringLiteral("VarsayilanPort")},
        {QStringLiteral("Mail"), QStringLiteral("Sifre")},
        {QStringLiteral("Guncelleme"), QStringLiteral("Sifre")},
    };
    for (const auto& [s, k] : secrets)
        if (s.compare(section.trimmed(), Qt::CaseInsensitive) == 0 && k.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool kurulumYaz(const QString& section, const QString& key, const QString& value, bool secret) {
    // The refusal comes before any write, so a forgotten flag leaves the old value in place
    // instead of storing a secret in the clear.
    if (!secret && isSecretSetting(section, key)) return false;
    if (!secret) return IniYaz(kKurulum, section, key, value);
    const QString material = programKey();
    if (material.isEmpty()) return false;
    return IniYaz(kKurulum, section, key, crypto::SecretBox(material).encipher(value));
}

// Needs a host and a port above 0. All three entries share one key, the one TProperties deciphers
// them with.
bool sunucuYaz(const QString& host, int port, const QString& localHost) {
    const QString material = programKey();
    if (material.isEmpty() || host.isEmpty() || port <= 0) return false;
    const crypto::SecretBox box(material);
    // The chain stops at the first failed write, and entries written before it stay. An empty
    // localHost stores the host under Host_Local as well, so GetHostName() finds an address in
    // either connection mode.
    return IniYaz(kAyarlar, QStringLiteral("Connect"), QStringLiteral("Host"), box.encipher(host)) &&
           IniYaz(kAyarlar, QStringLiteral("Connect"), QStringLiteral("Host_Local"),
                  box.encipher(localHost.isEmpty() ? host : localHost)) &&
           IniYaz(kAyarlar, QStringLiteral("Connect"), QStringLiteral("Port"), box.encipher(QString::number(port)));
}

bool demoKurulumHazirla(DemoIstasyon kind) {
    bool ok = true;
    if (!QFileInfo::exists(localFilePath(kKurulum))) {
        ok = ok && kurulumYaz(QStringLiteral("Sunucu"), QStringLiteral("Tur"), QStringLiteral("embedded"), false);
        ok = ok && kurulumYaz(QStringLiteral("Sunucu"), QStringLiteral("VeritabaniDosyasi"),
                              QStringLiteral("tesvira-demo.db"), false);
        ok = ok && kurulumYaz(QStringLiteral("Sunucu"), QStringLiteral("VarsayilanAdres"),
                              QStringLiteral("127.0.0.1"), true);
        ok = ok && kurulumYaz(QStringLiteral("Sunucu"), QStringLiteral("VarsayilanPort"), QStringLiteral("1433"), true);
        // The embedded server ignores the login; the values still travel enciphered like a
        // real installation's.
        ok = ok && kurulumYaz(QStringLiteral("Baglanti"), QStringLiteral("KullaniciAdi"), QStringLiteral("b2b"), true);
        ok = ok && kurulumYaz(QStringLiteral("Baglanti"), QStringLiteral("Sifre"),
                              newKeyMaterial(), true);
        ok = ok && kurulumYaz(QStringLiteral("Baglanti"), QStringLiteral("Veritabani"), QStringLiteral("TESVIRA"), true);
        ok = ok && kurulumYaz(QStringLiteral("Kurum"), QStringLiteral("FirmaUnvan"),
                              QStringLiteral("Tesvira Otomotiv Yedek Parça Ticaret A.Ş."), false);
        ok = ok && kurulumYaz(QStringLiteral("Istasyon"), QStringLiteral("IlkSifreOzet"),
                              SifreOzet(QStringLiteral("ilk2026")), false);
        ok = ok && kurulumYaz(QStringLiteral("Yardim"), QStringLiteral("UzakYardimProgrami"),
                              QStringLiteral("UzakYardim"), false);
    }
    // The demo page server's e-document viewer (scripts/run starts it); a demo folder made
    // before it existed gets it too.
    if (IniOku(kKurulum, QStringLiteral("Kurum"), QStringLiteral("EBelgeUrl"), QString()).isEmpty())
        ok = ok && kurulumYaz(QStringLiteral("Kurum"), QStringLiteral("EBelgeUrl"), QStringLiteral("http://127.0.0.1:8765/"),
                              false);
    // So is its cargo tracking page.
    if (IniOku(kKurulum, QStringLiteral("Kurum"), QStringLiteral("KargoTakipUrl"), QString()).isEmpty())
        ok = ok && kurulumYaz(QStringLiteral("Kurum"), QStringLiteral("KargoTakipUrl"),
                              QStringLiteral("http://127.0.0.1:8765/"), false);
    if (!QFileInfo::exists(localFilePath(kAyarlar)))
        ok = ok && sunucuYaz(QStringLiteral("127.0.0.1"), 1433, QString());
    const bool musteri = kind == DemoIstasyon::Musteri;
    ok = ok && kurulumYaz(QStringLiteral("Istasyon"), QStringLiteral("GirisModu"),
                          musteri ? QStringLiteral("1") : QStringLiteral("0"), false);
    ok = ok && kurulumYaz(QStringLiteral("Istasyon"), QStringLiteral("TerminalNo"),
                          musteri ? QStringLiteral("2") : QStringLiteral("1"), false);
    const QString kod = kind == DemoIstasyon::Musteri    ? QStringLiteral("120.001")
                        : kind == DemoIstasyon::Plasiyer ? QStringLiteral("P01")
                                                         : QStringLiteral("D01");
    ok = ok && IniYaz(kAyarlar, QStringLiteral("Giris"), QStringLiteral("bayi_kodu"), kod);
    return ok;
}

}  // namespace core
