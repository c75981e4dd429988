#include "core/settings/TProperties.h"

#include "core/settings/LocalFiles.h"
#include "platform/crypto/SecretBox.h"
#include "core/util/Utils.h"
#include "platform/db/Connection.h"

#include <QBuffer>

namespace core {

namespace {

const QString kKurulum = QString::fromLatin1(TProperties::kKurulumIni);
const QString kAyarlar = QString::fromLatin1(TProperties::kAyarlarIni);

QString kur(const QString& section, const QString& key, const QString& def = {}) {
    return IniOku(kKurulum, section, key, def);
}
// True for "1", "-1", "E" and "true", the last in any letter case. Other text that is present
// counts as false and does not fall back to def, which is used only through the lookup.
bool kurBool(const QString& section, const QString& key, bool def) {
    const QString v = kur(section, key, def ? QStringLiteral("1") : QStringLiteral("0"));
    return v == QLatin1String("1") || v.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
           v == QLatin1String("E") || v == QLatin1String("-1");
}
// Text that is not a whole number, such as "12a", gives def. A stored 0 is a valid number and is
// kept.
int kurInt(const QString& section, const QString& key, int def) {
    bool ok = false;
    const int v = kur(section, key, QString::number(def)).toInt(&ok);
    return ok ? v : def;
}

}  // namespace

// The lowest byte is red, then green, then blue, the reverse of the usual RRGGBB order: 255 gives
// pure red and 16711680 (0xFF0000) pure blue. Bits above the lowest 24 are ignored.
QColor colorFromServer(int value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

TProperties::TProperties() {
    loadInstallation();
    writeClientAlias();
}

void TProperties::loadInstallation() {
    const QString alphabet = kur(QStringLiteral("Anahtar"), QStringLiteral("KodlaAlfabe"));
    if (!alphabet.isEmpty()) setKodlaAlphabet(alphabet);
    FProgramKey = kur(QStringLiteral("Anahtar"), QStringLiteral("ProgramKey"));

    // Not set: the embedded server, as for every installation made before the setting. Any
    // other text is refused: a damaged or mistyped setting must not turn a server's
    // installation into another database.
    Backend.kindSetting = kur(QStringLiteral("Sunucu"), QStringLiteral("Tur"));
    Backend.kind = Backend.kindSetting.trimmed().isEmpty()
                       ? db::BackendSettings::Kind::Embedded
                       : db::backendKind(Backend.kindSetting).value_or(db::BackendSettings::Kind::Unknown);
    Backend.databaseFile = localFilePath(
        kur(QStringLiteral("Sunucu"), QStringLiteral("VeritabaniDosyasi"), QStringLiteral("tesvira-demo.db")));
    Backend.demoStockRows = kurInt(QStringLiteral("Sunucu"), QStringLiteral("DemoStokAdedi"), 0);
    Backend.odbcDriver = kur(QStringLiteral("Sunucu"), QStringLiteral("OdbcSurucu"), Backend.odbcDriver);
    VarsayilanSunucu = kur(QStringLiteral("Sunucu"), QStringLiteral("VarsayilanAdres"));
    VarsayilanPort = kur(QStringLiteral("Sunucu"), QStringLiteral("VarsayilanPort"));
    ErpVeritabaniKullanici = kur(QStringLiteral("Erp"), QStringLiteral("VeritabaniKullanici"), ErpVeritabaniKullanici);

    FUserName = kur(QStringLiteral("Baglanti"), QStringLiteral("KullaniciAdi"));
    FPassword = kur(QStringLiteral("Baglanti"), QStringLiteral("Sifre"));
    FDatabase = kur(QStringLiteral("Baglanti"), QStringLiteral("Veritabani"));

    const QString kurum = QStringLiteral("Kurum");
    FCompanyBr = kur(kurum, QStringLiteral("SirketKodu"), FCompanyBr);
    FCompanyWeb = kur(kurum, QStringLiteral("WebAdresi"), FCompanyWeb);
    FGirisResmi = kurBool(kurum, QStringLiteral("GirisResmi"), FGirisResmi);
    FAracMarka = kurBool(kurum, QStringLiteral("AracMarka"), FAracMarka);
    FirmaUnvan = kur(kurum, QStringLiteral("FirmaUnvan"), FirmaUnvan);
    MesajBaslik = kur(kurum, QStringLiteral("MesajBaslik"), MesajBaslik);
    MusteriID = kur(kurum, QStringLiteral("MusteriID"), MusteriID);
    EBelgeUrl = kur(kurum, QStringLiteral("EBelgeUrl"), EBelgeUrl);
    KargoTakipUrl = kur(kurum, QStringLiteral("KargoTakipUrl"), KargoTakipUrl);
    KargoMusteriNo = kur(kurum, QStringLiteral("KargoMusteriNo"), KargoMusteriNo);
    EuroID = kurInt(kurum, QStringLiteral("EuroID"), EuroID);
    DolarID = kurInt(kurum, QStringLiteral("DolarID"), DolarID);
    StokDurum = kurInt(kurum, QStringLiteral("StokDurum"), StokDurum);
    StokDurumCaption = kur(kurum, QStringLiteral("StokDurumCaption"), StokDurumCaption);
    StokDurumCaption1 = kur(kurum, QStringLiteral("StokDurumCaption1"), StokDurumCaption1);
    StokDurumCaption2 = kur(kurum, QStringLiteral("StokDurumCaption2"), StokDurumCaption2);
    StokDurumCaption3 = kur(kurum, QStringLiteral("StokDurumCaption3"), StokDurumCaption3);

    loginModeSetting = kur(QStringLiteral("Istasyon"), QStringLiteral("GirisModu")).trimmed();
    if (!loginModeSetting.isEmpty()) {
        bool ok = false;
        const int mode = loginModeSetting.toInt(&ok);
        GirisModu = ok ? mode : -1;
    }
    TerminalNo = kurInt(QStringLiteral("Istasyon"), QStringLiteral("TerminalNo"), TerminalNo);
    IlkSifreOzet = kur(QStringLiteral("Istasyon"), QStringLiteral("IlkSifreOzet")).toUpper();

    MailHost = kur(QStringLiteral("Mail"), QStringLiteral("Sunucu"));
    MailPort = kurInt(QStringLiteral("Mail"), QStringLiteral("Port"), MailPort);
    MailUser = kur(QStringLiteral("Mail"), QStringLiteral("Kullanici"));
    FEmailPass = kur(QStringLiteral("Mail"), QStringLiteral("Sifre"));
    MailAlici = kur(QStringLiteral("Mail"), QStringLiteral("Alici"));
    MailGonderen = kur(QStringLiteral("Mail"), QStringLiteral("Gonderen"), MailUser);

    GuncellemeSunucu = kur(QStringLiteral("Guncelleme"), QStringLiteral("Sunucu"));
    GuncellemeKullanici = kur(QStringLiteral("Guncelleme"), QStringLiteral("Kullanici"));
    GuncellemeSifre = kur(QStringLiteral("Guncelleme"), QStringLiteral("Sifre"));
    GuncellemeAnahtar = kur(QStringLiteral("Guncelleme"), QStringLiteral("AcikAnahtar"));

    UzakYardimProgrami = kur(QStringLiteral("Yardim"), QStringLiteral("UzakYardimProgrami"));
}

QString TProperties::encipher(const QString& plain) const {
    return crypto::SecretBox(FProgramKey).encipher(plain);
}

// Gives no value when the text cannot be deciphered. Callers that must tell a failure from an
// empty text need this one and not decipherOrEmpty().
std::optional<QString> TProperties::decipher(const QString& cipherText) const {
    return crypto::SecretBox(FProgramKey).decipher(cipherText);
}

// Merges three cases into an empty result: nothing stored, a failed deciphering and an enciphered
// empty text. The getters below share this, so an empty password does not show which case
// occurred.
QString TProperties::decipherOrEmpty(const QString& cipherText) const {
    if (cipherText.isEmpty()) return {};
    return decipher(cipherText).value_or(QString());
}

QString TProperties::userName() const { return decipherOrEmpty(FUserName); }
QString TProperties::password() const { return decipherOrEmpty(FPassword); }
QString TProperties::database() const { return decipherOrEmpty(FDatabase); }
QString TProperties::emailPassword() const { return decipherOrEmpty(FEmailPass); }
QString TProperties::updatePassword() const { return decipherOrEmpty(GuncellemeSifre); }
// Unlike the getters above, this one uses KodCoz() and not the program key, because the value
// comes from the database row and not from the installation file. It depends on the alphabet set
// in loadInstallation().
QString TProperties::vtPassword() const { return KodCoz(vtPasswordEncoded); }

// An empty result means the mode is usable. Otherwise the message quotes the text from the file,
// such as "abc", and uses the number only when the file had no entry.
QString TProperties::loginModeError() const {
    if (GirisModu == 0 || GirisModu == 1) return {};
    return QStringLiteral("Kurulum ayarlarındaki giriş modu geçersiz (Istasyon/GirisModu = %1). "
                          "0 (plasiyer girişi) ya da 1 (müşteri girişi) olmalıdır.")
        .arg(loginModeSetting.isEmpty() ? QString::number(GirisModu) : loginModeSetting);
}

QString TProperties::backendError() const {
    if (Backend.kind != db::BackendSettings::Kind::Unknown) return {};
    return QStringLiteral("Kurulum ayarlarındaki sunucu türü geçersiz (Kurulum.ini Sunucu/Tur = %1). "
                          "embedded ya da sqlserver olmalıdır.")
        .arg(Backend.kindSetting.trimmed());
}

QString TProperties::installationError() const {
    const QString backend = backendError();
    return backend.isEmpty() ? loginModeError() : backend;
}

// The address is read from the file on each call, so a change made by sunucuYaz() is seen without
// a reload. There is no fallback to the default address: a missing entry gives an empty name.
QString TProperties::GetHostName() const {
    const QString key = FLocalConnection ? QStringLiteral("Host_Local") : QStringLiteral("Host");
    return decipherOrEmpty(IniOku(kAyarlar, QStringLiteral("Connect"), key, QString()));
}

int TProperties::GetPort() const {
    // The fallback is the still enciphered default port, so both sources go through one
    // deciphering below.
    const QString stored = IniOku(kAyarlar, QStringLiteral("Connect"), QStringLiteral("Port"), VarsayilanPort);
    bool ok = false;
    const int port = decipherOrEmpty(stored).trimmed().toInt(&ok);
    // 0 stands for no usable port, whether the entry is missing, cannot be deciphered or is not a
    // number.
    return ok ? port : 0;
}

bool TProperties::writeClientAlias() const {
    const QString aliases = QStringLiteral("\\Microsoft\\MSSQLServer\\Client\\ConnectTo");
#ifndef Q_OS_WIN
    // Only the SQL Server client of Windows reads the alias; the ODBC driver here takes the
    // address from the connection string. A stand-in file would only hold the address in
    // clear, so none is written and the copy earlier versions wrote goes.
    removeStandInRegistryKey(aliases);
    return false;
#else
    QString host = decipherOrEmpty(VarsayilanSunucu);
    if (host.isEmpty()) return false;
    QString port = decipherOrEmpty(VarsayilanPort);
    const QString target = host + QLatin1Char(',') + port;
    const bool ok = RegYaz(aliases, target, QStringLiteral("DBMSSOCN,") + target);
    crypto::wipe(host);
    return ok;
#endif
}

// The row is read first because it sets IsCokluSube, which decides the table SubeYukle() queries.
// With no row the fields keep their earlier values and the branch list is still loaded.
void TProperties::AyarYukle(db::Connection& connection) {
    const db::DataSet row = connection.query(QStringLiteral("select * from tb_ayarlar"));
    if (!row.isEmpty()) ayarlarSatiriOku(row);
    SubeYukle(connection, IsCokluSube);
}

// Takes row 0 only and expects the caller to have checked that it exists. Flags come in two forms:
// bit() for columns that convert to a boolean, and e() for text columns judged by isE(). The
// helper has to fit the column's type, or the flag is misread.
void TProperties::ayarlarSatiriOku(const db::DataSet& row) {
    auto v = [&](const char* column) { return row.value(0, QString::fromLatin1(column)); };
    auto txt = [&](const char* column) { return v(column).toString(); };
    auto bit = [&](const char* column) { return v(column).toBool(); };
    auto num = [&](const char* column) { return v(column).toInt(); };
    auto flt = [&](const char* column) { return v(column).toDouble(); };
    auto e = [&](const char* column) { return isE(txt(column)); };
    // A null column gives no colour at all, which differs from a stored 0, since that is black.
    auto renk = [&](const char* column) -> std::optional<QColor> {
        const QVariant value = v(column);
        if (value.isNull()) return std::nullopt;
        return colorFromServer(value.toInt());
    };

    katalogAdresi = txt("teccat_adres");
    KatalogButonVisible = bit("ISKATALOG");
    KatalogButonCaption = txt("KATALOG_NAME");
    vtHostName = txt("VTSUNUCU_ADRES");
    vtUserName = txt("VTSUNUCU_USER");
    // Kept encoded here; vtPassword() decodes it on request.
    vtPasswordEncoded = txt("VTSUNUCU_PASSWORD");
    AktarimSirketi = txt("vtsunucu_dbase");
    SeriNo = txt("SERINO");
    Versiyon = txt("VERSIYON");
    // Keeps the low 16 bits, so the result lies between 0 and 65535: 65537 becomes 1 and -1
    // becomes 65535.
    YaziHizi = num("YAZIHIZI") & 0xFFFF;
    IskKolon1 = txt("ISK1NAME");
    IskKolon2 = txt("ISK2NAME");
    IskKolon3 = txt("ISK3NAME");
    IskKolon4 = txt("ISK4NAME");
    IskKolon5 = txt("ISK5NAME");
    IskKolon6 = txt("ISK6NAME");
    IskKolon7 = txt("ISK7NAME");
    DovizVisible = bit("DOVIZ_ISVISIBLE");
    IsHesapPassword = bit("HDOKUM_ISPASSWORD");
    IsIrsaliye = bit("ISIRSALIYE");
    FaturaKilit = bit("FATURA_KILIT");
    IsSepetSorgu = bit("ISSEPETSORGU");
    IsPrintCheck = bit("ISPRINTCHECK");
    FaturaMesaj = txt("FATURA_MESAJ");
    TumKilit = bit("TUM_KILIT");
    TumMesaj = txt("TUM_MESAJ");
    Company = txt("PRG_BASLIK");
    MinSiparisGelsin = bit("ISMINSIPARIS");
    IsPlasiyerChange = bit("ISPLSCHANGE");
    SiparisLimitAktif = bit("IS_SIPARISLIMIT");
    KargoLimitAktif = bit("IS_KARGOLIMIT");
    SiparisLimitMesaj = txt("SIPARIS_LIMITMESAJ");
    KargoLimitMesaj = txt("KARGO_LIMITMESAJ");
    SiparisLimitTutar = flt("SIPARIS_LIMITTUTAR");
    KargoLimitTutar = flt("KARGO_LIMITTUTAR");
    Yaslandirma = bit("YASLANDIRMA");
    IrsaliyeOzelBasim = bit("IRSALIYE_OZELDIZAYN");
    KdvDahil = bit("KDVDAHIL");
    SiparisBakiyeGorunsun = bit("ISSIPARISBAKIYE");
    BannerSure = num("BANNER_SURE");
    // At least 100 repeats, shared by the three banners: 40, 0 or a null column gives 100, while
    // 250 stays 250.
    const int tekrar = std::max(num("BANNER_TEKRAR"), 100);
    BannerLeftTekrar = BannerRightTekrar = FootherTekrar = tekrar;
    YYaziTekrar = num("YAZI_TEKRAR");
    Vade_UyariSistemi = bit("VADE_UYARI");
    Vade_AltLimit = flt("VADE_ALTLIMIT");
    Vade_GecmisGun = num("VADE_GECMISGUN");
    Vade_Mesaj = txt("VADE_MESAJ");
    BakiyeTakibi = bit("ISBAKIYETAKIBI");
    KalemNot = bit("ISKALEMNOT");
    CokluCari = bit("COKLUCARI");
    ProjeKodu = txt("PROJE_KODU");
    ProjeAktif = bit("IS_PROJE");
    MuadilVarYok = bit("MUADILVARYOK");
    EkrarKarartma = bit("EKRAN_KARARTMA");
    MuadilUygulama = bit("MUADIL_AYRIEKRAN");
    PrgBilgi = txt("PRG_BILGI");
    IsCokluSube = bit("IS_COKLUSUBE");
    PuanUygulamasi = bit("PUAN_AKTIF");
    PuanDeger = bit("PUAN_URUN");
    SiparisDegisim = bit("SIPARIS_DEGISIM");
    SiparisIskontoDegistiremesin = bit("SIPARIS_ISKONTODEGISTIREMESIN");
    PosExternal = bit("SANALPOS_EXTERNAL");
    IadeAktif = bit("IADE_AKTIF");
    CekSenetBugunUyari = bit("CEKSENET_BUGUN_UYARI");
    IadeUrl = txt("IADEURL");
    SepetRehber_HizliCari = bit("SEPET_HIZLICARI");
    StyleRenk1 = renk("RENK1");
    StyleRenk2 = renk("RENK2");
    SanalPos = bit("SANALPOS_ISACTIVE");
    SanalPosUrl = txt("SANALPOS_WEB_ADRESYENI");
    SeriOtomatik = e("SERIOTOGELSIN");
    MuhasebeOnay = e("MUHASEBEONAY");
    Yaslandirma = e("YASLANDIRMACIKSIN");
    MusteriIsimVisible = e("MUSTERIISIM");
    YuruyenYazi = e("YURUYENYAZI");
    {
        QByteArray png = v("POS_IMAGE").toByteArray();
        // The buffer works on png itself and not on a copy, so png has to outlive it. An empty
        // column or a failed open leaves a null image.
        QBuffer buffer(&png);
        PosImage = png.isEmpty() ? QImage() : (buffer.open(QIODevice::ReadOnly) ? PNGLoadImage(buffer) : QImage());
    }
    FooterIsActive = e("ALTBANNER");
    FiyatSekmesi = e("FIYATSEKMESI");
    SiparisUyarisi = e("SIPARIS_UYARISI");
    UstBanner = e("USTBANNER");
}

// With several branches the list comes from TB_SUBELER; otherwise the settings table supplies the
// same three columns for its own branch, so the loop serves both cases.
void TProperties::SubeYukle(db::Connection& connection, bool isCokluSube) {
    const db::DataSet rows = connection.query(
        isCokluSube ? QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_SUBELER")
                    : QStringLiteral("SELECT SUBE_KODU,DEPO_KODU,SUBE_ADI FROM TB_AYARLAR"));
    // The list is cleared after the query, so a repeated load replaces the branches instead of
    // adding them twice. A result without rows leaves it empty.
    Subeler.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        SubeSecenek s;
        s.caption = rows.text(r, QStringLiteral("SUBE_ADI"));
        // Branch and depot codes are joined as text, not added: "1" and "2" give "12". The depot
        // code is also kept as a number below, because the joined text has no separator to split
        // it at.
        s.value = rows.text(r, QStringLiteral("SUBE_KODU")) + rows.text(r, QStringLiteral("DEPO_KODU"));
        s.depoKodu = int(rows.integer(r, QStringLiteral("DEPO_KODU")));
        Subeler.append(s);
    }
}

}  // namespace core
