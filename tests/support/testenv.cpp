#include "testenv.h"

#include "applog.h"
#include "database.h"
#include "globals.h"
#include "vellumory.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

TestEnv::TestEnv()
{
    qputenv("XDG_DATA_HOME", m_home.path().toUtf8());
    setLogSink([this](const QString& line) { log << line; });
    resetGlobals();
}

TestEnv::~TestEnv()
{
    resetGlobals();
    setLogSink(nullptr);
    app.reset();
}

QString TestEnv::folder() const
{
    return QDir(m_home.path()).filePath(QStringLiteral("Vellumory"));
}

QString TestEnv::file(const QString& name) const
{
    return QDir(folder()).filePath(name);
}

bool TestEnv::start()
{
    resetGlobals();
    app = std::make_unique<App>();
    return app->Opening();
}

void TestEnv::resetGlobals()
{
    Globals::vlm.reset();
    Globals::dbu.reset();
    Globals::dbs.reset();
    Globals::db.reset();
    Globals::mf.reset();
    Globals::gStaging.clear();
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}
