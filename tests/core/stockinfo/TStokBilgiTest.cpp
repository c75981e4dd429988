// The shared stock information record against a scripted server.
#include "RecordingPrompter.h"
#include "ScriptedConnection.h"
#include "core/stockinfo/TStokBilgi.h"

#include <gtest/gtest.h>

namespace {

// The arguments do not follow the column order: min goes to BR1_PAYDA, kisit to KISIT and koli to
// BR2_PAYDA. row(5, 10, 8) is therefore read back as MinSiparis 5, KoliAdedi 10 and IskontoKisit
// 8.
db::DataSet row(int min, int koli, int kisit) {
    return makeDataSet({"LISTE_FIAT", "NETMALIYET", "KDVNETMALIYET", "STOK_DURUM", "STOK_DURUM1", "STOK_DURUM2",
                        "TSTOKDURUM", "STOK_ADI", "BR1_PAYDA", "KISIT", "OLCU_BR1", "BR2_PAYDA", "IMG", "UYARI"},
                       {{120.0, 90.0, 108.0, "1VAR", "3YOL", "5YOK", 1, "AMORTİSÖR", min, kisit, "ADET", koli, 1,
                         "Çift değiştiriniz"}});
}

}  // namespace

TEST(TStokBilgi, BilgiGetirCopiesTheRowAndAStockWithoutARowKeepsNothingOfThePreviousOne) {
    ScriptedConnection server;
    core::TStokBilgi s;
    s.StokKodu = "AMR-1";
    s.GonderimYeri = "liste";
    server.on("EXEC ap_StokBilgiGetir", row(5, 10, 8), 1);
    s.BilgiGetir(server, "120.001");
    EXPECT_EQ(server.calls().at(0).sql, "EXEC ap_StokBilgiGetir :STOK_KODU,:CARIKOD");
    EXPECT_EQ(server.calls().at(0).params.value("STOK_KODU"), QVariant("AMR-1"));
    EXPECT_EQ(server.calls().at(0).params.value("CARIKOD"), QVariant("120.001"));
    EXPECT_EQ(s.ListeFiat, 120.0);
    EXPECT_EQ(s.NetFiat, 90.0);
    EXPECT_EQ(s.KdvliNetFiyat, 108.0);
    EXPECT_EQ(QStringList({s.StokDurum, s.StokDurum1, s.StokDurum2}), QStringList({"1VAR", "3YOL", "5YOK"}));
    EXPECT_EQ(s.FabrikaDurum, 1);
    EXPECT_EQ(s.MinSiparis, 5);
    EXPECT_EQ(s.KoliAdedi, 10);
    EXPECT_EQ(s.IskontoKisit, 8);
    EXPECT_EQ(s.Birim, "ADET");
    EXPECT_EQ(s.Image, 1);
    EXPECT_EQ(s.Uyari, "Çift değiştiriniz");

    // The next stock is unknown to the server: its checks must not run on AMR-1's values.
    s.StokKodu = "YOK-1";
    // Set by hand because the answer above has no such column; the next call has to clear it
    // together with the values that came from the row.
    s.KayitNumarasi = 31;
    server.on("EXEC ap_StokBilgiGetir", makeDataSet({"LISTE_FIAT"}, {}));
    s.BilgiGetir(server, "120.001");
    // StokKodu and GonderimYeri are set by the caller as input, so they survive the reset that
    // clears the rest.
    EXPECT_EQ(s.StokKodu, "YOK-1");
    EXPECT_EQ(s.GonderimYeri, "liste");
    EXPECT_EQ(s.ListeFiat, 0.0);
    EXPECT_EQ(s.MinSiparis, 0);
    EXPECT_EQ(s.KoliAdedi, 0);
    EXPECT_EQ(s.IskontoKisit, 0);
    EXPECT_EQ(s.KayitNumarasi, 0);
    EXPECT_TRUE(s.StokAdi.isEmpty());
    EXPECT_TRUE(s.Uyari.isEmpty());
}

TEST(TStokBilgi, SepetKotrolAndSiparisKontrolAskTheCustomersRows) {
    ScopedPrompter messages;
    ScriptedConnection server;
    core::TStokBilgi s;
    s.StokKodu = "AMR-1";
    s.GonderimYeri = "sepet";
    // The script matches on a part of the statement; the full text, line break included, is
    // compared below.
    server.on("from tb_sepet", makeDataSet({"inckeyno", "miktar", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT"},
                                           {{12, 2.5, 5.0, "120.001", "not", 44.5}}));
    s.SepetKotrol(server, "120.001");
    EXPECT_EQ(server.calls().at(0).sql,
              "SELECT inckeyno,miktar,cep_isk,kayit_id,sp_not,OZELFIYAT from tb_sepet where stok_kodu=:stok_kodu\n"
              "and cari_kodu=:cari_kodu");
    EXPECT_EQ(server.calls().at(0).params.value("cari_kodu"), QVariant("120.001"));
    // A row that is found makes the line an existing one, and its inckeyno becomes KayitNumarasi.
    EXPECT_FALSE(s.Yeni);
    EXPECT_EQ(s.KayitNumarasi, 12);
    EXPECT_EQ(s.SiparisMiktar, 2.5);
    EXPECT_EQ(s.CepIsk, 5.0);
    EXPECT_EQ(s.SatirNot, "not");
    EXPECT_EQ(s.OzelFiyat, 44.5);
    EXPECT_TRUE(messages.prompter.log.isEmpty());  // only a list announces the line

    // The server gives the same answer as before, so the message can only come from the changed
    // GonderimYeri. It shows the quantity 2.5 with a decimal comma, as 2,5.
    s.GonderimYeri = "liste";
    s.SepetKotrol(server, "120.001");
    EXPECT_EQ(messages.prompter.log,
              QStringList({"1:Bu ürün 120.001 kullanıcı tarafından 2,5 adet eklenmiş değiştirmek üzeresiniz.."}));

    // This answer takes over from the earlier one for the same text. s still holds 2.5, 5.0, 44.5
    // and the note, so the checks below show that they are cleared.
    server.on("from tb_sepet", makeDataSet({"inckeyno", "miktar", "cep_isk", "kayit_id", "sp_not", "OZELFIYAT"}, {}));
    s.SepetKotrol(server, "120.001");
    EXPECT_TRUE(s.Yeni);
    EXPECT_EQ(s.SiparisMiktar, 0.0);
    EXPECT_EQ(s.CepIsk, 0.0);
    EXPECT_EQ(s.OzelFiyat, 0.0);
    EXPECT_TRUE(s.SatirNot.isEmpty());

    // The column name X means nothing to the caller: the quantity is taken by its position in the
    // row.
    server.on("ap_BekleyenSiparisMiktar", makeDataSet({"X"}, {{7.0}}), 1);
    EXPECT_EQ(s.SiparisKontrol(server, "120.002"), 7.0);
    EXPECT_EQ(server.calls().last().sql, "EXEC ap_BekleyenSiparisMiktar :STOKKODU,:CARIKODU");
    // A different customer from the one in the basket calls shows that the code comes from this
    // call's argument.
    EXPECT_EQ(server.calls().last().params.value("CARIKODU"), QVariant("120.002"));
    // No row means nothing is pending: the result is 0 and not the 7 of the previous call.
    server.on("ap_BekleyenSiparisMiktar", makeDataSet({"X"}, {}));
    EXPECT_EQ(s.SiparisKontrol(server, "120.002"), 0.0);
}
