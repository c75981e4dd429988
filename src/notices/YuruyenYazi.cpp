#include "notices/YuruyenYazi.h"

#include "core/AppContext.h"
#include "core/session/TDataListeModul.h"
#include "core/session/TProgramUser.h"
#include "core/settings/TProperties.h"
#include "notices/NoticesQueries.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>

namespace notices {

MarqueeStatus::MarqueeStatus(QWidget* parent) : QWidget(parent), m_step(new QTimer(this)) {
    setObjectName(QStringLiteral("MarqueeStatus"));
    m_step->setInterval(m_delay);
    connect(m_step, &QTimer::timeout, this, [this] {
        m_offset += 1;
        if (m_offset > width() + fontMetrics().horizontalAdvance(m_text)) m_offset = 0;
        update();
    });
}

void MarqueeStatus::setText(const QString& text) {
    m_text = text;
    m_offset = 0;
    update();
}

void MarqueeStatus::setDelay(int milliseconds) {
    m_delay = milliseconds;
    if (m_delay > 0)
        m_step->setInterval(m_delay);
    else
        m_step->stop();
}

void MarqueeStatus::startScrolling() {
    if (m_delay > 0) m_step->start();
}

void MarqueeStatus::stopScrolling() { m_step->stop(); }
bool MarqueeStatus::scrolling() const { return m_step->isActive(); }

QSize MarqueeStatus::sizeHint() const { return {400, fontMetrics().height() + 8}; }

void MarqueeStatus::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const int x = width() - m_offset;
    p.drawText(QRect(x, 0, fontMetrics().horizontalAdvance(m_text) + 4, height()),
               Qt::AlignVCenter | Qt::TextSingleLine, m_text);
}

YuruyenYazi::YuruyenYazi(core::AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_marquee(new MarqueeStatus(this)), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("ledHaber"));
    setStyleSheet(
        QStringLiteral("notices--YuruyenYazi { background: #fdf2e9; border: 1px solid #f0b27a; }"
                       "notices--MarqueeStatus { color: #7e2d00; font-weight: bold; }"));
    setAttribute(Qt::WA_StyledBackground);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(m_marquee);
    m_timer->setObjectName(QStringLiteral("tmrYuruyenYazi"));
    m_timer->setInterval(30 * 1000);
    connect(m_timer, &QTimer::timeout, this, &YuruyenYazi::tmrYuruyenYaziTimer);
    hide();
}

void YuruyenYazi::configure(bool on) {
    setVisible(on);
    if (on)
        m_timer->start();
    else
        m_timer->stop();
}

void YuruyenYazi::tmrYuruyenYaziTimer() {
    m_timer->stop();
    try {
        if (yaziTick(m_list, m_tag, m_context.properties->YYaziTekrar)) {
            m_marquee->setDelay(m_context.properties->YaziHizi);
            const db::DataSet rows = yuruyenYazilar(m_context.data->dbSirket(), kimlik(*m_context.user));
            QList<YaziSatiri> texts;
            for (int r = 0; r < rows.rowCount(); ++r)
                texts.append({rows.text(r, QStringLiteral("yazi")), int(rows.integer(r, QStringLiteral("sure")))});
            m_list.setRows(texts);
        }
        if (const YaziSatiri* row = m_list.current()) {
            m_marquee->stopScrolling();
            // Server text stays text: drawn as it is, never read as markup.
            m_marquee->setText(row->yazi);
            m_marquee->setToolTip(QStringLiteral("<p>") + row->yazi.toHtmlEscaped() + QStringLiteral("</p>"));
            m_marquee->startScrolling();
            m_timer->setInterval(row->sure * 1000);
        }
    } catch (...) {
        // The ticker is never worth a message.
    }
    if (m_timer->interval() > 0) m_timer->start();
}

}  // namespace notices
