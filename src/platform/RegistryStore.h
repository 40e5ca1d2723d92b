#pragma once
// The program's registry values, kept in an ini file in the user's config folder in place of
// the Windows registry. Keys are registry-style paths ("Software\\Orbalin"); value names are
// kept as the program uses them ("RecPswd", "LastUser", "ProxyEnable", ...).
//
// Roots: "HKCU" for the user's values, "HKLM" for machine values (a second file in the
// common data folder, read only), "HKCR" for browser commands (read only).
// As in the registry, key and value names match without regard to case, and empty parts of a
// key ("\\Software\\Orbalin\\") are ignored.

#include <QString>
#include <QVariant>

class RegistryStore {
public:
    // The store of one root. The user's store is written as a file for the owner alone (it holds
    // the remembered password); the machine store is written wherever the file system lets the
    // program write its file, which keeps the mode it has (the installer's file usually lets
    // nobody but its owner write); the browser commands are read only.
    static RegistryStore& currentUser();
    static RegistryStore& localMachine();
    static RegistryStore& classesRoot();

    // True when the key exists (holds at least one value, directly or in a subkey).
    bool keyExists(const QString& key) const;
    // The value, or fallback when the key or value is missing.
    QVariant value(const QString& key, const QString& name, const QVariant& fallback = QVariant()) const;
    QString readString(const QString& key, const QString& name, const QString& fallback = QString()) const;
    bool readBool(const QString& key, const QString& name, bool fallback = false) const;
    int readInteger(const QString& key, const QString& name, int fallback = 0) const;
    // Writes a value (creating its key); false when the store is read only or the file cannot
    // be written.
    bool setValue(const QString& key, const QString& name, const QVariant& value);
    bool deleteValue(const QString& key, const QString& name);

    // The ini file behind this store.
    QString filePath() const;
    // Points a store at another file (tests).
    void setFilePath(const QString& path);

private:
    enum class TAccess { ReadOnly, Shared, OwnerOnly };
    RegistryStore(QString path, TAccess access);
    // False when the store may not be written here (read only, or its file cannot be kept for
    // the owner alone).
    bool readyToWrite() const;
    QString m_path;
    TAccess m_access;
};
