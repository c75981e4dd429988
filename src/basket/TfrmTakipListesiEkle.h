#pragma once

#include <QDialog>

namespace core {
struct AppContext;
}
namespace ui {
class NumberBox;
}

namespace basket {

// "Takip Listesine Ekle": the session customer follows a stock, for a quantity, until it
// arrives. A stock is followed once; a quantity of 0 adds nothing.
class TfrmTakipListesiEkle : public QDialog {
    Q_OBJECT
public:
    TfrmTakipListesiEkle(core::AppContext& context, const QString& stokKodu, const QString& stokAdi,
                         QWidget* parent = nullptr);

    void btnTakibeEkleClick();
    // True once a follow-up row was written.
    bool eklendi() const { return m_eklendi; }

private:
    core::AppContext& m_context;
    QString m_stokKodu;
    ui::NumberBox* m_numMiktar = nullptr;
    bool m_eklendi = false;
};

}  // namespace basket
