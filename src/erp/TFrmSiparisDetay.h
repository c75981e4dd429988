#pragma once

#include "erp/SiparisQueries.h"
#include "platform/db/DataSet.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace erp {

// "Sipariş Detay": one waiting order with its lines, the customer's balance and the
// order's grade; line deletion, accounting approval, deletion and "Netsis'e Aktar".
class TFrmSiparisDetay : public QDialog {
    Q_OBJECT
public:
    TFrmSiparisDetay(core::AppContext& context, int siparisNo, QWidget* parent = nullptr);

    // The steps of showing the dialog: the ERP fields' defaults, the load, what the
    // settings show.
    void FormShow();
    void btnNetsiseAktarClick();
    void btnSiparisSilClick();
    void btnMuhasebeOnayClick();
    void btnYaslandirmaClick();
    void itemSatirSilClick();
    void grdKalemDblClick(int row);
    // The totals from the lines, written into the order and read back.
    void actAltHesapExecute();

    ui::DataGrid* kalemler() const { return m_grdKalem; }
    const db::DataSet& ust() const { return m_ust; }

private:
    void build();
    bool yukle();
    void ustGoster();
    void kalemleriYukle();
    void bakiyeYukle();
    void puanYukle();
    // Saves the pending header edits; what happened, told unless they were saved.
    Duzeltme ustKaydet();

    core::AppContext& m_context;
    int m_siparisNo;
    db::DataSet m_ust;
    bool m_kalemlerAcik = false;
    int m_subeKodu = 0;
    QString m_sevkTipi;        // as loaded; kept unless the user picks another
    QString m_cekilenBelgeNo;  // the ERP number a failed transfer drew, shown in edtSiparisNo

    QLineEdit* m_edtSiparisNumarasi = nullptr;
    QLineEdit* m_edtTarih = nullptr;
    QLineEdit* m_edtCariKodu = nullptr;
    QLineEdit* m_edtCariIsim = nullptr;
    QCheckBox* m_chkPlasiyermi = nullptr;
    QLineEdit* m_edtPlasiyerKodu = nullptr;
    QLineEdit* m_edtNot = nullptr;
    QComboBox* m_cmbSevkiyat = nullptr;
    QLineEdit* m_edtSevkFirma = nullptr;
    QSpinBox* m_spnSubeKodu = nullptr;
    QSpinBox* m_spnDepoKodu = nullptr;
    QLineEdit* m_edtBrutTutar = nullptr;
    QLineEdit* m_edtIskonto = nullptr;
    QLineEdit* m_edtAraToplam = nullptr;
    QLineEdit* m_edtKdv = nullptr;
    QLineEdit* m_edtGenelToplam = nullptr;
    QLineEdit* m_edtBorc = nullptr;
    QLineEdit* m_edtAlacak = nullptr;
    QLineEdit* m_edtBakiye = nullptr;
    QLineEdit* m_edtPuan = nullptr;
    QToolButton* m_btnYaslandirma = nullptr;
    QLineEdit* m_edtSiparisNo = nullptr;
    QLineEdit* m_edtSeriNo = nullptr;
    QDateEdit* m_dtSipTarih = nullptr;
    QCheckBox* m_chkBasim = nullptr;
    QLabel* m_lblPlasiyerKodu = nullptr;
    QComboBox* m_cmbPlasiyerKodu = nullptr;
    QLineEdit* m_edtCevap = nullptr;
    ui::DataGrid* m_grdKalem = nullptr;
    QAction* m_itemSatirSil = nullptr;
    QPushButton* m_btnNetsiseAktar = nullptr;
    QPushButton* m_btnSiparisSil = nullptr;
    QPushButton* m_btnMuhasebeOnay = nullptr;
    bool m_edited = false;
};

// Opens the detail of an order modally.
void siparisDetayAc(core::AppContext& context, int siparisNo, QWidget* parent);

}  // namespace erp
