#pragma once

#include "platform/db/DataSet.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
namespace core {
struct AppContext;
class PageRegistry;
}  // namespace core
namespace db {
class Connection;
}
namespace ui {
class DataGrid;
}

namespace erp {

// "Sipariş Birleştirme": the open lines of an ERP sales order, of a customer's ERP orders or
// of a customer's shipping requests; the selected lines become one ERP sales dispatch note.
class TfrmSiparisBirlestirme : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSiparisBirlestirme(core::AppContext& context, QWidget* parent = nullptr);

    // What a caller may preset before the customer check and "Stokları Getir".
    void setCariKodu(const QString& cariKodu);
    void setSiparisBakiyeIslem(bool on);

    // Leaving the customer field: false (the focus stays) when there is no such customer.
    bool cariKontrol();
    void btnStokGetirClick();
    void btnIrsaliyeOlusturClick();
    void btnBelgeNoRehberClick();
    void btnCariRehberClick();

    ui::DataGrid* grid() const { return m_grid; }
    // The selected rows in the order they were selected.
    QList<int> secilenler() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listeyiKapat();
    void belgeNoKontrol();
    void secimDegisti();
    void temizle();
    void yazdir(class IrsaliyeOlusturma& olusturma, const QString& belgeNo);
    // The ERP database connection, opened when needed; told and null when it cannot be.
    db::Connection* erpVeritabani();

    core::AppContext& m_context;
    QLineEdit* m_edtBelgeNo = nullptr;
    QLineEdit* m_edtCariKodu = nullptr;
    QComboBox* m_cmbSubeKodu = nullptr;
    QCheckBox* m_chkSiparisBakiyeIslem = nullptr;
    ui::DataGrid* m_grid = nullptr;
    QLineEdit* m_edtIrsaliyeNo = nullptr;
    QLineEdit* m_edtSeriNo = nullptr;
    QDateEdit* m_dtIrsTarih = nullptr;
    QCheckBox* m_chkBasim = nullptr;
    QLabel* m_lblSonuc = nullptr;
    db::DataSet m_cari;
    db::DataSet m_ekler;
    bool m_listeAcik = false;
};

// Opens the dialog for a customer, its lines loaded (with `talepler`, those of the
// customer's shipping requests), and shows it.
void siparisBirlestirmeAc(core::AppContext& context, const QString& cariKodu, bool talepler, QWidget* parent);

// The Shell's operations that open the dialog (IrsaliyeAc, SiparisBirlestir), and the
// representatives' button that opens it empty.
void registerSiparisBirlestirme(core::PageRegistry& registry);

// The connection error as the user may read it: a password the text carries is left out.
QString baglantiHatasiMetni(const QString& text);

}  // namespace erp
