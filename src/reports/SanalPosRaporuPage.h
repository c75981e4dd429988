#pragma once

#include "platform/db/DataSet.h"

#include <QDate>
#include <QVariant>
#include <QWidget>

class QDateEdit;
class QLabel;

namespace core {
struct AppContext;
}
namespace db {
class Connection;
}
namespace ui {
class DataGrid;
}

namespace reports {

// The card payments between two days; a representative code restricts them to its customers
// (a null one lists everybody's).
db::DataSet sanalPosOdemeleri(db::Connection& connection, const QVariant& plasiyerKodu, const QDate& baslama,
                              const QDate& bitis);

// "Sanal POS Raporu" of the representatives' page: the card payments of a period with their
// total.
class SanalPosRaporuPage : public QWidget {
    Q_OBJECT
public:
    explicit SanalPosRaporuPage(core::AppContext& context, QWidget* parent = nullptr);

    void btnSanalPosGetirClick();
    ui::DataGrid* grid() const { return m_grdPlsSanalPOS; }
    QString toplam() const;

private:
    void GridKolonlariniOlustur();

    core::AppContext& m_context;
    QDateEdit* m_edtBaslama = nullptr;
    QDateEdit* m_edtBitis = nullptr;
    ui::DataGrid* m_grdPlsSanalPOS = nullptr;
    QLabel* m_lblToplam = nullptr;
};

}  // namespace reports
