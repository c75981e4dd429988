#include "finance/TfrmKargoNerede.h"

#include "core/util/WebLinks.h"
#include "platform/web/WebView.h"

#include <QShowEvent>
#include <QVBoxLayout>

namespace finance {

TfrmKargoNerede::TfrmKargoNerede(const QUrl& address, QWidget* parent) : QDialog(parent), m_address(address) {
    setObjectName(QStringLiteral("frmKargoNerede"));
    setWindowTitle(QStringLiteral("Kargom Nerede"));
    resize(1000, 700);
    m_browser = new web::WebView(this);
    m_browser->setObjectName(QStringLiteral("wbKargo"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

void TfrmKargoNerede::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Once per window: a restore after minimising does not reload the page.
    if (m_loaded || event->spontaneous()) return;
    m_loaded = true;
    core::openInView(*m_browser, m_address, QStringLiteral("Kargo takip sayfası"));
}

}  // namespace finance
