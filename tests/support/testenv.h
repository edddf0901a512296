#pragma once

#include <QString>
#include <QTemporaryDir>

/// A private program folder and per-user folders for one test, so that no test reads or
/// writes the real settings of the machine. The build's data/ is linked in when asked.
class TestEnv
{
public:
    explicit TestEnv(bool withData = true);
    ~TestEnv();

    QString programDir() const { return m_root.path() + QStringLiteral("/program"); }
    QString configDir() const { return m_root.path() + QStringLiteral("/config"); }
    QString userDataDir() const { return m_root.path() + QStringLiteral("/userdata"); }
    QString path(const QString &name) const { return m_root.path() + u'/' + name; }
    /// OrnText.ini in the per-user folder (used when the program folder has none).
    QString userIni() const { return configDir() + QStringLiteral("/OrnText.ini"); }

    static QByteArray readAll(const QString &path);
    static bool writeAll(const QString &path, const QByteArray &bytes);

private:
    QTemporaryDir m_root;
};
