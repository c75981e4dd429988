#pragma once

#include <QDialog>

namespace core {
class TProgramUser;
}

namespace basket {

// "Müşteri Bilgileri": the title, address, province and telephone of the customer worked for.
class TfrmMusteriBilgi : public QDialog {
    Q_OBJECT
public:
    explicit TfrmMusteriBilgi(const core::TProgramUser& user, QWidget* parent = nullptr);
};

}  // namespace basket
