#include "LayoutStore.h"

#include "core/settings/LocalFiles.h"
#include "platform/files/OwnerOnly.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace app {

LayoutStore::LayoutStore(const QString& companyCode) {
    const QString name = companyCode.isEmpty() ? QStringLiteral("tesvira") : companyCode;
    if (!qEnvironmentVariableIsEmpty("TESVIRA_CONFIG_DIR"))
        m_settings = std::make_unique<QSettings>(
            QDir(core::localFilesDir()).filePath(name + QStringLiteral(".yerlesim.ini")), QSettings::IniFormat);
    else
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QStringLiteral("Tesvira"), name);
#ifdef Q_OS_WIN
    if (m_settings->format() == QSettings::NativeFormat) return;  // the user's registry
#endif
    // The store keeps the permissions of the file it rewrites: owner-only from the start.
    const QString file = m_settings->fileName();
    files::makeOwnerOnlyFolder(QFileInfo(file).absolutePath());
    files::prepareOwnerOnlyFile(file);
}

// Defined here because unique_ptr needs the full QSettings type to delete it.
LayoutStore::~LayoutStore() = default;

QByteArray LayoutStore::windowGeometry(const QString& window) const {
    return m_settings->value(QStringLiteral("Pencere/%1/Geometri").arg(window)).toByteArray();
}

QByteArray LayoutStore::windowState(const QString& window) const {
    return m_settings->value(QStringLiteral("Pencere/%1/Durum").arg(window)).toByteArray();
}

void LayoutStore::setWindow(const QString& window, const QByteArray& geometry, const QByteArray& state) {
    m_settings->setValue(QStringLiteral("Pencere/%1/Geometri").arg(window), geometry);
    m_settings->setValue(QStringLiteral("Pencere/%1/Durum").arg(window), state);
}

ui::ColumnLayout LayoutStore::columnLayout(const QString& grid) const {
    ui::ColumnLayout layout;
    // Lists are read as texts: a one-item list comes back from an INI file as a plain value.
    layout.columns = m_settings->value(QStringLiteral("Grid/%1/Kolonlar").arg(grid)).toStringList();
    const QStringList widths = m_settings->value(QStringLiteral("Grid/%1/Genislik").arg(grid)).toStringList();
    for (const QString& w : widths) layout.widths.append(w.toInt());
    layout.ordered = m_settings->value(QStringLiteral("Grid/%1/Sira").arg(grid), false).toBool();
    return layout;
}

void LayoutStore::setColumnLayout(const QString& grid, const ui::ColumnLayout& layout) {
    QStringList widths;
    for (int w : layout.widths) widths.append(QString::number(w));
    m_settings->setValue(QStringLiteral("Grid/%1/Kolonlar").arg(grid), layout.columns);
    m_settings->setValue(QStringLiteral("Grid/%1/Genislik").arg(grid), widths);
    m_settings->setValue(QStringLiteral("Grid/%1/Sira").arg(grid), layout.ordered);
}

bool LayoutStore::checked(const QString& box, bool defaultValue) const {
    return m_settings->value(QStringLiteral("Secim/%1").arg(box), defaultValue).toBool();
}

void LayoutStore::setChecked(const QString& box, bool value) {
    m_settings->setValue(QStringLiteral("Secim/%1").arg(box), value);
}

// Writes pending changes at once instead of leaving it to QSettings' own later moment.
void LayoutStore::sync() { m_settings->sync(); }

}  // namespace app
