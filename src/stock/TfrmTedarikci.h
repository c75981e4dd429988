#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace stock {

// "Tedarikçi Listesi": every brand of the stock list as a card; a click picks one, a key
// moves to the first brand that begins with it.
class TfrmTedarikci : public QDialog {
    Q_OBJECT
public:
    TfrmTedarikci(const QStringList& markalar, QWidget* parent = nullptr);

    // The brand picked; empty after "İptal".
    QString secilen() const { return m_secilen; }
    // The brand under the cursor (empty when none).
    QString current() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void locate(int key);

    QListWidget* m_lstBrands = nullptr;
    QPushButton* m_btnIptal = nullptr;
    QString m_secilen;
};

}  // namespace stock
