#pragma once

#include "lookup/RehberKatalog.h"
#include "platform/db/Params.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QLineEdit;
class QPushButton;
class QWidget;

namespace db { class Connection; }
namespace ui { class DataGrid; }

namespace lookup {

// The search-and-pick dialog every lookup kind uses. Each column gets a filter field in
// the left panel; "Bul" lists the source's rows matching every filled field, and picking
// a row leaves its ReturnField in ReturnValue.
class TBaseRehberForm : public QDialog {
    Q_OBJECT
public:
    explicit TBaseRehberForm(db::Connection& connection, QWidget* parent = nullptr);

    QString TableName;
    QString ReturnField;
    QString ReturnValue;
    QString SortField;
    QString fKisit;
    db::Params fKisitParams;  // the values fKisit names
    QString FocusControlName;
    int fPos = 0;
    QList<TRehberKolon> Kolonlar;

    // Adds a column: caption label and filter field in the left panel, grid column.
    void TextEditCreate(const QString& field, const QString& caption, int width);

    // The statement "Bul" sends for what the filter fields hold now.
    RehberSorgu sorgu() const;

    void setFormColor(const QColor& color);

    void btnBulClick();
    // Picks the current row; nothing happens without one.
    void btnTamamClick();
    void btnIptalClick();
    void ExceleAktarClick();

    void reject() override;

    ui::DataGrid* grid() const { return m_grdRehber; }
    QLineEdit* filterField(const QString& field) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void layoutPanel();

    db::Connection& m_connection;
    QWidget* m_pnlSol;
    QPushButton* m_btnBul;
    QPushButton* m_btnTamam;
    QPushButton* m_btnIptal;
    ui::DataGrid* m_grdRehber;
    QAction* m_actExceleAktar;
    QList<QLineEdit*> m_filters;
};

}  // namespace lookup
