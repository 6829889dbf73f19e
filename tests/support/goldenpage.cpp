/*
 * Compares a built text with a fixture file, or, when VLM_UPDATE_GOLDEN is 1, rewrites the fixture
 * from the text instead. When comparing, each token in the fixture is replaced by its value and
 * the two texts are compared whole. On a mismatch, firstDifference splits both texts on newlines
 * and reports the first line that differs, quoted, with tabs and CRs made visible. When rewriting,
 * each value is turned back into its token before the save.
 */
#include "goldenpage.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

#include <algorithm>

namespace {

// Blanks at a line's end and CRs matter in a page: the report shows them.
QString shown(const QString& line)
{
    QString out = line;
    out.replace(QLatin1Char('\t'), QStringLiteral("\\t")).replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

QString firstDifference(const QString& expected, const QString& actual)
{
    const QStringList want = expected.split(QLatin1Char('\n'));
    const QStringList got = actual.split(QLatin1Char('\n'));
    // Running to the longer count makes a line present in only one page a difference: with 3
    // expected lines and 4 actual ones, i = 3 shows "(no more lines)" against the fourth actual
    // line.
    const qsizetype lines = std::max(want.size(), got.size());
    for (qsizetype i = 0; i < lines; ++i) {
        const bool haveWant = i < want.size(), haveGot = i < got.size();
        if (haveWant && haveGot && want.at(i) == got.at(i))
            continue;
        // Numbered in the page as built, stand-ins filled in.
        return QStringLiteral("first difference at line %1 (the expected page has %2 lines, the actual %3)\n"
                              "   expected: %4\n   actual:   %5")
            .arg(i + 1)
            .arg(want.size())
            .arg(got.size())
            .arg(haveWant ? shown(want.at(i)) : QStringLiteral("(no more lines)"),
                 haveGot ? shown(got.at(i)) : QStringLiteral("(no more lines)"));
    }
    // Reached only when both splits match line for line; goldenMismatch calls this only after the
    // whole texts differ.
    return {};
}

} // namespace

QString goldenMismatch(const QString& actual, const QString& fixturePath, const GoldenStandIns& standIns)
{
    if (qEnvironmentVariable("VLM_UPDATE_GOLDEN") == QLatin1String("1")) {
        QString text = actual;
        for (const auto& [token, value] : standIns)
            if (!value.isEmpty())
                text.replace(value, token);
        // QSaveFile writes to a temporary file and replaces the fixture only on commit, so a
        // failed write leaves the old fixture in place.
        QSaveFile out(fixturePath);
        if (!out.open(QIODevice::WriteOnly) || out.write(text.toUtf8()) < 0 || !out.commit())
            return QStringLiteral("cannot rewrite %1: %2").arg(fixturePath, out.errorString());
        qInfo("golden file rewritten: %s", qPrintable(fixturePath));
        return {};
    }
    QFile in(fixturePath);
    if (!in.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2 (VLM_UPDATE_GOLDEN=1 writes it)").arg(fixturePath, in.errorString());
    QString expected = QString::fromUtf8(in.readAll());
    // The substitution runs the other way here: tokens become values, so the fixture is compared
    // as the page was built.
    for (const auto& [token, value] : standIns)
        expected.replace(token, value);
    if (expected == actual)
        return {};
    // A final line end shows as one more (empty) line.
    return fixturePath + QStringLiteral(": ") + firstDifference(expected, actual);
}
