#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace db {
class Connection;
}
namespace ui {
class DataGrid;
}

namespace stock {

// "Stok Resim": the stored pictures of a stock, one page each. Opened from a grid, "Geri" and
// "İleri" move that grid's current row and show its stock; opened for a lone stock they are
// disabled.
class TfrmResim : public QDialog {
    Q_OBJECT
public:
    TfrmResim(db::Connection& connection, const QString& stokKodu, const QString& stokAdi, ui::DataGrid* rows,
              QWidget* parent = nullptr);

    // Builds the pages again from the server; a picture that does not decode throws after
    // the pages before it were built.
    void load();
    void btnGeriClick() { step(-1); }
    void btnIleriClick() { step(1); }

    QTabWidget* pages() const { return m_pcResim; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void step(int by);

    db::Connection& m_connection;
    ui::DataGrid* m_rows;
    QLineEdit* m_edtKod = nullptr;
    QPlainTextEdit* m_edtIsim = nullptr;
    QTabWidget* m_pcResim = nullptr;
    QPushButton* m_btnGeri = nullptr;
    QPushButton* m_btnIleri = nullptr;
    bool m_loaded = false;
};

}  // namespace stock
