/*
 * Points AppPaths at folders inside a per-test temporary directory, and resets those paths to
 * empty when the object is destroyed.
 */
#include "support/testenv.h"

#include "platform/apppaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TestEnv::TestEnv(bool withData)
{
    QDir().mkpath(programDir());
    if (withData)
        QFile::link(QStringLiteral(ORN_BUILD_DIR "/data"), programDir() + QStringLiteral("/data"));
    AppPaths::setProgramDirForTesting(programDir());
    AppPaths::setUserDirsForTesting(configDir(), userDataDir());
}

TestEnv::~TestEnv()
{
    AppPaths::setProgramDirForTesting({});
    AppPaths::setUserDirsForTesting({}, {});
}

QByteArray TestEnv::readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool TestEnv::writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
