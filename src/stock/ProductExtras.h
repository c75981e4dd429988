#pragma once

#include "platform/db/DataSet.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace db {
class Connection;
}

namespace stock {

// The stored pictures of a stock, in the order the server returns them (UZANTI, BILGI).
db::DataSet stokResimleri(db::Connection& connection, const QString& kod);

// A picture decoded in the format its UZANTI names ("BMP", "JPG", "PNG", "GIF"). Any other
// extension gives an empty picture. The bytes are never sniffed: bytes that do not decode in
// the named format throw a std::runtime_error, as does a picture larger than the cap.
struct DecodedPicture {
    QImage image;           // the first frame; null for an empty picture
    bool animated = false;  // a GIF with more than one frame: played from `bytes`
    QByteArray format;      // the reader's format name, empty for an empty picture
};
DecodedPicture decodePicture(const QString& uzanti, const QByteArray& bytes);
// The reader's format for an extension; empty when the extension shows an empty picture.
QByteArray pictureFormat(const QString& uzanti);
// Largest picture decoded, in pixels.
constexpr qint64 maxPicturePixels = 40LL * 1000 * 1000;

// The OEM numbers of a stock (ap_GetStokOEM), by the code after the letter substitution.
db::DataSet oemNumaralari(db::Connection& connection, const QString& stokKodu);

// The catalogue list (ap_KatalogListesi: katalogisim, katalogadres).
db::DataSet katalogListesi(db::Connection& connection);
// A catalogue row's address, read tolerantly (trimmed; blanks and Turkish letters
// percent-encoded as UTF-8, delimiters kept); an empty QUrl unless it is a web address.
QUrl katalogAdresi(const QString& katalogadres);

// The complementary groups of a stock (tamamlayici_id, aciklama, ...).
db::DataSet tamamlayiciGruplari(db::Connection& connection, const QString& stokKodu);
// The member codes of a complementary group, in the order returned.
QStringList tamamlayiciUyeleri(db::Connection& connection, int tamamlayiciId);
// The search's TAMAMLAYICI text for the members: a blank, then ('A','B') with each code
// letter-substituted and quoted. Empty for no members.
QString tamamlayiciListesi(const QStringList& stokKodlari);

}  // namespace stock
