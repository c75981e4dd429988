#include "notices/TfrmIstekSikayet.h"

#include "core/AppContext.h"
#include "core/errors/UygulamaHatasi.h"
#include "core/messages/Messages.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "notices/NoticesQueries.h"
#include "platform/ui/AccessibleNames.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace notices {

TfrmIstekSikayet::TfrmIstekSikayet(core::AppContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("frmIstekSikayet"));
    setWindowTitle(QStringLiteral("İstek Öneri Bildirimi"));
    auto* baslik = new QLabel(QStringLiteral("İstek ve önerinizi bu ekranla bize ulaştırabilirsiniz..."), this);
    baslik->setObjectName(QStringLiteral("lblBaslik"));
    baslik->setStyleSheet(QStringLiteral("font-weight: bold; color: #1f4e79; font-size: 14px;"));
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("memMesaj"));
    m_memo->setAccessibleName(QStringLiteral("İstek ve öneri"));
    m_memo->installEventFilter(this);
    auto* gonder = new QPushButton(QStringLiteral("Gönder"), this);
    gonder->setObjectName(QStringLiteral("btnGonder"));
    auto* iptal = new QPushButton(QStringLiteral("İptal"), this);
    iptal->setObjectName(QStringLiteral("btnIptal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(gonder);
    buttons->addWidget(iptal);
    auto* root = new QVBoxLayout(this);
    root->addWidget(baslik);
    root->addWidget(m_memo, 1);
    root->addLayout(buttons);
    resize(520, 300);
    connect(gonder, &QPushButton::clicked, this, [this] { core::guarded(this, [this] { btnGonderClick(); }); });
    connect(iptal, &QPushButton::clicked, this, &QDialog::reject);
    ui::giveAccessibleNames(this);
}

void TfrmIstekSikayet::btnGonderClick() {
    const QString mesaj = m_memo->toPlainText();
    if (mesaj.isEmpty()) {
        UyariGoster(QStringLiteral("Mesaj Boş geçilemez"), core::MessageKind::Attention);
        return;
    }
    // A failed insert throws: the window and its text stay for another try.
    istekKaydet(m_context.data->dbSirket(), m_context.user->CariKodu, m_context.user->kayitId(), mesaj);
    accept();
}

bool TfrmIstekSikayet::eventFilter(QObject* watched, QEvent* event) {
    // The text stays one paragraph.
    if (watched == m_memo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace notices
