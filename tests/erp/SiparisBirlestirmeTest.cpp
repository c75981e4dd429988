// Order merging into a dispatch note on the embedded demo server with the SQL ERP kernel:
// what the open-lines statements offer to deliver, the checks before the question, what a
// note is made of (and the order lines, stock, application copies and requests it touches),
// a failure at every ERP step leaving all as it was, two workstations on one line, an ERP
// that saves on its own, and the dialog's own print.

#include "EmbeddedFixture.h"
#include "RecordingPrompter.h"
#include "erp/IrsaliyeOlusturma.h"
#include "erp/SiparisBirlestirmeQueries.h"
#include "erp/TfrmSiparisBirlestirme.h"
#include "platform/db/Connection.h"
#include "platform/erp/SqlKernel.h"
#include "platform/report/Report.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace erp;

namespace {

SessionParams session() {
    SessionParams p;
    p.companyDatabase = "TESVIRA2026";
    p.databaseUser = "TEMELSET";
    p.erpUser = "NETSIS";
    return p;
}

// The kernel of another vendor's ERP: the same tables, but it says it commits on its own.
class OwnCommitKernel : public Kernel {
public:
    explicit OwnCommitKernel(std::unique_ptr<Kernel> inner) : m_inner(std::move(inner)) {}
    std::unique_ptr<Session> openSession(const SessionParams& p) override { return m_inner->openSession(p); }
    std::unique_ptr<Document> newDocument(Session& s, DocumentKind k) override { return m_inner->newDocument(s, k); }
    std::unique_ptr<Query> newQuery(Session& s) override { return m_inner->newQuery(s); }
    std::unique_ptr<PrintJob> newPrintJob(Session& s) override { return m_inner->newPrintJob(s); }
    void release() override { m_inner->release(); }
    bool savesInCallerTransaction() const override { return false; }

private:
    std::unique_ptr<Kernel> m_inner;
};

class SiparisBirlestirmeTest : public ::testing::Test {
protected:
    SqlKernelOptions quiet(FaultPlan faults = {}) {
        SqlKernelOptions o;
        o.faults = std::move(faults);
        o.output = [this](report::Report& r, const QString& title) {
            printed << title;
            printedPages += r.pageCount();
        };
        return o;
    }
    KernelFactory kernels(db::Connection& on, SqlKernelOptions o) {
        return sqlKernelFactory([&on]() -> db::Connection& { return on; }, std::move(o));
    }
    IrsaliyeAyarlari ayarlar() {
        IrsaliyeAyarlari a;
        a.seriOtomatik = true;
        return a;
    }
    // The request of the dialog for rows of a list, as the user selected them.
    IrsaliyeIstegi istek(db::Connection& on, const db::DataSet& rows, QList<int> selected, bool talepler = false) {
        IrsaliyeIstegi i;
        i.satirlar = rows;
        i.secilenler = std::move(selected);
        i.cariKodu = rows.isEmpty() ? QString("120.010") : rows.text(0, "CARI_KODU");
        i.sube = 1;
        i.seriNo = "I";
        i.tarih = QDate(2026, 12, 28);
        i.bakiyeIslem = talepler;
        i.cari = birlestirmeCari(on, i.cariKodu);
        if (!rows.isEmpty()) i.ekler = siparisEkleri(on, rows.text(0, "FATIRS_NO"), rows.text(0, "CARI_KODU"));
        return i;
    }
    // The rows of a listed order line by its order and line number.
    static int row(const db::DataSet& rows, const QString& fisNo, int kont) {
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.text(r, "FISNO") == fisNo && rows.integer(r, "STRA_SIPKONT") == kont) return r;
        return -1;
    }
    static QList<int> all(const db::DataSet& rows) {
        QList<int> out;
        for (int r = 0; r < rows.rowCount(); ++r) out << r;
        return out;
    }
    // Every row of the tables a note may touch, as text.
    QStringList snapshot() {
        QStringList out;
        for (const char* sql : {"SELECT * FROM TBLFATUIRS", "SELECT * FROM TBLFATUEK", "SELECT * FROM TBLSTHAR",
                                "SELECT * FROM TBLSIPATRA", "SELECT STOK_KODU, STOK_BAKIYE FROM TB_STOKSABIT",
                                "SELECT * FROM tb_siparis_temp", "SELECT * FROM tb_siparisbakiyeislem"}) {
            const db::DataSet rows = server.query(QString(sql) + " ORDER BY rowid");
            for (int r = 0; r < rows.rowCount(); ++r) {
                QStringList cells;
                for (int col = 0; col < rows.columnCount(); ++col) cells << rows.text(r, col);
                out << QString(sql) + ":" + cells.join('|');
            }
        }
        return out;
    }
    double stock(const QString& code) {
        return server.query("SELECT STOK_BAKIYE FROM TB_STOKSABIT WHERE STOK_KODU = :s", {{"s", code}}).real(0, 0);
    }
    double delivered(const QString& fis, int kont) {
        return server
            .query("SELECT FIRMA_DOVTUT FROM TBLSIPATRA WHERE FISNO = :f AND STRA_SIPKONT = :k",
                   {{"f", fis}, {"k", kont}})
            .real(0, 0);
    }
    db::DataSet customerLines() { return birlestirmeCariSatirlari(c, "120.010", "1"); }

    EmbeddedFixture server;
    db::Connection& c = server.connection();
    ScopedPrompter messages;
    QStringList printed;
    int printedPages = 0;
};

TEST_F(SiparisBirlestirmeTest, WhatIsDeliveredIsTheRemainingUpToTheStock) {
    const db::DataSet rows = customerLines();
    ASSERT_EQ(rows.rowCount(), 5);
    // Newest order first.
    EXPECT_EQ(rows.text(0, "FISNO"), "SIP000000000312");
    const struct {
        const char* fis;
        int kont;
        double kalan, bakiye, kesilecek;
    } cases[] = {
        {"B2B000000000311", 1, 10, 4, 4}, {"B2B000000000311", 2, 3, 9, 3}, {"B2B000000000311", 3, 5, 0, 0},
        {"SIP000000000312", 1, 4, 20, 4}, {"SIP000000000312", 2, 2, 1, 1},
    };
    for (const auto& k : cases) {
        const int r = row(rows, k.fis, k.kont);
        ASSERT_GE(r, 0) << k.fis << "/" << k.kont;
        EXPECT_DOUBLE_EQ(rows.real(r, "KALANMIK"), k.kalan) << k.fis << "/" << k.kont;
        EXPECT_DOUBLE_EQ(rows.real(r, "BAKIYE"), k.bakiye) << k.fis << "/" << k.kont;
        EXPECT_DOUBLE_EQ(rows.real(r, "KESILECEKMIK"), k.kesilecek) << k.fis << "/" << k.kont;
    }
    // Stock below nothing: the line offers nothing either.
    server.execute("UPDATE TB_STOKSABIT SET STOK_BAKIYE = -2 WHERE STOK_KODU = :s",
                   {{"s", rows.text(row(rows, "B2B000000000311", 2), "STOK_KODU")}});
    const db::DataSet after = customerLines();
    const int minus = row(after, "B2B000000000311", 2);
    EXPECT_DOUBLE_EQ(after.real(minus, "KESILECEKMIK"), -2);

    // The note's lines: nothing for the rows without stock, in the order selected.
    const int dolu = row(after, "B2B000000000311", 1), bos = row(after, "B2B000000000311", 3);
    const QList<IrsaliyeSatiri> lines = irsaliyeSatirlari(after, {bos, minus, dolu});
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].satir, dolu);
    EXPECT_DOUBLE_EQ(lines[0].miktar, 4);

    // Only rows like those: told, and nothing is asked of the ERP.
    const struct {
        bool acik;
        bool bosListe;
        QList<int> secim;
        QString cari, irsaliyeNo;
        IrsaliyeKontrolu beklenen;
    } checks[] = {
        {true, true, {}, "120.010", "", IrsaliyeKontrolu::ListeBos},
        {false, true, {}, "120.010", "", IrsaliyeKontrolu::SecimYok},
        {true, false, {dolu}, "", "", IrsaliyeKontrolu::CariYok},
        {true, false, {dolu}, "120.010", "I0000000000001", IrsaliyeKontrolu::IrsaliyeNoHatali},
        {true, false, {}, "120.010", "", IrsaliyeKontrolu::SecimYok},
        {true, false, {bos, minus}, "120.010", "", IrsaliyeKontrolu::TeslimYok},
        {true, false, {bos, dolu}, "120.010", "I00000000000001", IrsaliyeKontrolu::Tamam},
    };
    for (const auto& k : checks)
        EXPECT_EQ(irsaliyeKontrolu(k.acik, k.bosListe ? db::DataSet() : after, k.secim, k.cari, k.irsaliyeNo),
                  k.beklenen)
            << k.secim.size() << " " << k.irsaliyeNo.toStdString();
    EXPECT_EQ(irsaliyeKontrolMesaji(IrsaliyeKontrolu::TeslimYok), "Teslim edilecek stok bulunamadı......");
    EXPECT_EQ(irsaliyeKontrolMesaji(IrsaliyeKontrolu::SecimYok), "İrsaliye'ye çevirilecek satırları seçmelisiniz...");

    const QStringList before = snapshot();
    IrsaliyeOlusturma olusturma(c, kernels(c, quiet()), session(), ayarlar(), "P01");
    const IrsaliyeSonucu s = olusturma.olustur(istek(c, after, {bos, minus}));
    EXPECT_EQ(s.durum, IrsaliyeSonucu::Hata);
    EXPECT_EQ(s.mesajlar, QStringList{"Teslim edilecek stok bulunamadı......"});
    EXPECT_EQ(snapshot(), before);
}

TEST_F(SiparisBirlestirmeTest, TheNoteDeliversTheSelectedLinesOfBothOrders) {
    const db::DataSet rows = customerLines();
    const int r3 = row(rows, "SIP000000000312", 1), r1 = row(rows, "B2B000000000311", 1);
    const int r2 = row(rows, "B2B000000000311", 2), bos = row(rows, "B2B000000000311", 3);
    const QString stok1 = rows.text(r1, "STOK_KODU"), stok3 = rows.text(r3, "STOK_KODU");
    const double stock1 = stock(stok1), stock3 = stock(stok3);
    const int uygulama = rows.text(r1, "ACIKLAMA").toInt();
    ASSERT_GT(uygulama, 0);
    ASSERT_EQ(
        server.query("SELECT COUNT(*) FROM tb_siparis_temp WHERE siparis_no = :n", {{"n", uygulama}}).integer(0, 0), 3);

    IrsaliyeOlusturma olusturma(c, kernels(c, quiet()), session(), ayarlar(), "P01");
    // Picked: the phone order's line, then the first and second of the other, and one without stock.
    const IrsaliyeSonucu s = olusturma.olustur(istek(c, rows, {r3, r1, bos, r2}));
    ASSERT_EQ(s.durum, IrsaliyeSonucu::Olusturuldu) << s.mesajlar.join('\n').toStdString();
    EXPECT_EQ(s.belgeNo, "I00000000000001");
    EXPECT_EQ(olusturma.yazdir(), "");
    EXPECT_EQ(printed, QStringList{"İrsaliye I00000000000001"});
    olusturma.kapat();

    const db::DataSet h = server.query(
        "SELECT FTIRSIP, CARI_KODU, TARIH, SUBE_KODU, FATKALEM_ADEDI, KDV_DAHILMI FROM TBLFATUIRS WHERE FATIRS_NO = "
        "'I00000000000001'");
    ASSERT_EQ(h.rowCount(), 1);
    EXPECT_EQ(h.text(0, "FTIRSIP"), "3");
    EXPECT_EQ(h.text(0, "CARI_KODU"), "120.010");
    EXPECT_EQ(h.dateTime(0, "TARIH").date(), QDate(2026, 12, 28));
    EXPECT_EQ(h.integer(0, "SUBE_KODU"), 1);
    EXPECT_EQ(h.integer(0, "FATKALEM_ADEDI"), 3);
    EXPECT_EQ(h.text(0, "KDV_DAHILMI"), "H");
    // The extras are those of the first listed line's order, the phone order, which has none.
    ASSERT_EQ(rows.text(0, "FISNO"), "SIP000000000312");
    EXPECT_EQ(server
                  .query("SELECT IFNULL(ACIK3, '') || '/' || IFNULL(ACIK4, '') FROM TBLFATUEK WHERE FKOD = '3'"
                         " AND FATIRSNO = 'I00000000000001' AND CKOD = '120.010'")
                  .text(0, 0),
              "/");

    const db::DataSet t = server.query(
        "SELECT SIRA, STOK_KODU, STHAR_SIPNUM, STRA_SIPKONT, STHAR_GCMIK, STHAR_FTIRSIP, STHAR_GCKOD, STHAR_BGTIP,"
        " STHAR_HTUR, STHAR_ACIKLAMA, STHAR_CARIKOD, SUBE_KODU FROM TBLSTHAR WHERE FISNO = 'I00000000000001'"
        " ORDER BY SIRA");
    ASSERT_EQ(t.rowCount(), 3);
    // In selection order, each line keeping its own order and order line.
    EXPECT_EQ(t.text(0, "STHAR_SIPNUM"), "SIP000000000312");
    EXPECT_EQ(t.integer(0, "STRA_SIPKONT"), 1);
    EXPECT_DOUBLE_EQ(t.real(0, "STHAR_GCMIK"), 4);
    EXPECT_EQ(t.text(1, "STHAR_SIPNUM"), "B2B000000000311");
    EXPECT_EQ(t.integer(1, "STRA_SIPKONT"), 1);
    EXPECT_DOUBLE_EQ(t.real(1, "STHAR_GCMIK"), 4);
    EXPECT_EQ(t.integer(2, "STRA_SIPKONT"), 2);
    EXPECT_DOUBLE_EQ(t.real(2, "STHAR_GCMIK"), 3);
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(t.integer(r, "SIRA"), r + 1);
        EXPECT_EQ(
            t.text(r, "STHAR_FTIRSIP") + t.text(r, "STHAR_GCKOD") + t.text(r, "STHAR_BGTIP") + t.text(r, "STHAR_HTUR"),
            "3CIH");
        EXPECT_EQ(t.text(r, "STHAR_ACIKLAMA"), "120.010");
        EXPECT_EQ(t.text(r, "STHAR_CARIKOD"), "120.010");
        EXPECT_EQ(t.integer(r, "SUBE_KODU"), 1);
    }
    // The document window reads the note's lines as a dispatch note's ("3", "C", "I").
    const db::DataSet window = server.query(
        "SELECT  TBLSTHAR.STOK_KODU,STOK_ADI,URETICI_KODU,STHAR_GCMIK,STHAR_BF,STHAR_NF,STHAR_SATISK,STHAR_SATISK2,\n"
        "    STRA_SATISK3,STRA_SATISK4,STRA_SATISK5,STRA_SATISK6,\nSTHAR_GCMIK*STHAR_BF AS BRUT_TUTAR,\n"
        "STHAR_GCMIK*STHAR_NF AS NETTUTAR\n        FROM VW_LISTE,TBLSTHAR WITH (NOLOCK) \n"
        "WHERE TBLSTHAR.STHAR_FTIRSIP =:FTIRSIP\nAND TBLSTHAR.STHAR_GCKOD = :GCKOD\nAND TBLSTHAR.STHAR_BGTIP = :BGTIP\n"
        "AND TBLSTHAR.FISNO = :FATIRS_NO\nAND TBLSTHAR.SUBE_KODU = :SUBEKODU\nAND TBLSTHAR.STHAR_ACIKLAMA=:CARIKOD\n"
        "AND VW_LISTE.STOK_KODU = TBLSTHAR.STOK_KODU\nORDER BY TBLSTHAR.SIRA ",
        {{"FTIRSIP", "3"}, {"GCKOD", "C"}, {"BGTIP", "I"}, {"FATIRS_NO", "I00000000000001"}, {"SUBEKODU", 1},
         {"CARIKOD", "120.010"}});
    ASSERT_EQ(window.rowCount(), 3);
    EXPECT_EQ(window.text(0, "STOK_KODU"), stok3);
    EXPECT_DOUBLE_EQ(delivered("SIP000000000312", 1), 6);  // 2 before
    EXPECT_DOUBLE_EQ(delivered("B2B000000000311", 1), 4);
    EXPECT_DOUBLE_EQ(delivered("B2B000000000311", 3), 0);
    EXPECT_DOUBLE_EQ(stock(stok1), stock1 - 4);
    EXPECT_DOUBLE_EQ(stock(stok3), stock3 - 4);
    // The application's copy goes for the delivered stocks only.
    const db::DataSet temp =
        server.query("SELECT stok_kodu FROM tb_siparis_temp WHERE siparis_no = :n", {{"n", uygulama}});
    ASSERT_EQ(temp.rowCount(), 1);
    EXPECT_EQ(temp.text(0, 0), rows.text(bos, "STOK_KODU"));

    // The next note of the series follows the numbers of the notes, not of the orders.
    IrsaliyeOlusturma ikinci(c, kernels(c, quiet()), session(), ayarlar(), "P01");
    const db::DataSet again = customerLines();
    const IrsaliyeSonucu s2 = ikinci.olustur(istek(c, again, {row(again, "SIP000000000312", 2)}));
    ASSERT_EQ(s2.durum, IrsaliyeSonucu::Olusturuldu) << s2.mesajlar.join('\n').toStdString();
    EXPECT_EQ(s2.belgeNo, "I00000000000002");
}

TEST_F(SiparisBirlestirmeTest, DiscountTextAndTermsGoFromTheOrderLineOntoTheNote) {
    server.execute("UPDATE TB_CARISABIT SET KOSUL_KODU = 'K7', VADE = 30 WHERE CARI_KOD = '120.010'");
    server.execute("INSERT OR REPLACE INTO TBLSFATUPRM (SUBE_KODU, C_YEDEK16) VALUES (1, 'E')");
    const QString stok = customerLines().text(0, "STOK_KODU");
    server.execute("UPDATE TB_STOKSABIT SET STOK_BAKIYE = 50 WHERE STOK_KODU = :s", {{"s", stok}});
    const struct {
        double isk1;
        QVariant text;
        bool conditions;
        double stored;
    } cases[] = {{10, "acil", true, 0.0001}, {12.5, QVariant(), false, 0.000125}};
    int n = 0;
    for (const auto& k : cases) {
        const QString no = QString("R0000000000000%1").arg(++n);
        {
            SqlKernel kernel(c);
            auto s = kernel.openSession([] {
                SessionParams p = session();
                p.branch = 1;
                return p;
            }());
            auto doc = kernel.newDocument(*s, DocumentKind::SalesOrder);
            doc->header().set(HeaderField::DocumentNumber, no);
            doc->header().set(HeaderField::Customer, "120.010");
            doc->header().set(HeaderField::Date, QDate(2026, 12, 1));
            if (k.conditions) {
                doc->prepareConditions();
                doc->applyConditions();
            }
            Line& l = doc->newLine(stok);
            l.set(LineField::Quantity, 2);
            l.set(LineField::GrossPrice, 100.0);
            l.set(LineField::Discount1, k.isk1);
            if (!k.text.isNull()) l.set(LineField::Text, k.text);
            doc->save();
        }
        EXPECT_NEAR(server.query("SELECT STHAR_SATISK FROM TBLSIPATRA WHERE FISNO = :f", {{"f", no}}).real(0, 0),
                    k.stored, 1e-12);
        const db::DataSet rows = birlestirmeSiparisSatirlari(c, no, "1");
        ASSERT_EQ(rows.rowCount(), 1);
        EXPECT_NEAR(rows.real(0, "STHAR_SATISK1"), k.isk1, 1e-9);
        EXPECT_NEAR(rows.real(0, "STHAR_NF"), 100 * (1 - k.isk1 / 100), 1e-9);
        EXPECT_EQ(rows.text(0, "EKALAN1"), k.text.toString());
        if (k.conditions) {
            EXPECT_EQ(rows.dateTime(0, "VADE_TARIHI").date(), QDate(2026, 12, 31));
            EXPECT_EQ(rows.integer(0, "STHAR_ODEGUN"), 30);
            EXPECT_EQ(rows.text(0, "KOSULKODU"), "K7");
        } else {
            EXPECT_TRUE(rows.value(0, "VADE_TARIHI").isNull());
            EXPECT_EQ(rows.integer(0, "STHAR_ODEGUN"), 0);
            EXPECT_TRUE(rows.text(0, "KOSULKODU").isEmpty());
        }

        // Their note keeps them; without conditions its net price stands as the order's.
        IrsaliyeOlusturma olusturma(c, kernels(c, quiet()), session(), ayarlar(), "P01");
        server.execute("UPDATE TB_CARISABIT SET KOSUL_KODU = :k WHERE CARI_KOD = '120.010'",
                       {{"k", k.conditions ? "K7" : ""}});
        IrsaliyeIstegi i = istek(c, rows, {0});
        const IrsaliyeSonucu s = olusturma.olustur(i);
        ASSERT_EQ(s.durum, IrsaliyeSonucu::Olusturuldu) << s.mesajlar.join('\n').toStdString();
        const db::DataSet t = server.query(
            "SELECT STHAR_SATISK, STHAR_NF, EKALAN, VADE_TARIHI, STHAR_ODEGUN FROM TBLSTHAR WHERE FISNO = :f",
            {{"f", s.belgeNo}});
        ASSERT_EQ(t.rowCount(), 1);
        EXPECT_NEAR(t.real(0, "STHAR_SATISK"), k.stored, 1e-12);
        EXPECT_NEAR(t.real(0, "STHAR_NF"), 100 * (1 - k.isk1 / 100), 1e-9);
        EXPECT_EQ(t.text(0, "EKALAN"), k.text.toString());
        EXPECT_EQ(t.integer(0, "STHAR_ODEGUN"), k.conditions ? 30 : 0);
        EXPECT_EQ(t.value(0, "VADE_TARIHI").isNull(), !k.conditions);
    }

    // The order's print shows the percent, and so does the note's.
    EXPECT_NEAR(documentPrintLines(c, DocumentKind::SalesOrder, "R00000000000001", "120.010").real(0, "STHAR_SATISK"),
                10, 1e-9);
    EXPECT_NEAR(
        documentPrintLines(c, DocumentKind::SalesDispatchNote, "I00000000000002", "120.010").real(0, "STHAR_SATISK"),
        12.5, 1e-9);
    SqlKernel kernel(c, quiet());
    auto s = kernel.openSession(session());
    kernel.newPrintJob(*s)->print(DocumentKind::SalesOrder, "R00000000000001", "120.010");
    kernel.newPrintJob(*s)->print(DocumentKind::SalesDispatchNote, "I00000000000002", "120.010");
    EXPECT_EQ(printed, (QStringList{"Sipariş R00000000000001", "İrsaliye I00000000000002"}));
}

TEST_F(SiparisBirlestirmeTest, AFailureAtAnyErpStepLeavesEverythingAsItWas) {
    const db::DataSet rows = customerLines();
    const QList<int> picked = {row(rows, "B2B000000000311", 1), row(rows, "SIP000000000312", 1)};
    const QStringList before = snapshot();
    const struct {
        Step step;
        const char* message;
    } cases[] = {
        {Step::Kernel, "NetopenX ayarları bulunamıyor...boom"},
        {Step::Session, "Netsis Hata : boom"},
        {Step::Number, "Fatura Kaydedilemedi. Hata mesaji: boom"},
        {Step::Query, "Netsis Uyari Mesajı: boom"},
        {Step::Document, "Netsis Uyari Mesajı: boom"},
        {Step::Header, "Netsis Uyari Mesajı: boom"},
        {Step::Line, "Netsis Uyari Mesajı: boom"},
        {Step::Save, "Netsis Uyari Mesajı: boom"},
        {Step::DocumentNumber, "Netsis Uyari Mesajı: boom"},
    };
    for (const auto& k : cases) {
        FaultPlan plan;
        plan.step = k.step;
        plan.text = "boom";
        IrsaliyeOlusturma olusturma(c, kernels(c, quiet(plan)), session(), ayarlar(), "P01");
        const IrsaliyeSonucu s = olusturma.olustur(istek(c, rows, picked));
        EXPECT_NE(s.durum, IrsaliyeSonucu::Olusturuldu) << int(k.step);
        EXPECT_TRUE(s.mesajlar.contains(k.message)) << int(k.step) << " " << s.mesajlar.join('\n').toStdString();
        EXPECT_EQ(snapshot(), before) << int(k.step);
        EXPECT_FALSE(c.inTransaction()) << int(k.step);
    }

    // A print that fails leaves the note in place.
    FaultPlan plan;
    plan.step = Step::Print;
    plan.text = "printer jam";
    IrsaliyeOlusturma olusturma(c, kernels(c, quiet(plan)), session(), ayarlar(), "P01");
    const IrsaliyeSonucu s = olusturma.olustur(istek(c, rows, picked));
    ASSERT_EQ(s.durum, IrsaliyeSonucu::Olusturuldu);
    EXPECT_EQ(olusturma.yazdir(), "Irsaliye Basılamadı. Hata mesaji: printer jam");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = :f", {{"f", s.belgeNo}}).integer(0, 0), 2);
}

TEST_F(SiparisBirlestirmeTest, ALineDeliveredFromAStaleListIsRefusedAndNothingIsWritten) {
    // Two workstations list 120.010's lines; both deliver the line whose stock covers all of it.
    auto other = server.openAnother("other");
    const db::DataSet mine = customerLines();
    const db::DataSet theirs = birlestirmeCariSatirlari(*other, "120.010", "1");
    const int r = row(mine, "B2B000000000311", 2);
    ASSERT_DOUBLE_EQ(mine.real(r, "KESILECEKMIK"), 3);

    IrsaliyeOlusturma first(*other, kernels(*other, quiet()), session(), ayarlar(), "P02");
    const IrsaliyeSonucu s1 = first.olustur(istek(*other, theirs, {row(theirs, "B2B000000000311", 2)}));
    ASSERT_EQ(s1.durum, IrsaliyeSonucu::Olusturuldu) << s1.mesajlar.join('\n').toStdString();
    first.kapat();

    const QStringList before = snapshot();
    IrsaliyeOlusturma second(c, kernels(c, quiet()), session(), ayarlar(), "P01");
    // With another deliverable line beside it: that one is not delivered alone either.
    const IrsaliyeSonucu s2 = second.olustur(istek(c, mine, {row(mine, "B2B000000000311", 1), r}));
    EXPECT_EQ(s2.durum, IrsaliyeSonucu::Hata);
    ASSERT_EQ(s2.mesajlar.size(), 1);
    EXPECT_TRUE(s2.mesajlar[0].startsWith("Netsis Uyari Mesajı: B2B000000000311 numaralı siparişin 2. satırı"))
        << s2.mesajlar[0].toStdString();
    EXPECT_EQ(snapshot(), before);
    EXPECT_DOUBLE_EQ(delivered("B2B000000000311", 2), 3);
    EXPECT_EQ(
        server.query("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '120.010'").integer(0, 0), 1);

    // A closed line is not delivered either.
    server.execute("UPDATE TBLSIPATRA SET STHAR_HTUR = 'K' WHERE FISNO = 'B2B000000000311' AND STRA_SIPKONT = 1");
    const IrsaliyeSonucu s3 = second.olustur(istek(c, mine, {row(mine, "B2B000000000311", 1)}));
    EXPECT_EQ(s3.durum, IrsaliyeSonucu::Hata);
    EXPECT_EQ(
        server.query("SELECT COUNT(*) FROM TBLFATUIRS WHERE FTIRSIP = '3' AND CARI_KODU = '120.010'").integer(0, 0), 1);
}

TEST_F(SiparisBirlestirmeTest, TwoShippingRequestsForOneLineMakeOneNoteLineAndBothClose) {
    // 120.002 asked twice for its SIP000000000301 line 2 to be shipped.
    server.execute(
        "INSERT INTO tb_siparisbakiyeislem (cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum)"
        " SELECT cari_kod, islem_tarih, stok_kodu, siparis_no, kalan_miktar, islem, durum FROM tb_siparisbakiyeislem"
        " WHERE islem = 'SEVK' AND cari_kod = '120.002'");
    const db::DataSet rows = birlestirmeTalepSatirlari(c, "120.002", "1");
    ASSERT_EQ(rows.rowCount(), 2);
    EXPECT_EQ(rows.text(0, "FISNO"), "SIP000000000301");
    EXPECT_EQ(rows.integer(0, "STRA_SIPKONT"), 2);
    const double kalan = rows.real(0, "KALANMIK");
    ASSERT_DOUBLE_EQ(rows.real(0, "KESILECEKMIK"), kalan);

    IrsaliyeOlusturma olusturma(c, kernels(c, quiet()), session(), ayarlar(), "D01");
    const IrsaliyeSonucu s = olusturma.olustur(istek(c, rows, {1, 0}, true));
    ASSERT_EQ(s.durum, IrsaliyeSonucu::Olusturuldu) << s.mesajlar.join('\n').toStdString();
    const db::DataSet t = server.query("SELECT STHAR_GCMIK FROM TBLSTHAR WHERE FISNO = :f", {{"f", s.belgeNo}});
    ASSERT_EQ(t.rowCount(), 1);
    EXPECT_DOUBLE_EQ(t.real(0, 0), kalan);
    EXPECT_DOUBLE_EQ(delivered("SIP000000000301", 2), kalan);
    EXPECT_EQ(server
                  .query("SELECT COUNT(*) FROM tb_siparisbakiyeislem WHERE islem = 'SEVK' AND durum = 'K'"
                         " AND kapatan_kullanici = 'D01' AND kapatma_tarihi IS NOT NULL")
                  .integer(0, 0),
              2);
    EXPECT_TRUE(birlestirmeTalepSatirlari(c, "120.002", "1").isEmpty());
}

TEST_F(SiparisBirlestirmeTest, TheCleanUpOfTheApplicationsCopyNeverStopsTheNote) {
    // A description that is no order number has no copy; a copy whose clean-up fails is left.
    server.execute(
        "CREATE TRIGGER tr_temp BEFORE DELETE ON tb_siparis_temp BEGIN SELECT RAISE(ABORT, 'temp locked'); END");
    const db::DataSet rows = customerLines();
    IrsaliyeOlusturma olusturma(c, kernels(c, quiet()), session(), ayarlar(), "P01");
    const IrsaliyeSonucu s =
        olusturma.olustur(istek(c, rows, {row(rows, "SIP000000000312", 1), row(rows, "B2B000000000311", 1)}));
    ASSERT_EQ(s.durum, IrsaliyeSonucu::Olusturuldu) << s.mesajlar.join('\n').toStdString();
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM TBLSTHAR WHERE FISNO = :f", {{"f", s.belgeNo}}).integer(0, 0), 2);
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_siparis_temp").integer(0, 0), 3);
}

TEST_F(SiparisBirlestirmeTest, AnErpThatSavesOnItsOwnGetsTheApplicationsWritesFirstAndTheNumberIsTold) {
    server.execute(
        "UPDATE tb_siparisbakiyeislem SET cari_kod = '120.010', siparis_no = 'B2B000000000311',"
        " stok_kodu = (SELECT STOK_KODU FROM TBLSIPATRA WHERE FISNO = 'B2B000000000311' AND STRA_SIPKONT = 1)"
        " WHERE islem = 'SEVK'");
    const db::DataSet rows = birlestirmeTalepSatirlari(c, "120.010", "1");
    ASSERT_EQ(rows.rowCount(), 1);
    FaultPlan plan;
    plan.step = Step::DocumentNumber;
    plan.text = "no answer";
    SqlKernelOptions o = quiet(plan);
    KernelFactory own = [this, o]() -> std::unique_ptr<Kernel> {
        return std::make_unique<OwnCommitKernel>(std::make_unique<SqlKernel>(c, o));
    };
    IrsaliyeOlusturma olusturma(c, own, session(), ayarlar(), "P01");
    const IrsaliyeSonucu s = olusturma.olustur(istek(c, rows, {0}, true));
    EXPECT_EQ(s.durum, IrsaliyeSonucu::Hata);
    ASSERT_EQ(s.mesajlar.size(), 1);
    EXPECT_EQ(s.mesajlar[0],
              "Netsis Uyari Mesajı: no answer\nİrsaliye I00000000000001 numarasıyla Netsis'e kaydedildi.");
    // The note and what the application wrote for it stay together.
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM TBLFATUIRS WHERE FATIRS_NO = 'I00000000000001'").integer(0, 0), 1);
    EXPECT_EQ(server.query("SELECT durum FROM tb_siparisbakiyeislem WHERE islem = 'SEVK'").text(0, 0), "K");
    EXPECT_EQ(server.query("SELECT COUNT(*) FROM tb_siparis_temp").integer(0, 0), 2);
    EXPECT_FALSE(c.inTransaction());
}

TEST_F(SiparisBirlestirmeTest, TheOwnPrintReadsTheNoteWithItsOrders) {
    server.execute("UPDATE TB_CARISABIT SET CARI_ISIM = 'O''NE [X] OTO' WHERE CARI_KOD = '120.010'");
    // The order listed by its number brings its extra descriptions onto the note.
    const db::DataSet order = birlestirmeSiparisSatirlari(c, "B2B000000000311", "1");
    const db::DataSet phone = birlestirmeSiparisSatirlari(c, "SIP000000000312", "1");
    ASSERT_EQ(order.rowCount(), 3);
    db::DataSet rows = order;
    IrsaliyeOlusturma olusturma(c, kernels(c, quiet()), session(), ayarlar(), "P01");
    IrsaliyeIstegi i = istek(c, order, {row(order, "B2B000000000311", 2)});
    const IrsaliyeSonucu first = olusturma.olustur(i);
    ASSERT_EQ(first.durum, IrsaliyeSonucu::Olusturuldu) << first.mesajlar.join('\n').toStdString();
    EXPECT_EQ(ozelIrsaliyeUst(c, first.belgeNo, "120.010").text(0, "ACIK4"), "KARGO");
    // And a note of both orders names both.
    IrsaliyeIstegi both = istek(c, phone, {row(phone, "SIP000000000312", 1)});
    const IrsaliyeSonucu s = [&] {
        // One list of both orders' lines, as the by-customer list gives them.
        const db::DataSet all = customerLines();
        both.satirlar = all;
        both.secilenler = {row(all, "SIP000000000312", 1), row(all, "B2B000000000311", 1)};
        return olusturma.olustur(both);
    }();
    ASSERT_EQ(s.durum, IrsaliyeSonucu::Olusturuldu) << s.mesajlar.join('\n').toStdString();

    const db::DataSet ust = ozelIrsaliyeUst(c, s.belgeNo, "120.010");
    ASSERT_EQ(ust.rowCount(), 1);
    EXPECT_EQ(ust.text(0, "CARI_ISIM"), "O'NE [X] OTO");
    EXPECT_EQ(ust.text(0, "CARI_ILILCE").contains(" / "), true);
    const db::DataSet satirlar = ozelIrsaliyeSatirlari(c, s.belgeNo, "120.010");
    ASSERT_EQ(satirlar.rowCount(), 2);
    for (int r = 0; r < 2; ++r) {
        // The balance before the note: what is left plus what it took.
        const double left = stock(satirlar.text(r, "STOK_KODU"));
        EXPECT_DOUBLE_EQ(satirlar.real(r, "BAKIYE"), left + satirlar.real(r, "STHAR_GCMIK"));
    }
    const OzelIrsaliyeDegiskenleri d = ozelIrsaliyeDegiskenleri(c, s.belgeNo, "120.010");
    EXPECT_EQ(d.siparisNumaralari, " B2B000000000311 SIP000000000312");
    EXPECT_EQ(d.siparisTarihi.date(),
              server.query("SELECT TARIH FROM TBLSIPAMAS WHERE FATIRS_NO = 'SIP000000000312'").dateTime(0, 0).date());

    QString title;
    int pages = 0;
    EXPECT_TRUE(ozelIrsaliyeBas(c, s.belgeNo, "120.010", "P'01", [&](report::Report& r, const QString& t) {
        title = t;
        pages = r.pageCount();
    }));
    EXPECT_EQ(title, "İrsaliye " + s.belgeNo);
    EXPECT_EQ(pages, 1);
    EXPECT_FALSE(ozelIrsaliyeBas(c, "YOK000000000001", "120.010", "P01", [&](report::Report&, const QString&) {
        ADD_FAILURE() << "a note that is not there was printed";
    }));
    EXPECT_EQ(messages.prompter.log, QStringList{"1:Sipariş bulunamadı tekrar kontrol ediniz..."});
}

TEST(SiparisBirlestirmeBaglanti, TheConnectionErrorNeverShowsThePassword) {
    EXPECT_EQ(baglantiHatasiMetni("Login failed; Data Source=erp;Password=s3cr3t;Application Name=B2B"),
              "Login failed; Data Source=erp;Password=***;Application Name=B2B");
    EXPECT_EQ(baglantiHatasiMetni("PWD={a;b}; x"), "PWD=***; x");
    EXPECT_EQ(baglantiHatasiMetni("server not found"), "server not found");
}

}  // namespace

// The dialog on the demo session: its controls, the three ways it lists lines, the running
// total of the selection, and the ERP server that cannot be reached.
#include "AccessibleNamesCheck.h"
#include "DemoSession.h"
#include "ScriptedConnection.h"
#include "core/session/TDataListeModul.h"
#include "platform/ui/DataGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace {

class SiparisBirlestirmeEkranTest : public ::testing::Test, protected DemoSession {
protected:
    SiparisBirlestirmeEkranTest() {
        user.KullaniciKodu = user.PlasiyerKodu = "P01";
        user.TicarisetUser = "NETSIS";
    }
    template <typename T>
    static T* child(QWidget& w, const char* name) {
        T* found = w.findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    ScopedPrompter messages;
};

TEST_F(SiparisBirlestirmeEkranTest, ListsByCustomerByOrderAndByRequestAndTotalsTheSelection) {
    TfrmSiparisBirlestirme form(context);
    EXPECT_EQ(unnamedControls(&form), QStringList{});
    EXPECT_EQ(child<QLineEdit>(form, "edtIrsaliyeNo")->maxLength(), 15);
    EXPECT_EQ(child<QLineEdit>(form, "edtSeriNo")->maxLength(), 1);
    auto* grid = form.grid();
    const QStringList expected = {"Belge Tarihi",
                                  "Belge No",
                                  "KN",
                                  "Teslim Tarihi",
                                  "Stok Kodu",
                                  "Stok Adı",
                                  "Miktar",
                                  "Teslim Miktar",
                                  "Kalan Miktar",
                                  "Stok Bakiye",
                                  "Kesilecek Miktar",
                                  "Brüt Fiyat",
                                  "Sıra",
                                  "Tes.Cari Kodu",
                                  "Koşul Kodu",
                                  "Açıklama",
                                  "İsk 1",
                                  "İsk 2",
                                  "İsk 3",
                                  "İsk 4",
                                  "İsk 5",
                                  "İsk 6",
                                  "Net Fiyat",
                                  "Depo Kodu",
                                  "Ek Alan1",
                                  "Vade Tarih",
                                  "Vade Gün"};
    QStringList shown;
    for (const ui::GridColumn& c : grid->visibleColumns()) shown << c.caption;
    EXPECT_EQ(shown, expected);

    // By customer (the ERP database).
    form.setCariKodu("120.010");
    ASSERT_TRUE(form.cariKontrol());
    form.btnStokGetirClick();
    ASSERT_EQ(grid->rowCount(), 5);
    EXPECT_TRUE(form.secilenler().isEmpty());
    QItemSelectionModel* s = grid->view()->selectionModel();
    for (int r : {3, 0}) s->select(grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(form.secilenler(), (QList<int>{3, 0}));
    const double total = grid->dataSet().real(3, "NETTUTAR") + grid->dataSet().real(0, "NETTUTAR");
    EXPECT_EQ(child<QLabel>(form, "lblSonuc")->text(),
              "Seçilenlerin Tutarı : " + QString::number(total, 'f', 2).replace('.', ','));

    // By order number: it wins over the customer.
    child<QLineEdit>(form, "edtBelgeNo")->setText("SIP000000000312");
    form.btnStokGetirClick();
    EXPECT_EQ(grid->rowCount(), 2);

    // By the customer's shipping requests (the application database).
    child<QLineEdit>(form, "edtBelgeNo")->clear();
    form.setCariKodu("120.002");
    form.setSiparisBakiyeIslem(true);
    form.btnStokGetirClick();
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->value(0, "FISNO").toString(), "SIP000000000301");
    EXPECT_FALSE(grid->value(0, "INC_KEY_NO").isNull());

    // Nothing selected: told, nothing asked.
    messages.prompter.log.clear();
    form.btnIrsaliyeOlusturClick();
    EXPECT_EQ(messages.prompter.log, QStringList{"1:İrsaliye'ye çevirilecek satırları seçmelisiniz..."});

    // An unknown customer keeps its field.
    form.setCariKodu("999.999");
    EXPECT_FALSE(form.cariKontrol());
}

TEST_F(SiparisBirlestirmeEkranTest, AnErpServerThatCannotBeReachedIsToldWithoutThePassword) {
    int made = 0;
    QString netsisConnection;
    data.setConnectionFactory([&]() -> std::unique_ptr<db::Connection> {
        if (made++ == 0) return server.openAnother("test");
        auto c = std::make_unique<ScriptedConnection>();
        c->openError = db::DbError("Login failed; Data Source=erp;Password=geheim;Application Name=B2B", 18456, true);
        return c;
    });
    TfrmSiparisBirlestirme form(context);
    form.setCariKodu("120.010");
    form.btnStokGetirClick();
    EXPECT_EQ(form.grid()->rowCount(), 0);
    ASSERT_EQ(messages.prompter.log.size(), 1);
    EXPECT_TRUE(messages.prompter.log[0].startsWith("1:Netsis Server'e bağlanamadı !...Login failed"));
    EXPECT_FALSE(messages.prompter.log[0].contains("geheim")) << messages.prompter.log[0].toStdString();
}

}  // namespace
