#pragma once

#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace ui {

// The notification sound, decoded once when it is made and played asynchronously from
// memory. A machine without sound plays nothing, silently.
class AlertSound : public QObject {
    Q_OBJECT
public:
    // The program's own wave by default.
    explicit AlertSound(QObject* parent = nullptr,
                        const QUrl& source = QUrl(QStringLiteral("qrc:/sounds/ses_wav.wav")));

    void play();

private:
    QSoundEffect* m_effect = nullptr;
};

}  // namespace ui
