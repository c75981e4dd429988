/*
 * Wraps a QSoundEffect that gets its source at construction, and skips playing once loading has
 * ended in an error.
 */
#include "platform/ui/AlertSound.h"

#include <QSoundEffect>

namespace ui {

AlertSound::AlertSound(QObject* parent, const QUrl& source) : QObject(parent), m_effect(new QSoundEffect(this)) {
    setObjectName(QStringLiteral("ses_wav"));
    m_effect->setSource(source);
}

void AlertSound::play() {
    if (m_effect->status() == QSoundEffect::Error) return;
    m_effect->play();
}

}  // namespace ui
