#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Points the program's local files folder (TESVIRA_CONFIG_DIR) at a fresh temporary folder
// for the life of the object, and puts the previous setting back afterwards.
class ScopedLocalFiles {
public:
    ScopedLocalFiles() : m_hadOld(qEnvironmentVariableIsSet("TESVIRA_CONFIG_DIR")), m_old(qgetenv("TESVIRA_CONFIG_DIR")) {
        qputenv("TESVIRA_CONFIG_DIR", m_dir.path().toUtf8());
    }
    ~ScopedLocalFiles() {
        if (m_hadOld)
            qputenv("TESVIRA_CONFIG_DIR", m_old);
        else
            qunsetenv("TESVIRA_CONFIG_DIR");
    }
    ScopedLocalFiles(const ScopedLocalFiles&) = delete;
    ScopedLocalFiles& operator=(const ScopedLocalFiles&) = delete;

    bool isValid() const { return m_dir.isValid(); }
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    bool m_hadOld;
    QByteArray m_old;
};
