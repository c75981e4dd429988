#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QUrl>
#include <atomic>

namespace db {
class Connection;
}

namespace notices {

// Which picture list: the left or right banner, or the footer.
enum class Yuzey { BannerLeft, BannerRight, Footer };

// One banner or footer row as the lists keep it; the picture is decoded on the loader's thread.
struct ReklamSatiri {
    int inckeyno = 0;
    QImage resim;  // null when the picture is not a readable JPEG
    QString aramaText;
    QString marka;
    QString link;
    QString isLink;
};

// A list with a current row in the manner the rotation needs: moving past the last row
// keeps the last one current and marks the list as past its end, so the last picture stays
// for two ticks. "Geri" at the first row stays there.
template <typename Row>
class Imlec {
public:
    void setRows(QList<Row> rows) {
        m_rows = std::move(rows);
        m_open = true;
        first();
    }
    void close() {  // not loaded (again) yet
        m_rows.clear();
        m_open = false;
        m_pos = -1;
        m_eof = false;
    }
    bool isOpen() const { return m_open; }
    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    bool eof() const { return m_eof; }
    int position() const { return m_pos; }  // -1 when empty
    const Row* current() const { return m_pos >= 0 && m_pos < m_rows.size() ? &m_rows.at(m_pos) : nullptr; }

    void first() {
        m_pos = m_rows.isEmpty() ? -1 : 0;
        m_eof = m_rows.isEmpty();
    }
    void next() {
        if (m_pos + 1 < m_rows.size()) {
            ++m_pos;
            m_eof = false;
        } else {
            m_eof = true;
        }
    }
    void prior() {
        if (m_pos > 0) --m_pos;
        m_eof = m_rows.isEmpty();
    }
    // The timer's move: to the first row when past the last, else the next row.
    void advance() {
        if (m_eof)
            first();
        else
            next();
    }

private:
    QList<Row> m_rows;
    int m_pos = -1;
    bool m_eof = false;
    bool m_open = false;
};
using ReklamListesi = Imlec<ReklamSatiri>;

// A ticker text and how many seconds it stays.
struct YaziSatiri {
    QString yazi;
    int sure = 0;
};
using YaziListesi = Imlec<YaziSatiri>;

// The ticker timer's move. True when the texts are to be read again now: the list is not
// loaded yet, or has just passed its last text on the pass that `tag` says is the last
// one (`tekrar` passes; with 0 the texts are read once only). `tag` counts the passes.
bool yaziTick(YaziListesi& list, int& tag, int tekrar);

// The rotation counter of one surface. A tick of a list not loaded yet, or whose counter
// reaches its limit, asks for a load; `loaded` applies the rule that a short list (at most
// 4 rows) is reloaded only after 1000 ticks.
class ReklamDonusu {
public:
    explicit ReklamDonusu(int limit) : m_limit(limit) {}
    enum class Adim { Yukle, Goster };
    Adim tick(ReklamListesi& list);
    void loaded(const ReklamListesi& list);
    int counter() const { return m_counter; }
    int limit() const { return m_limit; }

private:
    int m_counter = 0;
    int m_limit;
};

// The statements of one loader: the count, then the pages of 10 from 0, appended to `rows`
// (which keep what arrived when a statement fails). `stop` is looked at between pages.
void reklamYukle(db::Connection& connection, Yuzey yuzey, const std::atomic<bool>& stop, QList<ReklamSatiri>& rows);
// By key: banners ascending, the footer descending, whatever order the server sent.
void reklamSirala(QList<ReklamSatiri>& rows, Yuzey yuzey);
int sayfaSayisi(int count);
// A picture of at most this size is kept as it is; larger ones are scaled down.
QImage reklamResmi(const QByteArray& jpeg, const QSize& cap);

// What a double-click does.
struct CiftTiklama {
    bool search = false;
    QString text, brand;
    QUrl open;                // valid: open it
    bool clearAfter = false;  // empty the two search fields at the end
};
CiftTiklama ciftTiklama(const ReklamSatiri* row, Yuzey yuzey);

}  // namespace notices
