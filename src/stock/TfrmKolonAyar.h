#pragma once

#include "stock/AramaKolonlari.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QCheckBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

namespace core {
struct AppContext;
}

namespace stock {

// "Ayarlar": the user's own column switches of the result grid. A locked flag (2) is not
// offered and keeps its value; "Kaydet" writes the row and then runs `applied`.
class TfrmKolonAyar : public QDialog {
    Q_OBJECT
public:
    TfrmKolonAyar(core::AppContext& context, std::function<void()> applied, QWidget* parent = nullptr);

    // Captions from the settings, then the user's flag row.
    void FormShow();
    void btnKaydetClick();

    // The value a row would save: 1 ticked, 0 unticked, 2 for a hidden row.
    int rowValue(const QString& flag) const { return m_values.value(flag, 2); }

private:
    void setRow(const QString& flag, int value);

    core::AppContext& m_context;
    std::function<void()> m_applied;
    QLineEdit* m_edtCaption = nullptr;
    QDoubleSpinBox* m_numMultiplier = nullptr;
    QDoubleSpinBox* m_numDiscountMultiplier = nullptr;
    QHash<QString, QCheckBox*> m_rows;  // by flag
    QHash<QString, int> m_values;
    // The header fields as read; written back as they are unless the user edits a field
    // (the display rounds to two decimals and shows a NULL multiplier as the 1 it prices).
    KolonAyar m_stored;
    bool m_captionEdited = false;
    bool m_multiplierEdited = false;
    bool m_discountMultiplierEdited = false;
    QPushButton* m_btnKaydet = nullptr;
    QPushButton* m_btnIptal = nullptr;
};

}  // namespace stock
