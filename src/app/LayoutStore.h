#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

class QSettings;

namespace app {

// The per-user store of window and grid layouts and of remembered tick boxes, named by
// the company code. With TESVIRA_CONFIG_DIR set it is a file in that folder.
class LayoutStore {
public:
    explicit LayoutStore(const QString& companyCode);
    ~LayoutStore();

    QByteArray windowGeometry(const QString& window) const;
    QByteArray windowState(const QString& window) const;
    void setWindow(const QString& window, const QByteArray& geometry, const QByteArray& state);

    QList<int> columnWidths(const QString& grid) const;
    void setColumnWidths(const QString& grid, const QList<int>& widths);

    bool checked(const QString& box, bool defaultValue = false) const;
    void setChecked(const QString& box, bool value);

    void sync();

private:
    std::unique_ptr<QSettings> m_settings;
};

}  // namespace app
