#pragma once

// The steps of sending an order from the basket, for the end-to-end tests that need one.
#include "DemoWorkstation.h"
#include "core/session/TProgramUser.h"
#include "platform/ui/NumberBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

struct Stock {
    QString kod;
    double birim = 1;  // whole boxes of the minimum quantity
};

// Two stocks with a price and no warning, for a basket of the customer's own.
inline QList<Stock> twoStocks(EmbeddedFixture& server) {
    const db::DataSet d = server.query(
        "SELECT v.STOK_KODU, v.br1_payda * MAX(v.br2_payda, 1) FROM vw_liste v "
        "JOIN TB_STOKSABIT s ON s.STOK_KODU = v.STOK_KODU "
        "WHERE v.LISTE_FIAT > 100 AND v.KAMPANYA = 0 AND IFNULL(s.UYARI, '') = '' ORDER BY v.STOK_KODU LIMIT 2");
    return {{d.text(0, 0), d.real(0, 1)}, {d.text(1, 0), d.real(1, 1)}};
}

// Puts the stocks into the basket through the entry dialog, with quantities that pass the
// minimum order amount.
inline QStringList fillBasket(DemoWorkstation& ws, app::TfrmListeMain& w, const QList<Stock>& stocks,
                              const QString& note) {
    ws.server.execute("DELETE FROM tb_sepet WHERE cari_kodu = :c", {{"c", w.user().CariKodu}});
    double miktar = 0;
    ws.dialogs["frmSiparisEkle"] = [&miktar](QDialog& d) {
        d.findChild<ui::NumberBox*>("numMiktar")->setValue(miktar);
        d.findChild<QPushButton*>("btnSepeteEkle")->click();
    };
    QStringList codes;
    for (const Stock& s : stocks) {
        miktar = 10 * s.birim;
        w.shell().SiparisEkle(s.kod, "liste");
        codes << s.kod;
    }
    ws.dialogs.erase("frmSiparisEkle");
    // The mark the basket grid writes for the first line, then the basket page in front.
    ws.server.execute("UPDATE tb_sepet SET sp_onay = CASE WHEN stok_kodu = :s THEN 1 ELSE 0 END WHERE cari_kodu = :c",
                      {{"s", codes[0]}, {"c", w.user().CariKodu}});
    w.shell().showPage("tabSepet");
    w.shell().SepetAc();
    w.findChild<QLineEdit*>("edtNot")->setText(note);
    return codes;
}

// The shipping dialog is answered with the first method after the prompt row.
inline void chooseFirstShippingMethod(DemoWorkstation& ws) {
    ws.dialogs["frmSiparisBilgi"] = [](QDialog& d) {
        d.findChild<QComboBox*>("cmbSevkSekli")->setCurrentIndex(1);
        d.findChild<QPushButton*>("btnTamam")->click();
    };
}
