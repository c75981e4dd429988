#pragma once

#include <QString>

namespace core {

// Fresh key material for a new installation, in the program's 6-bit encoding.
QString newKeyMaterial();

// The kinds of demo workstation scripts/run can prepare.
enum class DemoIstasyon { Musteri, Plasiyer, Ofis };

// Writes the installation settings ("Kurulum.ini") and "Ayarlar.ini" of a demo installation
// into the local files folder when they are missing: a fresh settings key, the embedded
// backend, enciphered connection values. The workstation keys (login mode, terminal number)
// and the pre-filled user code follow `kind` every time. Returns false on a write error.
bool demoKurulumHazirla(DemoIstasyon kind);

// Writes one installation setting; `secret` values are enciphered under the installation's
// settings key first (a key is created when the installation has none yet). A key that
// holds a secret is refused unless `secret` is set.
bool kurulumYaz(const QString& section, const QString& key, const QString& value, bool secret);

// True for the installation settings the program reads enciphered (names without case).
bool isSecretSetting(const QString& section, const QString& key);

// Writes the server address (and the LAN address used with the "Local" box) and port into
// "Ayarlar.ini", enciphered.
bool sunucuYaz(const QString& host, int port, const QString& localHost);

}  // namespace core
