#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QTcpSocket;

namespace core {

class TProperties;

// "Port Kontrol": whether the server answers on the program's service port and on the
// database port. The probes run in the background with a short time-out, so the window
// stays responsive.
class TfrmTransfer : public QDialog {
    Q_OBJECT
public:
    static constexpr int kVelmarPort = 10255;

    // The server address and database port of the settings.
    explicit TfrmTransfer(const TProperties& properties, QWidget* parent = nullptr);
    TfrmTransfer(const QString& host, int velmarPort, int sqlPort, QWidget* parent = nullptr);

    // "on" or "off" once the probe ended; empty while it runs.
    QString velmarDurumu() const;
    QString sqlDurumu() const;

signals:
    // Both probes have ended.
    void kontrolBitti();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PortKontrol(QLabel* picture, int port);
    void sonuc(QLabel* picture, bool open);

    QString m_host;
    int m_velmarPort;
    int m_sqlPort;
    int m_bekleyen = 0;
    QLabel* m_lblVelmarPort;
    QLabel* m_lblSqlPort;
    QLabel* m_imgVelmarPort;
    QLabel* m_imgSqlPort;
    QPushButton* m_btnTamam;
};

}  // namespace core
