#pragma once

#include "platform/db/DataSet.h"

#include <QDateTime>
#include <QDialog>
#include <QHash>

class QLineEdit;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace core {
struct AppContext;
}
namespace ui {
class DataGrid;
}

namespace finance {

// "Fatura Detay": one ERP invoice or dispatch note with its lines, extras and totals, its
// printout, its e-document and its cargo tracking. Everything is read-only.
class TFrmFaturaDetay : public QDialog {
    Q_OBJECT
public:
    TFrmFaturaDetay(core::AppContext& context, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                    const QString& cariIsim, QWidget* parent = nullptr);

    void btnBasimYapClick();
    void btnEBelgeGetirClick();
    void btnKargomNeredeClick();

    const db::DataSet& baslik() const { return m_baslik; }

private:
    void yukle();
    QLineEdit* field(const char* name);

    core::AppContext& m_context;
    QString m_faturaNo;
    QString m_cariKodu;
    QDateTime m_tarih;
    db::DataSet m_baslik;
    db::DataSet m_ekBilgi;
    QHash<QString, QLineEdit*> m_fields;  // by the field they show
    QCheckBox* m_chkKdvDahil = nullptr;
    QComboBox* m_cmbTipi = nullptr;
    ui::DataGrid* m_grdFaturaDetay = nullptr;
    QPushButton* m_btnEBelgeGetir = nullptr;
    QPushButton* m_btnKargomNerede = nullptr;
};

// Opens the document window modally over the main window.
void faturaDetayAc(core::AppContext& context, const QString& faturaNo, const QString& cariKodu, const QDateTime& tarih,
                   const QString& cariIsim);

}  // namespace finance
