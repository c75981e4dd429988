#pragma once

#include <QString>

// INI file access; a file name without a folder is looked up in the program folder.
QString IniOku(const QString& file, const QString& section, const QString& key,
               const QString& def);
bool IniYaz(const QString& file, const QString& section, const QString& key,
            const QString& value);

// Writes a string value under "SOFTWARE\" + path of the machine's registry (on systems
// without one, the program's system-wide settings store). False on any error.
bool RegYaz(const QString& path, const QString& name, const QString& value);
// Systems without a registry: removes "SOFTWARE\" + path with everything under it from the
// stand-in store (the file goes when nothing is left in it). Nothing to do on Windows.
// False on an error.
bool removeStandInRegistryKey(const QString& path);
