#pragma once

#include <QGroupBox>
#include <optional>

class QLabel;

namespace core { struct RepresentativeContact; }

namespace app {

// The representative contact box of the left panel: name, mobile, e-mail and the
// WhatsApp button; hidden while there is no representative to show.
class TemsilciKutusu : public QGroupBox {
    Q_OBJECT
public:
    explicit TemsilciKutusu(QWidget* parent);
    void show(const std::optional<core::RepresentativeContact>& contact);

private:
    void imgWhatsappClick();

    QLabel* m_lblTemsilciAdi;
    QLabel* m_lblTemsilciCep;
    QLabel* m_lblTemsilciEmail;
};

}  // namespace app
