#pragma once

#include "platform/db/DataSet.h"
#include "reports/TahsilatQueries.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
class NumberBox;
}  // namespace ui

namespace reports {

// "Ziyaret / Tahsilat Formu": the visit of a customer on a day and the collections taken.
// Collections are written at once, always dated today; the visit row is written on closing.
class TfrmTahsilat : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTahsilat(core::AppContext& context, QWidget* parent = nullptr);

    // Set by the opener before FormShow.
    QString fCariKod;
    QString fCariIsim;
    QDate fdate;

    void FormShow();
    void cmbTahsilatSekliChange();
    void btnKaydetClick();
    void itemKayitSilClick();
    void btnCikisBugunClick();
    // The aging report of the customer in the header, through the Shell.
    void btnYaslandirmaClick();
    // Writes the visit row as closing asks; throws when the write fails.
    void FormClose();

    ui::DataGrid* grid() const { return m_grdTahsilat; }
    bool ziyaretYeni() const { return m_ziyaretYeni; }

    // The collection methods in list order; the index decides whether the due date is free.
    static const QStringList& tahsilatSekilleri();
    static bool vadeSerbest(int index);

    void done(int result) override;

private:
    void resetEntry();
    void loadTahsilatlar();

    core::AppContext& m_context;
    ZiyaretKaydi m_ziyaret;
    bool m_ziyaretYeni = false;
    bool m_ziyaretDegisti = false;
    bool m_loading = false;
    db::DataSet m_tahsilatlar;

    QLineEdit* m_edtCariKodu = nullptr;
    QLineEdit* m_edtCariAdi = nullptr;
    QPushButton* m_btnYaslandirma = nullptr;
    QDateTimeEdit* m_edtGirisTarih = nullptr;
    QDateTimeEdit* m_edtCikisTarih = nullptr;
    QPlainTextEdit* m_memNotlar = nullptr;
    QComboBox* m_cmbTahsilatSekli = nullptr;
    QDateEdit* m_edtVade = nullptr;
    ui::NumberBox* m_edtTahsilatMiktari = nullptr;
    QLineEdit* m_edtNotlar = nullptr;
    ui::DataGrid* m_grdTahsilat = nullptr;
    QLabel* m_lblOrtalamaVade = nullptr;
    QLabel* m_lblToplam = nullptr;
    QLabel* m_lblBelgeAdedi = nullptr;
};

// Opens the form for a customer and day, modally, and discards it afterwards.
void tahsilatFormuAc(core::AppContext& context, const QString& cariKod, const QString& cariIsim, const QDate& gun);

}  // namespace reports
