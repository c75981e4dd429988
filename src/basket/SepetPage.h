#pragma once

#include <QWidget>

namespace core {
struct AppContext;
}

namespace basket {

// The basket page (tabSepet): owner of the basket operations others reach through the
// Shell. The basket grid itself lives here too.
class SepetPage : public QWidget {
    Q_OBJECT
public:
    explicit SepetPage(core::AppContext& context, QWidget* parent = nullptr);

    // The entry dialog for a stock; from the basket ("sepet") the basket is read again
    // afterwards.
    void SiparisEkle(const QString& stokKodu, const QString& gonderimYeri);

private:
    core::AppContext& m_context;
};

}  // namespace basket
