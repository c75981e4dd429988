#pragma once

#include "platform/db/ConnectionFactory.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace db { class Connection; class DataSet; }

namespace core {

// A branch the order can be shipped from (the choice rdoSevkiyatYeri).
struct SubeSecenek {
    QString caption;  // SUBE_ADI
    QString value;    // SUBE_KODU followed by DEPO_KODU
    int depoKodu = 0; // DEPO_KODU, the choice's tag
};

// The one settings object: built-in defaults, the installation settings ("Kurulum.ini"),
// the local file "Ayarlar.ini" and, after login, the server row of tb_ayarlar.
// Credentials are held enciphered and deciphered only for the call that needs them.
class TProperties {
public:
    // Reads the installation settings from the local files folder and writes the SQL
    // Server client alias (failures ignored; Windows only).
    TProperties();

    // --- Connection and keys (enciphered / encoded at rest) ---
    QString FUserName;   // enciphered
    QString FPassword;   // enciphered
    QString FDatabase;   // enciphered
    QString FProgramKey; // key material, 6-bit encoded
    QString FEmailPass;  // enciphered mail account password
    bool FLocalConnection = false;
    QString KDatabase;   // the deciphered database name, kept for the online-customer filter

    // --- Installation identity ---
    QString FCompanyBr = QStringLiteral("tarvin");
    QString FCompanyWeb;
    bool FGirisResmi = false;
    bool FAracMarka = false;
    QString FirmaUnvan;
    QString MesajBaslik = QStringLiteral("TARVIN");
    QString MusteriID = QStringLiteral("36");
    QString EBelgeUrl;
    QString KargoTakipUrl;
    QString KargoMusteriNo;
    int EuroID = 2;
    int DolarID = 1;
    int StokDurum = 1;
    QString StokDurumCaption = QStringLiteral("Stok Durumu");
    QString StokDurumCaption1;
    QString StokDurumCaption2;
    QString StokDurumCaption3;

    // --- Installation: backend, workstation, mail, update, remote help ---
    db::BackendSettings Backend;
    int GirisModu = 1;          // 0 representative login, 1 customer login
    QString loginModeSetting;   // GirisModu as stored (empty: not set), for loginModeError()
    int TerminalNo = 1;
    QString IlkSifreOzet;       // digest of the initial password new accounts receive
    QString MailHost;
    int MailPort = 587;
    QString MailUser;
    QString MailAlici;          // the support address error reports go to
    QString MailGonderen;
    QString GuncellemeSunucu;   // update server
    QString GuncellemeKullanici;
    QString GuncellemeSifre;    // enciphered
    QString GuncellemeAnahtar;  // public key that signs update packages
    QString UzakYardimProgrami; // remote-support executable in the program folder
    QString VarsayilanSunucu;   // the client alias's default address, enciphered
    QString VarsayilanPort;     // the built-in port default, enciphered
    QString ErpVeritabaniKullanici = QStringLiteral("TEMELSET");  // the ERP session's database user

    // --- Look ---
    QString FP_Skin = QStringLiteral("MoneyTwins");
    QColor FP_FormColor{251, 248, 240};
    QColor FP_FormTextColor{Qt::black};
    QColor FP_TopBarColorStart{Qt::white};
    QColor FP_TopBarColorStop{234, 30, 42};
    QColor FP_TopBarTextColor{Qt::white};
    QColor FP_TopBarButtonColorStart{255, 237, 191};
    QColor FP_TopBarButtonColorStop{255, 186, 82};
    QColor FP_NameBarColorStar{0, 128, 115};
    QColor FP_NameBarColorStop{0, 128, 115};
    QColor FP_NameBarTextColor{Qt::white};
    QColor FP_HeaderTextColor{Qt::black};
    QColor FP_GridFirstColor{Qt::white};
    QColor FP_GridNextColor{235, 232, 222};
    QColor FP_GridCostCoulmn{190, 227, 255};
    QColor FP_GridKmpColor{0, 255, 255};
    QColor FP_GridActiveColor{94, 173, 250};
    QColor FP_GridActiveTextColor{Qt::white};
    QColor FP_ComponentsFocusColor{251, 248, 240};

    // --- Server settings (tb_ayarlar), zero/empty until AyarYukle ---
    QString katalogAdresi;
    bool KatalogButonVisible = false;
    QString KatalogButonCaption;
    QString vtHostName;
    QString vtUserName;
    QString vtPasswordEncoded;  // decoded only by vtPassword(), for the action that needs it
    QString AktarimSirketi;
    QString SeriNo;
    QString Versiyon;
    int YaziHizi = 0;
    QString IskKolon1, IskKolon2, IskKolon3, IskKolon4, IskKolon5, IskKolon6, IskKolon7;
    bool DovizVisible = false;
    bool IsHesapPassword = false;
    bool IsIrsaliye = false;
    bool FaturaKilit = false;
    bool IsSepetSorgu = false;
    bool IsPrintCheck = false;
    QString FaturaMesaj;
    bool TumKilit = false;
    QString TumMesaj;
    QString Company;
    bool MinSiparisGelsin = false;
    bool IsPlasiyerChange = false;
    bool SiparisLimitAktif = false;
    bool KargoLimitAktif = false;
    QString SiparisLimitMesaj;
    QString KargoLimitMesaj;
    double SiparisLimitTutar = 0;
    double KargoLimitTutar = 0;
    bool Yaslandirma = false;
    bool IrsaliyeOzelBasim = false;
    bool KdvDahil = false;
    bool SiparisBakiyeGorunsun = false;
    int BannerSure = 0;
    int BannerLeftTekrar = 0;
    int BannerRightTekrar = 0;
    int FootherTekrar = 0;
    int YYaziTekrar = 0;
    bool Vade_UyariSistemi = false;
    double Vade_AltLimit = 0;
    int Vade_GecmisGun = 0;
    QString Vade_Mesaj;
    bool BakiyeTakibi = false;
    bool KalemNot = false;
    bool CokluCari = false;
    QString ProjeKodu;
    bool ProjeAktif = false;
    bool MuadilVarYok = false;
    bool EkrarKarartma = false;
    bool MuadilUygulama = false;
    QString PrgBilgi;
    bool IsCokluSube = false;
    bool PuanUygulamasi = false;
    bool PuanDeger = false;
    bool SiparisDegisim = false;
    bool SiparisIskontoDegistiremesin = false;
    bool PosExternal = false;
    bool IadeAktif = false;
    bool CekSenetBugunUyari = false;
    QString IadeUrl;
    bool SepetRehber_HizliCari = false;
    std::optional<QColor> StyleRenk1;  // empty: the style's default colour
    std::optional<QColor> StyleRenk2;
    bool SanalPos = false;
    QString SanalPosUrl;
    // The other payment system's base address, found after login (empty: not offered).
    QString SanalPOsUrl2;
    bool SeriOtomatik = false;
    bool MuhasebeOnay = false;
    bool MusteriIsimVisible = false;
    bool YuruyenYazi = false;
    QImage PosImage;
    bool FooterIsActive = false;
    bool FiyatSekmesi = false;
    bool SiparisUyarisi = false;
    bool UstBanner = false;
    // Filled by SubeYukle.
    QList<SubeSecenek> Subeler;

    // --- Operations ---
    // Deciphered values for the call that needs them; callers crypto::wipe() them afterwards.
    QString userName() const;
    QString password() const;
    QString database() const;
    QString emailPassword() const;
    QString updatePassword() const;
    QString vtPassword() const;

    // The message that refuses the start when the stored login mode is neither 0 nor 1;
    // empty when it is valid (or not set: customer login).
    QString loginModeError() const;
    // The message that refuses the start when Sunucu/Tur names no known backend; empty when
    // it names one (or is not set: the embedded server).
    QString backendError() const;
    // The first of these refusals, empty when the installation settings are usable.
    QString installationError() const;

    // The server address from "Ayarlar.ini" (Host_Local when the local box is ticked).
    QString GetHostName() const;
    // The server port from "Ayarlar.ini", or the installation's default.
    int GetPort() const;
    void SetLocalConnection(bool local) { FLocalConnection = local; }

    // Enciphers a value under this installation's settings key.
    QString encipher(const QString& plain) const;
    std::optional<QString> decipher(const QString& cipherText) const;

    // Reads tb_ayarlar into the server fields (no row: they keep their zero values), then
    // the branch list. Database errors propagate.
    void AyarYukle(db::Connection& connection);
    // Reads the row of an already fetched "select * from tb_ayarlar" (row 0).
    void ayarlarSatiriOku(const db::DataSet& row);
    void SubeYukle(db::Connection& connection, bool isCokluSube);

    // The SQL Server client alias (TCP/IP) for the default address; false when it could not
    // be written, and on systems without a registry, whose SQL Server driver reads none.
    bool writeClientAlias() const;

    static constexpr const char* kAyarlarIni = "Ayarlar.ini";
    static constexpr const char* kKurulumIni = "Kurulum.ini";

private:
    void loadInstallation();
    QString decipherOrEmpty(const QString& cipherText) const;
};

// "E" is the only text that means yes.
inline bool isE(const QString& value) { return value == QLatin1String("E"); }

// Colour of a colour integer as the server stores it (0x00BBGGRR).
QColor colorFromServer(int value);

}  // namespace core
